#pragma once

#include <cstddef>
#include <cstdint>

#include "model/BomItem.h"
#include "model/FlatMap.h"

/// While one tree is built within one user action: the node that first showed each object's
/// text. A part's text (identifier and description) follows from its identifier, an
/// operation's from its plan and identifier, as the action answers each lookup once; so a later
/// node of the same identifiers can show that node's text without it being formed again.
/// Identifiers are told apart by their shared text (Ident::Key): equal texts made apart only
/// miss. One thread; Remember throws std::bad_alloc when memory runs out (nothing kept then).
class NodeTextMemo
{
public:
    /// Off, Shown finds nothing: for a build whose lookups are not kept, where each node's
    /// text is formed from its own lookups.
    explicit NodeTextMemo(bool on) : m_on(on) {}

    /// The node that showed the text of `item` first, or 0.
    std::int32_t Shown(const BomItem &item) const;
    /// Notes that `node` shows the text of `item`, unless a node is noted for it already.
    void Remember(const BomItem &item, std::int32_t node);

private:
    struct Key
    {
        const void *plan;  // for a part, the address of a marker no identifier has
        const void *id;
        bool operator==(const Key &) const = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key &key) const;
    };
    static bool KeyOf(const BomItem &item, Key &key);

    bool m_on;
    FlatMap<Key, std::int32_t, KeyHash> m_shown;
};
