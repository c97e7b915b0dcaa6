#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Ident.h"
#include "UserAction.h"
#include "ado/FieldValue.h"

/// The lookup answers one UserAction keeps (see lookup). A lookup is known by its command
/// text's address (commands are texts that live as long as the program) and the identifiers
/// of this action for its parameters, so a key is three pointers and costs no text of its own.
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
            const auto mix = [](std::size_t h, const void *p) {
                return (h ^ std::hash<const void *>()(p)) * 0x100000001b3ULL;
            };
            return mix(mix(mix(0xcbf29ce484222325ULL, key.command), key.first), key.second);
        }
    };

    /// The key of a lookup with at most two parameters; std::nullopt for more (not kept).
    std::optional<Key> KeyOf(const std::string &commandText,
                             const std::vector<std::string> &parameters);

    /// The one identifier of this action for `text`; it lives as long as the action.
    Ident Intern(const std::string &text);

    template <typename Value>
    using Map = std::unordered_map<Key, Value, KeyHash>;
    Map<std::string> texts;
    Map<std::optional<ado::FieldValue>> values;
    Map<std::shared_ptr<const std::vector<std::string>>> rowTexts;
    Map<std::shared_ptr<const std::vector<Ident>>> columns;

private:
    std::unordered_map<std::string_view, Ident> m_interned;  // views into the identifiers
};
