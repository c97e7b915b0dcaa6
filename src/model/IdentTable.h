#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Ident.h"

/// One identifier per text, for the lookups of one user action, each numbered 1, 2, 3, ... in
/// the order made (Ident::Number), so that the action knows its own identifiers by their
/// numbers and whoever learns something per identifier can keep it in an array instead of
/// hashing texts. Open addressing with linear probing, 8 bytes a slot (the high half of the
/// text's hash and the number) beside 8 bytes an identifier; the texts are read only when
/// hashes meet. Grows by doubling at three quarters, never shrinks. Growing throws
/// std::bad_alloc like a vector (and std::length_error beyond 2^32 - 1 identifiers); the
/// table keeps its identifiers then.
class IdentTable
{
public:
    /// The identifier kept for `text`, or nullptr.
    const Ident *Find(std::string_view text) const;
    /// The identifier kept for `text`, made (numbered Size() + 1) and kept when there is none.
    /// `text` must not be empty.
    const Ident &FindOrAdd(std::string_view text);
    /// True when `ident` is one this table gave out (not merely one of an equal text).
    bool Owns(const Ident &ident) const
    {
        const std::uint32_t number = ident.Number();
        return number != 0 && number <= m_idents.size() &&
               m_idents[number - 1].Key() == ident.Key();
    }
    /// The identifier numbered `number` (1..Size()).
    const Ident &ByNumber(std::uint32_t number) const { return m_idents[number - 1]; }

    std::size_t Size() const { return m_idents.size(); }

private:
    static std::uint64_t HashOf(std::string_view text);
    /// The slot of `text`, or the free slot where it would go; the table is not empty.
    std::size_t SlotOf(std::string_view text, std::uint64_t hash) const;
    void Grow();

    // 0: a free slot; else the hash's high half and the number in the low half.
    std::vector<std::uint64_t> m_slots;  // empty or a power of two
    std::vector<Ident> m_idents;         // by number - 1
};
