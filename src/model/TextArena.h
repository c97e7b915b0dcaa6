#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

/// Texts kept for as long as the arena lives, one after another in large blocks, so that a
/// million short texts cost their bytes and no allocation each, and go all at once.
/// Not thread-safe. Keep and KeepCounted throw std::bad_alloc when memory runs out; the texts
/// kept stay.
class TextArena
{
public:
    /// A copy of `text` that stays where it is until the arena goes.
    std::string_view Keep(std::string_view text);
    /// The same, with its length kept in front, so that one pointer holds the text (see
    /// Counted); nullptr for the empty text. Throws std::length_error for a text of 4 GiB or
    /// more.
    const char *KeepCounted(std::string_view text);
    /// The text KeepCounted kept at `kept` (nullptr: the empty text).
    static std::string_view Counted(const char *kept)
    {
        if (kept == nullptr)
            return {};
        std::uint32_t size = 0;
        std::memcpy(&size, kept, sizeof size);
        return {kept + sizeof size, size};
    }

private:
    /// Room for `size` bytes (more than 0) that stays where it is until the arena goes.
    char *Room(std::size_t size);

    static constexpr std::size_t kBlockBytes = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_used = kBlockBytes;  // in the last block; full before the first
};
