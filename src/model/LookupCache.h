#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FlatMap.h"
#include "Ident.h"
#include "IdentTable.h"
#include "TextArena.h"
#include "UserAction.h"
#include "ado/FieldValue.h"

/// The lookup answers one UserAction keeps (see lookup), command by command. A command is known
/// by its text's address (commands are texts that live as long as the program), a lookup of it
/// by the identifiers of this action for its parameters, so a key is two pointers and costs no
/// text of its own. Answers that are texts are kept in the command's arena.
class UserAction::Cache
{
public:
    struct Key
    {
        const void *first;
        const void *second;
        bool operator==(const Key &) const = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key &key) const
        {
            return HashAddresses(key.first, key.second);
        }
    };
    template <typename Value>
    using Map = FlatMap<Key, Value, KeyHash>;

    /// What a lookup's answer is, so that a command read in bulk fills the right map.
    enum class Answer : std::uint8_t { Text, Value, RowIdents, Column };

    /// How often a command missed in this action, and whether its answers are all here: once
    /// the command has been answered in bulk (see BulkRead), a key not kept has no row.
    struct CommandState
    {
        std::uint32_t misses = 0;
        std::uint32_t nextTry = 0;  // the misses at which to consider a bulk read; 0: not yet set
        bool complete = false;
    };

    /// The answers of one command.
    struct Answers
    {
        Map<const char *> texts;  // in `textBytes`, with their lengths (TextArena::Counted)
        // The text answers of a command of one parameter, by the parameter's number (see
        // ParameterNumber): nullptr where none is kept, else as in `texts` but the empty
        // answer, which is EmptyText(). A lookup of it reads one place instead of probing a
        // map: the descriptions of a large structure's parts are read so, once per part.
        std::vector<const char *> textsByNumber;
        Map<std::optional<ado::FieldValue>> values;
        Map<std::shared_ptr<const std::vector<Ident>>> rowIdents;
        Map<std::shared_ptr<const std::vector<Ident>>> columns;
        TextArena textBytes;
        CommandState states[4];  // by Answer
    };

    /// The answers kept for the command, made empty at its first use.
    Answers &Of(const std::string &commandText);
    /// Lets go of the command's answers; a later lookup reads them again.
    void Forget(const std::string &commandText);

    /// The key of a lookup with at most two parameters; std::nullopt for more (not kept).
    std::optional<Key> KeyOf(const std::vector<std::string> &parameters);
    /// The same key for identifiers (`second` may be nullptr): one of this action's own
    /// identifiers is its own key, without its text being looked at.
    Key KeyOf(const Ident &first, const Ident *second);

    Cache();

    /// The one identifier of this action for `text`; it lives as long as the action.
    Ident Intern(const std::string &text);
    /// This action's identifier for the text of `ident`: `ident` itself when it is one of the
    /// action's (its text is not read then), else the one Intern gives; the empty identifier
    /// for the empty one. Its Number() numbers the texts of the action 1, 2, 3, ...; valid as
    /// long as the next call of this or Intern.
    const Ident &Own(const Ident &ident);
    /// True when `ident` is one of this action's identifiers (not merely of an equal text).
    bool IsOwn(const Ident &ident) const { return m_interned.Owns(ident); }
    /// The most identifiers this action has numbered so far.
    std::size_t IdentCount() const { return m_interned.Size(); }
    /// What stands for `text`, or for an identifier's text, as a parameter in a Key.
    const void *ParameterKey(const std::string &text);
    const void *ParameterKey(const Ident &parameter);
    /// The same as a number: that of this action's identifier for the text (Ident::Number),
    /// 0 for the empty text. Equal texts give equal numbers, as long as the action lives.
    std::uint32_t ParameterNumber(const std::string &text);
    std::uint32_t ParameterNumber(const Ident &parameter);

    /// The kept text answer of a one-parameter lookup whose parameter has `number`, as in
    /// Answers::textsByNumber; nullptr when none is kept.
    static const char *TextByNumber(const Answers &answers, std::uint32_t number)
    {
        return number < answers.textsByNumber.size() ? answers.textsByNumber[number] : nullptr;
    }
    /// Keeps `text` as that answer unless one is kept already; returns the one kept. Throws
    /// std::bad_alloc when memory runs out (nothing kept then).
    const char *KeepTextByNumber(Answers &answers, std::uint32_t number, std::string_view text);
    /// What textsByNumber holds for the empty answer (TextArena::Counted gives the empty text).
    static const char *EmptyText();

private:
    IdentTable m_interned;
    // A few commands: found by a look along the list.
    std::vector<std::pair<const void *, std::unique_ptr<Answers>>> m_commands;
};
