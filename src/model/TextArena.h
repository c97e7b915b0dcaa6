#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

/// Texts kept for as long as the arena lives, one after another in large blocks, so that a
/// million short texts cost their bytes and no allocation each, and go all at once.
/// Not thread-safe. Keep throws std::bad_alloc when memory runs out; the texts kept stay.
class TextArena
{
public:
    /// A copy of `text` that stays where it is until the arena goes.
    std::string_view Keep(std::string_view text);

private:
    static constexpr std::size_t kBlockBytes = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_used = kBlockBytes;  // in the last block; full before the first
};
