#include "TextArena.h"

#include <limits>
#include <stdexcept>

char *TextArena::Room(std::size_t size)
{
    if (size > kBlockBytes / 4) {
        // A long text gets a block of its own, so that it leaves no large gap behind.
        auto block = std::make_unique<char[]>(size);
        char *room = block.get();
        // Before the current block, which still has room for short texts.
        m_blocks.insert(m_blocks.empty() ? m_blocks.end() : m_blocks.end() - 1, std::move(block));
        return room;
    }
    if (kBlockBytes - m_used < size) {
        m_blocks.push_back(std::make_unique<char[]>(kBlockBytes));
        m_used = 0;
    }
    char *room = m_blocks.back().get() + m_used;
    m_used += size;
    return room;
}

std::string_view TextArena::Keep(std::string_view text)
{
    if (text.empty())
        return {};
    char *kept = Room(text.size());
    std::memcpy(kept, text.data(), text.size());
    return {kept, text.size()};
}

const char *TextArena::KeepCounted(std::string_view text)
{
    if (text.empty())
        return nullptr;
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("A kept text is shorter than 4 GiB.");
    const auto size = static_cast<std::uint32_t>(text.size());
    char *kept = Room(sizeof size + text.size());
    std::memcpy(kept, &size, sizeof size);
    std::memcpy(kept + sizeof size, text.data(), text.size());
    return kept;
}
