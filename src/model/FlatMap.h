#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

/// A hash of two addresses for a FlatMap whose keys are pairs of pointers: the slot is taken
/// from the low bits, so the addresses (multiples of 8 or 16) are spread over all of them.
inline std::size_t HashAddresses(const void *a, const void *b)
{
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(a) * 0x9E3779B97F4A7C15ULL;
    h ^= reinterpret_cast<std::uintptr_t>(b) * 0xC2B2AE3D27D4EB4FULL;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 32;
    return static_cast<std::size_t>(h);
}

/// The hash of a text for a FlatMap keyed by texts.
struct TextHash
{
    std::size_t operator()(std::string_view text) const
    {
        return std::hash<std::string_view>()(text);
    }
};

/// Grows an open-addressing array with linear probing (a power of two long) to twice its length
/// (`first` slots when empty), each used slot moved to the first free slot from its home:
/// `used(slot)` tells a used slot, `home(slot)` gives the hash whose low bits are its home.
/// Throws std::bad_alloc like a vector; the array is then as it was.
template <typename Slot, typename Used, typename Home>
void GrowSlots(std::vector<Slot> &array, std::size_t first, Used &&used, Home &&home)
{
    std::vector<Slot> grown(array.empty() ? first : array.size() * 2);
    const std::size_t mask = grown.size() - 1;
    for (Slot &slot : array) {
        if (!used(slot))
            continue;
        std::size_t i = std::size_t(home(slot)) & mask;
        while (used(grown[i]))
            i = (i + 1) & mask;
        grown[i] = std::move(slot);
    }
    array = std::move(grown);
}

/// A hash map for the many small answers of one user action: open addressing with linear
/// probing in one array, each slot holding its key's hash, the key and the value, so that a
/// lookup touches one place in memory and freeing the map frees one block instead of a node per
/// entry. The map grows by doubling when three quarters are used and never shrinks. `Hash` must
/// give well mixed low bits (the slot is the hash's low bits).
///
/// Insert may move every entry: pointers from Find are valid until the next Insert. Growing
/// throws std::bad_alloc like a vector; the map keeps its entries then.
template <typename Key, typename Value, typename Hash>
class FlatMap
{
public:
    /// The value kept for `key`, or nullptr.
    const Value *Find(const Key &key) const
    {
        if (m_slots.empty())
            return nullptr;
        const std::size_t hash = HashOf(key);
        for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            const Slot &slot = m_slots[i];
            if (slot.hash == 0)
                return nullptr;
            if (slot.hash == hash && slot.key == key)
                return &slot.value;
        }
    }

    Value *Find(const Key &key)
    {
        return const_cast<Value *>(static_cast<const FlatMap *>(this)->Find(key));
    }

    /// Keeps `value` for `key` unless a value is kept already; returns the one kept.
    Value &Insert(const Key &key, Value value)
    {
        return FindOrAdd(key, [&value] { return std::move(value); });
    }

    /// The value kept for `key`, or the one `make()` gives, kept (make runs only then).
    template <typename Make>
    Value &FindOrAdd(const Key &key, Make &&make)
    {
        if ((m_size + 1) * 4 > m_slots.size() * 3)
            Grow();
        const std::size_t hash = HashOf(key);
        std::size_t i = hash & Mask();
        for (;; i = (i + 1) & Mask()) {
            Slot &slot = m_slots[i];
            if (slot.hash == 0)
                break;
            if (slot.hash == hash && slot.key == key)
                return slot.value;
        }
        m_slots[i] = Slot{hash, key, make()};
        ++m_size;
        return m_slots[i].value;
    }

    /// Removes the entry for `key`; false when there is none. The later entries of its probe
    /// run move back, so that no marker of a removed entry is left.
    bool Erase(const Key &key)
    {
        if (m_slots.empty())
            return false;
        const std::size_t hash = HashOf(key);
        std::size_t i = hash & Mask();
        for (;; i = (i + 1) & Mask()) {
            const Slot &slot = m_slots[i];
            if (slot.hash == 0)
                return false;
            if (slot.hash == hash && slot.key == key)
                break;
        }
        for (std::size_t j = (i + 1) & Mask(); m_slots[j].hash != 0; j = (j + 1) & Mask()) {
            // An entry whose own slot lies cyclically in (i, j] stays; any other fills the gap.
            const std::size_t home = m_slots[j].hash & Mask();
            const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (!stays) {
                m_slots[i] = std::move(m_slots[j]);
                i = j;
            }
        }
        m_slots[i] = Slot{};
        --m_size;
        return true;
    }

    std::size_t Size() const { return m_size; }

private:
    struct Slot
    {
        std::size_t hash = 0;  // 0: a free slot
        Key key{};
        Value value{};
    };

    static std::size_t HashOf(const Key &key)
    {
        const std::size_t hash = Hash()(key);
        return hash == 0 ? 1 : hash;
    }
    std::size_t Mask() const { return m_slots.size() - 1; }

    void Grow()
    {
        GrowSlots(
            m_slots, 16, [](const Slot &slot) { return slot.hash != 0; },
            [](const Slot &slot) { return slot.hash; });
    }

    std::vector<Slot> m_slots;  // empty or a power of two
    std::size_t m_size = 0;
};
