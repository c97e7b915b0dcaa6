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
/// A part whose identifier is numbered (Ident::Number, as the action numbers its own) is
/// known in an array by that number, with the identifier's shared text (Ident::Key) beside the
/// node, so that one read finds it, no hash and no look at the action's table: 12 bytes per
/// identifier of the action. Other identifiers, and a numbered one whose place holds another's,
/// are told apart by their shared text in a hash: equal texts made apart only miss; 8 bytes per
/// slot (a hash and the node), the identifiers read from the node's object when hashes meet, so
/// a noted node must go on naming the object it was noted for. One thread; Remember throws
/// std::bad_alloc when memory runs out (nothing kept then).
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

    /// A part's place in m_parts: the node that showed its text first (0: none yet) and the
    /// shared text of its identifier, in two halves so that a place takes 12 bytes.
    struct PartPlace
    {
        std::uint32_t keyLow = 0;
        std::uint32_t keyHigh = 0;
        std::int32_t node = 0;
        bool Holds(const void *key) const;
        void Set(const void *key, std::int32_t shown);
    };
    /// The number of a part's identifier, by which m_parts places it, with `key` set to the
    /// identifier's shared text; 0 for an object that is no part or whose identifier is not
    /// numbered within the action's count (the hash keeps those).
    std::uint32_t PlaceNumber(const BomItem &item, const void *&key) const;
    /// The node noted in the hash for `item`, or 0.
    std::int32_t ShownByHash(const BomItem &item) const;

    const UserAction::Cache *m_cache;
    Nodes &m_nodes;
    // By the number of a part's identifier - 1.
    std::vector<PartPlace> m_parts;
    // Open addressing by the hash's high half: 0 a free slot, else that half and the node in
    // the low half.
    std::vector<std::uint64_t> m_slots;
    std::size_t m_used = 0;
};
