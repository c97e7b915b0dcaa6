#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// The part chooser's entries, kept compactly: all texts (UTF-8, as stored) one after the other
/// in one buffer, with where each ends. A database of hundreds of thousands of parts costs the
/// bytes of their identifiers and one offset each, not an object per entry.
class PartChoices
{
public:
    /// Adds `text` as the last entry. Throws std::bad_alloc when memory runs out (what was
    /// added before stays).
    void Append(std::string_view text);
    /// Gives back what growing left unused; call once the last entry is added.
    void ShrinkToFit();

    std::size_t Count() const { return m_ends.size(); }
    bool Empty() const { return m_ends.empty(); }
    /// Entry `index` (below Count()), valid while the entries live unchanged.
    std::string_view Text(std::size_t index) const;

private:
    std::string m_texts;
    std::vector<std::size_t> m_ends;
};
