#include "NodeTextMemo.h"

#include "model/TPart.h"
#include "model/TProc.h"

namespace {
const char kPart = 0;
}

std::size_t NodeTextMemo::KeyHash::operator()(const Key &key) const
{
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(key.plan) * 0x9E3779B97F4A7C15ULL;
    h ^= reinterpret_cast<std::uintptr_t>(key.id) * 0xC2B2AE3D27D4EB4FULL;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 32;
    return static_cast<std::size_t>(h);
}

bool NodeTextMemo::KeyOf(const BomItem &item, Key &key)
{
    if (const auto &part = item.Part()) {
        key = Key{&kPart, part->IDKey().Key()};
        return true;
    }
    if (const auto &proc = item.Proc()) {
        key = Key{proc->ProcPlanKey().Key(), proc->IDKey().Key()};
        return true;
    }
    return false;
}

std::int32_t NodeTextMemo::Shown(const BomItem &item) const
{
    Key key{};
    if (!m_on || !KeyOf(item, key))
        return 0;
    const std::int32_t *node = m_shown.Find(key);
    return node != nullptr ? *node : 0;
}

void NodeTextMemo::Remember(const BomItem &item, std::int32_t node)
{
    Key key{};
    if (m_on && KeyOf(item, key))
        m_shown.Insert(key, node);
}
