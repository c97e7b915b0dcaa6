#include "IdentTable.h"

#include "FlatMap.h"

#include <functional>
#include <utility>

std::size_t IdentTable::HashOf(std::string_view text)
{
    const std::size_t hash = std::hash<std::string_view>()(text);
    return hash == 0 ? 1 : hash;
}

std::size_t IdentTable::SlotOf(std::string_view text, std::size_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = hash & mask;
    while (m_slots[i].hash != 0 && (m_slots[i].hash != hash || m_slots[i].ident.Text() != text))
        i = (i + 1) & mask;
    return i;
}

const Ident *IdentTable::Find(std::string_view text) const
{
    if (m_slots.empty())
        return nullptr;
    const Slot &slot = m_slots[SlotOf(text, HashOf(text))];
    return slot.hash != 0 ? &slot.ident : nullptr;
}

const Ident &IdentTable::FindOrAdd(std::string_view text, std::uint32_t owner)
{
    if ((m_size + 1) * 4 > m_slots.size() * 3)
        Grow();
    const std::size_t hash = HashOf(text);
    Slot &slot = m_slots[SlotOf(text, hash)];
    if (slot.hash == 0) {
        slot.ident = Ident(text, owner);  // before the slot is marked: a failure leaves it free
        slot.hash = hash;
        ++m_size;
    }
    return slot.ident;
}

void IdentTable::Grow()
{
    GrowSlots(
        m_slots, 16, [](const Slot &slot) { return slot.hash != 0; },
        [](const Slot &slot) { return slot.hash; });
}
