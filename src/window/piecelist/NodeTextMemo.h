#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/BomItem.h"
#include "model/UserAction.h"

class Nodes;

/// While one tree is built within one user action: the node that first showed each object's
/// text. A part's text (identifier and description) follows from its identifier, an
/// operation's from its plan and identifier, as the action answers each lookup once; so a later
/// node of the same identifiers can show that node's text without it being formed again.
/// A part whose identifier is one of the action's is known by its number (Ident::Number): 4
/// bytes per identifier of the action, no hash. Other identifiers are told apart by their
/// shared text (Ident::Key): equal texts made apart only miss; 8 bytes per slot (a hash and the
/// node), the identifiers read from the node's object when hashes meet, so a noted node must go
/// on naming the object it was noted for. One thread; Remember throws std::bad_alloc when
/// memory runs out (nothing kept then).
class NodeTextMemo
{
public:
    /// For a build within the action whose kept lookups are `cache`. Without one (nullptr),
    /// Shown finds nothing: for a build whose lookups are not kept, where each node's text is
    /// formed from its own lookups. The nodes noted are those of `nodes`, which must outlive
    /// the memo; the cache must outlive it too.
    NodeTextMemo(const UserAction::Cache *cache, Nodes &nodes) : m_cache(cache), m_nodes(nodes) {}

    /// The node that showed the text of `item` first, or 0.
    std::int32_t Shown(const BomItem &item) const;
    /// Notes that `node` shows the text of `item`, unless a node is noted for it already.
    /// `node` must name `item`'s object (Node::SetObject) before the next Shown or Remember.
    void Remember(const BomItem &item, std::int32_t node);

private:
    struct Key
    {
        const void *plan;  // for a part, the address of a marker no identifier has
        const void *id;
        bool operator==(const Key &) const = default;
    };
    static bool KeyOf(const BomItem &item, Key &key);
    /// The key of the object node `node` names; false when it names none.
    bool KeyOfNode(std::int32_t node, Key &key) const;
    /// The slot holding `key`'s node, or the free slot where it would go.
    std::size_t SlotOf(const Key &key, std::uint64_t hash) const;
    void Grow();

    /// The number of the part's identifier when it is one of the action's, else 0.
    std::uint32_t NumberOf(const BomItem &item) const;

    const UserAction::Cache *m_cache;
    Nodes &m_nodes;
    // By the number of a part's identifier - 1: the node that showed its text first, or 0.
    std::vector<std::int32_t> m_parts;
    // Open addressing by the hash's high half: 0 a free slot, else that half and the node in
    // the low half.
    std::vector<std::uint64_t> m_slots;
    std::size_t m_used = 0;
};
