#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Ident.h"

/// One identifier per text, for the lookups of one user action: open addressing with linear
/// probing over the identifiers themselves, 16 bytes a slot (the text's hash and the
/// identifier), the texts read only when hashes meet. Grows by doubling at three quarters, never
/// shrinks. Growing throws std::bad_alloc like a vector; the table keeps its identifiers then.
class IdentTable
{
public:
    /// The identifier kept for `text`, or nullptr.
    const Ident *Find(std::string_view text) const;
    /// The identifier kept for `text`, made (marked as `owner`'s, see Ident::Owner) and kept when
    /// there is none. `text` must not be empty.
    const Ident &FindOrAdd(std::string_view text, std::uint32_t owner);

    std::size_t Size() const { return m_size; }

private:
    struct Slot
    {
        std::size_t hash = 0;  // 0: a free slot
        Ident ident;
    };
    static std::size_t HashOf(std::string_view text);
    /// The slot of `text`, or the free slot where it would go; the table is not empty.
    std::size_t SlotOf(std::string_view text, std::size_t hash) const;
    void Grow();

    std::vector<Slot> m_slots;  // empty or a power of two
    std::size_t m_size = 0;
};
