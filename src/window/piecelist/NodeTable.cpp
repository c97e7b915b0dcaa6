/*
 * Keeps a tree in one flat array, node n at position n - 1, where an entry names its parent but
 * not its children. Adding a node checks that it can be added, turns its text into a number shared
 * by equal texts, pushes the entry and marks the child index stale. Row rebuilds a stale index by
 * a counting sort and then finds the node by binary search. EndAdding drops the text lookup and
 * builds the index ahead of the first question.
 */
#include "window/piecelist/NodeTable.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "model/FlatMap.h"

NodeTable::Entry &NodeTable::At(std::int32_t index)
{
    if (index < 1 || index > Count())
        throw std::out_of_range("The tree has no node with index " + std::to_string(index) + ".");
    return m_entries[static_cast<std::size_t>(index - 1)];
}

const NodeTable::Entry &NodeTable::At(std::int32_t index) const
{
    return const_cast<NodeTable *>(this)->At(index);
}

void NodeTable::Reserve(std::int32_t nodes)
{
    if (nodes > 0)
        m_entries.reserve(std::size_t(nodes));
}

std::int32_t NodeTable::Append(std::int32_t parent, const QString &text)
{
    CheckCanAdd(parent);  // before the text is kept
    const QByteArray utf8 = text.toUtf8();
    return AppendEntry(parent,
                       TextNumber(std::string_view(utf8.constData(), std::size_t(utf8.size()))));
}

std::int32_t NodeTable::AppendWithTextOf(std::int32_t parent, std::int32_t like)
{
    CheckCanAdd(parent);
    // The text number is passed by value, so the entry of `like` may move when m_entries grows; an
    // unknown `like` throws before anything is pushed.
    return AppendEntry(parent, At(like).text);
}

void NodeTable::CheckCanAdd(std::int32_t parent) const
{
    if (parent != 0)
        At(parent);
    if (m_entries.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("The tree holds as many nodes as it can number.");
}

std::int32_t NodeTable::AppendEntry(std::int32_t parent, std::int32_t text)
{
    // Capped before the cast: below a parent at depth 255 the sum is 256, which would wrap to 0 in
    // eight bits and look like a root.
    const std::uint8_t depth =
        parent == 0 ? 0 : static_cast<std::uint8_t>(std::min<int>(At(parent).depth + 1, MaxDepth));
    m_entries.push_back(Entry{nullptr, parent, 0, text, 0, 0, depth});
    // Counted once the node is in.
    if (parent == 0)
        ++m_rootCount;
    else
        ++At(parent).childCount;
    m_indexed = false;
    return Count();
}

const TPart *NodeTable::Part(const Entry &entry)
{
    return (entry.flags & Operation) == 0 ? static_cast<const TPart *>(entry.object) : nullptr;
}

const TProc *NodeTable::Proc(const Entry &entry)
{
    return (entry.flags & Operation) != 0 ? static_cast<const TProc *>(entry.object) : nullptr;
}

void NodeTable::SetObject(Entry &entry, const TPart *part)
{
    entry.object = part;
    // Only the kind bit changes, so ExpandWanted survives a change of object.
    entry.flags &= static_cast<std::uint8_t>(~Operation);
}

void NodeTable::SetObject(Entry &entry, const TProc *proc)
{
    entry.object = proc;
    entry.flags |= Operation;
}

void NodeTable::IndexChildren() const
{
    // Children grouped by parent, each group in the order added (the order of the nodes): a
    // counting sort whose starts, moved on by one group as the children are placed, end as
    // each group's start.
    m_childStart.assign(m_entries.size() + 3, 0);
    // Counted two places up: the sums below then put the start of parent p's group at p + 1, and
    // placing the children moves it on to where the group of p + 1 starts.
    for (const Entry &entry : m_entries)
        ++m_childStart[std::size_t(entry.parent) + 2];
    for (std::size_t i = 1; i < m_childStart.size(); ++i)
        m_childStart[i] += m_childStart[i - 1];
    m_children.resize(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // With parents 0, 1, 1 the sums are 0, 0, 1, 3, 3, 3; placing the three nodes leaves 0, 1,
        // 3, 3, 3, 3, so parent 1 has positions 1 and 2.
        const std::size_t group = std::size_t(m_entries[i].parent) + 1;
        m_children[std::size_t(m_childStart[group]++)] = static_cast<std::int32_t>(i + 1);
    }
    m_indexed = true;
}

std::int32_t NodeTable::Row(std::int32_t index) const
{
    const Entry *entry = Find(index);
    if (entry == nullptr)
        return -1;
    if (!m_indexed)
        IndexChildren();
    const auto first = m_children.begin() + m_childStart[std::size_t(entry->parent)];
    const auto last = m_children.begin() + m_childStart[std::size_t(entry->parent) + 1];
    // Each group is in ascending node order, because the nodes were placed in that order, so a
    // binary search gives the row.
    return static_cast<std::int32_t>(std::lower_bound(first, last, index) - first);
}

std::int32_t NodeTable::TextNumber(std::string_view bytes)
{
    // At most three quarters of the slots are filled, so the probe below always meets a free one.
    // With no slots at all, 4 > 0 grows them before the mask is taken.
    if ((m_textsIndexed + 1) * 4 > m_textSlots.size() * 3)
        GrowTextSlots();
    // Only the high half is kept, since that is all a slot stores; GrowTextSlots can then place a
    // slot again without reading its text.
    const std::uint64_t hash = std::hash<std::string_view>()(bytes) & 0xFFFFFFFF00000000ULL;
    const std::size_t mask = m_textSlots.size() - 1;
    std::size_t i = std::size_t(hash >> 32) & mask;
    for (; m_textSlots[i] != 0; i = (i + 1) & mask) {
        const std::uint64_t slot = m_textSlots[i];
        const auto number = static_cast<std::int32_t>((slot & 0xFFFFFFFFULL) - 1);
        // Different texts can share the high half of a hash, so the bytes decide.
        if ((slot & 0xFFFFFFFF00000000ULL) == hash && TextView(number) == bytes)
            return number;
    }
    if (m_texts.size() >= std::size_t(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("The tree holds as many texts as it can number.");
    const auto number = static_cast<std::int32_t>(m_texts.size());
    m_texts.emplace_back();  // room first: a failure leaves nothing half added
    try {
        m_texts.back() = m_textBytes.KeepCounted(bytes);
    } catch (...) {
        m_texts.pop_back();
        throw;
    }
    m_textSlots[i] = hash | std::uint64_t(number + 1);
    ++m_textsIndexed;
    return number;
}

void NodeTable::GrowTextSlots()
{
    GrowSlots(
        m_textSlots, 1024, [](std::uint64_t slot) { return slot != 0; },
        [](std::uint64_t slot) { return slot >> 32; });
}

void NodeTable::EndAdding()
{
    // Swapped out: assigning {} would keep the array's memory.
    std::vector<std::uint64_t>().swap(m_textSlots);
    // Reset together with the slots, so that an Append after this grows a new lookup from nothing.
    m_textsIndexed = 0;
    m_texts.shrink_to_fit();
    if (!m_indexed)
        IndexChildren();
}

std::string_view NodeTable::TextView(std::int32_t text) const
{
    return TextArena::Counted(m_texts[std::size_t(text)]);
}

QString NodeTable::Text(const Entry &entry) const
{
    const std::string_view bytes = TextView(entry.text);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
