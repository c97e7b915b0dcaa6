/*
 * Finds and records, for each item, the node that first showed its text, keyed by a pair of
 * addresses; switched off, it records nothing and every lookup gives 0.
 */
#include "NodeTextMemo.h"

#include "model/TPart.h"
#include "model/TProc.h"

namespace {
const char kPart = 0;
}

std::size_t NodeTextMemo::KeyHash::operator()(const Key &key) const
{
    return HashAddresses(key.plan, key.id);
}

bool NodeTextMemo::KeyOf(const BomItem &item, Key &key)
{
    if (const auto &part = item.Part()) {
        // The marker's address in the plan slot keeps a part and an operation with the same
        // identifier apart.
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
