/*
 * Finds the one identifier of a text through an array of 64-bit slots that point into m_idents by
 * number. FindOrAdd makes room, probes, then appends the identifier and fills the slot; Find
 * probes the same way and changes nothing.
 */
#include "IdentTable.h"

#include "FlatMap.h"

#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {
constexpr std::uint64_t kHighHalf = 0xFFFFFFFF00000000ULL;
}

std::uint64_t IdentTable::HashOf(std::string_view text)
{
    // The low half is left clear for the number, which starts at 1, so a used slot is nonzero even
    // when the high half is 0.
    return std::uint64_t(std::hash<std::string_view>()(text)) & kHighHalf;
}

std::size_t IdentTable::SlotOf(std::string_view text, std::uint64_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = std::size_t(hash >> 32) & mask;
    // Ends because growing at three quarters leaves free slots.
    for (; m_slots[i] != 0; i = (i + 1) & mask) {
        const std::uint64_t slot = m_slots[i];
        if ((slot & kHighHalf) == hash &&
            m_idents[std::size_t(slot & ~kHighHalf) - 1].Text() == text)
            break;
    }
    return i;
}

const Ident *IdentTable::Find(std::string_view text) const
{
    if (m_slots.empty())
        return nullptr;
    const std::uint64_t slot = m_slots[SlotOf(text, HashOf(text))];
    return slot != 0 ? &m_idents[std::size_t(slot & ~kHighHalf) - 1] : nullptr;
}

const Ident &IdentTable::FindOrAdd(std::string_view text)
{
    // With 16 slots the 13th identifier grows the array (52 > 48). This comes before SlotOf, which
    // needs a non-empty array and whose result growing would invalidate.
    if ((m_idents.size() + 1) * 4 > m_slots.size() * 3)
        Grow();
    const std::uint64_t hash = HashOf(text);
    const std::size_t i = SlotOf(text, hash);
    if (m_slots[i] != 0)
        return m_idents[std::size_t(m_slots[i] & ~kHighHalf) - 1];
    if (m_idents.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("The table holds as many identifiers as it can number.");
    const auto number = static_cast<std::uint32_t>(m_idents.size() + 1);
    // The identifier first: a failure leaves the slot free.
    m_idents.emplace_back(text, number);
    m_slots[i] = hash | number;
    // A later addition may move m_idents, which ends this reference; a copied Ident stays good.
    return m_idents.back();
}

void IdentTable::Grow()
{
    // A slot's home is taken from the hash's high half, which the slot keeps: growing reads
    // no text.
    GrowSlots(
        m_slots, 16, [](std::uint64_t slot) { return slot != 0; },
        [](std::uint64_t slot) { return slot >> 32; });
}
