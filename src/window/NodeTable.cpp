/*
 * Stores a tree as a flat list of entries numbered from 1, where parent 0 means the top level.
 * Append keeps a repeated text once, as UTF-8 in one shared string, and entries refer to texts by
 * number. EndAdding empties the lookup for repeats and groups the children by parent.
 */
#include "NodeTable.h"

#include <limits>
#include <stdexcept>
#include <string>

NodeTable::Entry &NodeTable::At(std::int32_t index)
{
    if (index < 1 || index > Count())
        throw std::out_of_range("The tree has no node with index " + std::to_string(index) + ".");
    return m_entries[static_cast<std::size_t>(index - 1)];
}

const NodeTable::Entry &NodeTable::At(std::int32_t index) const
{
    // The cast is sound because the other overload changes nothing.
    return const_cast<NodeTable *>(this)->At(index);
}

std::int32_t NodeTable::Append(std::int32_t parent, const QString &text)
{
    // An unknown parent throws here, before anything is changed.
    Entry *parentEntry = parent == 0 ? nullptr : &At(parent);
    if (m_entries.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("The tree holds as many nodes as it can number.");
    const QByteArray utf8 = text.toUtf8();
    const std::string_view bytes(utf8.constData(), std::size_t(utf8.size()));
    std::int32_t textIndex = 0;
    // Adding "Bolt", "Nut", "Bolt" gives the bytes "BoltNut", the starts 0, 4, 7 and the text
    // numbers 0, 1, 0.
    const auto found = m_textIndex.find(bytes);
    if (found != m_textIndex.end()) {
        textIndex = found->second;
    } else {
        if (m_textBytes.size() + bytes.size() >= std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("The tree holds as much text as it can.");
        if (m_textStart.empty())
            m_textStart.push_back(0);
        textIndex = static_cast<std::int32_t>(m_textStart.size() - 1);
        // Has to be worked out before the append, which changes the capacity.
        const bool moves = m_textBytes.size() + bytes.size() > m_textBytes.capacity();
        m_textBytes.append(bytes);
        m_textStart.push_back(static_cast<std::uint32_t>(m_textBytes.size()));
        if (moves) {
            // The keys are views into the bytes, which have just moved.
            std::unordered_map<std::string_view, std::int32_t> moved;
            moved.reserve(m_textIndex.size() + 1);
            // The old keys may point to freed memory, so the new ones are made from the text
            // numbers alone.
            for (const auto &entry : m_textIndex)
                moved.emplace(TextView(entry.second), entry.second);
            m_textIndex = std::move(moved);
        }
        m_textIndex.emplace(TextView(textIndex), textIndex);
    }
    std::int32_t row = 0;
    std::int32_t depth = 0;
    if (parentEntry != nullptr) {
        row = parentEntry->childCount++;
        depth = parentEntry->depth + 1;
    } else {
        row = m_rootCount++;
    }
    m_entries.push_back(Entry{nullptr, parent, row, 0, depth, textIndex, 0, 0});
    m_indexed = false;
    return Count();
}

const TPart *NodeTable::Part(const Entry &entry)
{
    // One pointer serves both kinds of object and the flag tells which cast is right, so SetObject
    // sets the two together.
    return (entry.flags & Operation) == 0 ? static_cast<const TPart *>(entry.object) : nullptr;
}

const TProc *NodeTable::Proc(const Entry &entry)
{
    return (entry.flags & Operation) != 0 ? static_cast<const TProc *>(entry.object) : nullptr;
}

void NodeTable::SetObject(Entry &entry, const TPart *part)
{
    entry.object = part;
    entry.flags &= static_cast<std::uint8_t>(~Operation);
}

void NodeTable::SetObject(Entry &entry, const TProc *proc)
{
    entry.object = proc;
    entry.flags |= Operation;
}

void NodeTable::IndexChildren() const
{
    // Children grouped by parent, each group in the order added: a counting sort.
    m_childStart.assign(m_entries.size() + 2, 0);
    for (const Entry &entry : m_entries)
        ++m_childStart[std::size_t(entry.parent) + 1];
    // The counts become start positions. With parents 0, 1, 1, 0 for nodes 1 to 4, the starts
    // begin 0, 2, 4 and the children are 1, 4, 2, 3: those of parent p run from start p up to
    // start p + 1.
    for (std::size_t i = 1; i < m_childStart.size(); ++i)
        m_childStart[i] += m_childStart[i - 1];
    m_children.resize(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries[i];
        m_children[std::size_t(m_childStart[std::size_t(entry.parent)] + entry.row)] =
            static_cast<std::int32_t>(i + 1);
    }
    m_indexed = true;
}

void NodeTable::EndAdding()
{
    // Needed only while adding. A later Append still works but stores an earlier text again.
    m_textIndex = {};
    if (!m_indexed)
        IndexChildren();
}

std::string_view NodeTable::TextView(std::int32_t text) const
{
    // A text ends where the next begins, which is why there is one more start than texts.
    const std::uint32_t start = m_textStart[std::size_t(text)];
    return std::string_view(m_textBytes).substr(start, m_textStart[std::size_t(text) + 1] - start);
}

QString NodeTable::Text(const Entry &entry) const
{
    const std::string_view bytes = TextView(entry.text);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
