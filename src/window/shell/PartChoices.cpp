/*
 * Stores texts back to back and finds each by the end offsets of its predecessor and itself.
 */
#include "window/shell/PartChoices.h"

void PartChoices::Append(std::string_view text)
{
    m_texts.append(text);
    m_ends.push_back(m_texts.size());
}

void PartChoices::ShrinkToFit()
{
    m_texts.shrink_to_fit();
    m_ends.shrink_to_fit();
}

std::string_view PartChoices::Text(std::size_t index) const
{
    // After "ab" and "cde" the ends are 2 and 5, so entry 1 starts at 2 and is 3 bytes long.
    const std::size_t begin = index == 0 ? 0 : m_ends[index - 1];
    return std::string_view(m_texts).substr(begin, m_ends[index] - begin);
}
