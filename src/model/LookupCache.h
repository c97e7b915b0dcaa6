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
#include "TextArena.h"
#include "UserAction.h"
#include "ado/FieldValue.h"

/// The lookup answers one UserAction keeps (see lookup). A lookup is known by its command
/// text's address (commands are texts that live as long as the program) and the identifiers
/// of this action for its parameters, so a key is three pointers and costs no text of its own.
/// Answers that are texts are kept in the action's arena.
class UserAction::Cache
{
public:
    struct Key
    {
        const void *command;
        const void *first;
        const void *second;
        bool operator==(const Key &) const = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key &key) const
        {
            // The slot is taken from the low bits: the pointers (multiples of 8 or 16) are
            // spread over all of them.
            std::uint64_t h = reinterpret_cast<std::uintptr_t>(key.command) * 0x9E3779B97F4A7C15ULL;
            h ^= reinterpret_cast<std::uintptr_t>(key.first) * 0xC2B2AE3D27D4EB4FULL;
            h ^= reinterpret_cast<std::uintptr_t>(key.second) * 0x165667B19E3779F9ULL;
            h ^= h >> 29;
            h *= 0xBF58476D1CE4E5B9ULL;
            h ^= h >> 32;
            return static_cast<std::size_t>(h);
        }
    };

    /// What a lookup's answer is, so that a command read in bulk fills the right map.
    enum class Answer : std::uint8_t { Text, Value, RowTexts, Column };

    /// How often a command missed in this action, and whether its answers are all here: once
    /// the command has been answered in bulk (see BulkRead), a key not kept has no row.
    struct CommandState
    {
        std::uint32_t misses = 0;
        std::uint32_t nextTry = 0;  // the misses at which to consider a bulk read
        bool complete = false;
    };
    struct CommandKey
    {
        const void *command;
        Answer answer;
        bool operator==(const CommandKey &) const = default;
    };
    struct CommandKeyHash
    {
        std::size_t operator()(const CommandKey &key) const
        {
            return KeyHash()(Key{key.command, nullptr,
                                 reinterpret_cast<const void *>(std::uintptr_t(key.answer) + 1)});
        }
    };

    /// The key of a lookup with at most two parameters; std::nullopt for more (not kept).
    std::optional<Key> KeyOf(const std::string &commandText,
                             const std::vector<std::string> &parameters);
    /// The same key for identifiers (`second` may be nullptr): one of this action's own
    /// identifiers is its own key, without its text being looked at.
    Key KeyOf(const std::string &commandText, const Ident &first, const Ident *second);

    Cache();

    /// The one identifier of this action for `text`; it lives as long as the action.
    Ident Intern(const std::string &text);
    /// What stands for `text`, or for an identifier's text, as a parameter in a Key.
    const void *ParameterKey(const std::string &text);
    const void *ParameterKey(const Ident &parameter);

    template <typename Value>
    using Map = FlatMap<Key, Value, KeyHash>;
    Map<std::string_view> texts;  // views into `textBytes`
    Map<std::optional<ado::FieldValue>> values;
    Map<std::shared_ptr<const std::vector<std::string>>> rowTexts;
    Map<std::shared_ptr<const std::vector<Ident>>> columns;
    TextArena textBytes;
    FlatMap<CommandKey, CommandState, CommandKeyHash> commands;

private:
    std::uint32_t m_owner;  // the mark of this action's identifiers
    struct TextHash
    {
        std::size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view>()(text);
        }
    };
    FlatMap<std::string_view, Ident, TextHash> m_interned;  // views into the identifiers
};
