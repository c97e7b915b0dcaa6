#include "TextArena.h"

#include <cstring>

std::string_view TextArena::Keep(std::string_view text)
{
    if (text.empty())
        return {};
    if (text.size() > kBlockBytes / 4) {
        // A long text gets a block of its own, so that it leaves no large gap behind.
        auto block = std::make_unique<char[]>(text.size());
        std::memcpy(block.get(), text.data(), text.size());
        const char *kept = block.get();
        // Before the current block, which still has room for short texts.
        m_blocks.insert(m_blocks.empty() ? m_blocks.end() : m_blocks.end() - 1, std::move(block));
        return {kept, text.size()};
    }
    if (kBlockBytes - m_used < text.size()) {
        m_blocks.push_back(std::make_unique<char[]>(kBlockBytes));
        m_used = 0;
    }
    char *kept = m_blocks.back().get() + m_used;
    std::memcpy(kept, text.data(), text.size());
    m_used += text.size();
    return {kept, text.size()};
}
