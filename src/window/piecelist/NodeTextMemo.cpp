#include "window/piecelist/NodeTextMemo.h"

#include <algorithm>
#include <cstdint>

#include "model/FlatMap.h"
#include "model/LookupCache.h"
#include "model/TPart.h"
#include "model/TProc.h"
#include "window/piecelist/Node.h"
#include "window/piecelist/Nodes.h"

namespace {
const char kPart = 0;
constexpr std::uint64_t kHighHalf = 0xFFFFFFFF00000000ULL;
}  // namespace

bool NodeTextMemo::KeyOf(const BomItem &item, Key &key)
{
    if (const TPart *part = item.PartObject()) {
        key = Key{&kPart, part->IDKey().Key()};
        return true;
    }
    if (const TProc *proc = item.ProcObject()) {
        key = Key{proc->ProcPlanKey().Key(), proc->IDKey().Key()};
        return true;
    }
    return false;
}

bool NodeTextMemo::KeyOfNode(std::int32_t node, Key &key) const
{
    const Node handle(&m_nodes, node);
    if (const TPart *part = handle.Part()) {
        key = Key{&kPart, part->IDKey().Key()};
        return true;
    }
    if (const TProc *proc = handle.Proc()) {
        key = Key{proc->ProcPlanKey().Key(), proc->IDKey().Key()};
        return true;
    }
    return false;
}

std::size_t NodeTextMemo::SlotOf(const Key &key, std::uint64_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = std::size_t(hash >> 32) & mask;
    for (; m_slots[i] != 0; i = (i + 1) & mask) {
        Key noted{};
        if ((m_slots[i] & kHighHalf) == (hash & kHighHalf) &&
            KeyOfNode(static_cast<std::int32_t>(m_slots[i] & ~kHighHalf), noted) && noted == key)
            break;
    }
    return i;
}

bool NodeTextMemo::PartPlace::Holds(const void *key) const
{
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    return keyLow == static_cast<std::uint32_t>(bits) &&
           keyHigh == static_cast<std::uint32_t>(bits >> 32);
}

void NodeTextMemo::PartPlace::Set(const void *key, std::int32_t shown)
{
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    keyLow = static_cast<std::uint32_t>(bits);
    keyHigh = static_cast<std::uint32_t>(bits >> 32);
    node = shown;
}

std::uint32_t NodeTextMemo::PlaceNumber(const BomItem &item, const void *&key) const
{
    const TPart *part = item.PartObject();
    if (part == nullptr)
        return 0;
    key = part->IDKey().Key();
    // The number alone does not tell whose identifier it is (another table may have given it):
    // the place's shared text does, so the action's table is not read. Numbers beyond the
    // action's count are not its own: the array stays as long as the action's count.
    const std::uint32_t number = part->IDKey().Number();
    return number <= m_cache->IdentCount() ? number : 0;
}

std::int32_t NodeTextMemo::Shown(const BomItem &item) const
{
    if (m_cache == nullptr)
        return 0;
    const void *key = nullptr;
    if (const std::uint32_t number = PlaceNumber(item, key); number != 0) {
        if (number > m_parts.size())
            return 0;  // beyond every place noted: nothing noted, in the hash neither
        const PartPlace &place = m_parts[number - 1];
        if (place.node == 0)
            return 0;  // a free place: the same
        if (place.Holds(key))
            return place.node;
        // Another identifier of the same number holds the place: this one is in the hash.
    }
    return ShownByHash(item);
}

std::int32_t NodeTextMemo::ShownByHash(const BomItem &item) const
{
    Key key{};
    if (m_slots.empty() || !KeyOf(item, key))
        return 0;
    const std::uint64_t slot = m_slots[SlotOf(key, HashAddresses(key.plan, key.id))];
    return static_cast<std::int32_t>(slot & ~kHighHalf);
}

void NodeTextMemo::Remember(const BomItem &item, std::int32_t node)
{
    if (m_cache == nullptr || node <= 0)
        return;
    const void *partKey = nullptr;
    if (const std::uint32_t number = PlaceNumber(item, partKey); number != 0) {
        if (number > m_parts.size()) {
            // As many as the action has numbered: one growth for all its parts.
            m_parts.resize(std::max<std::size_t>(number, m_cache->IdentCount()));
        }
        PartPlace &place = m_parts[number - 1];
        if (place.node == 0)
            place.Set(partKey, node);
        if (place.Holds(partKey))
            return;
    }
    Key key{};
    if (!KeyOf(item, key))
        return;
    if ((m_used + 1) * 4 > m_slots.size() * 3)
        Grow();
    const std::uint64_t hash = HashAddresses(key.plan, key.id);
    const std::size_t i = SlotOf(key, hash);
    if (m_slots[i] != 0)
        return;
    m_slots[i] = (hash & kHighHalf) | std::uint64_t(std::uint32_t(node));
    ++m_used;
}

void NodeTextMemo::Grow()
{
    // A slot's home is taken from the hash's high half, which the slot keeps: growing reads
    // no object.
    GrowSlots(
        m_slots, 1024, [](std::uint64_t slot) { return slot != 0; },
        [](std::uint64_t slot) { return slot >> 32; });
}
