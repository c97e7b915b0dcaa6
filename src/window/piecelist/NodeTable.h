#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/TextArena.h"

class TPart;
class TProc;

/// The nodes of a piece-list tree as plain data: per node its parent, its place among its
/// siblings, its text (kept once, as UTF-8, for all nodes that show the same text), its
/// picture number, whether it should be open, and the part or operation it shows. Nodes are
/// numbered 1, 2, 3, ... in the order they are added; each is added as the last child of its
/// parent (0: a root). About 32 bytes a node, and each distinct text its bytes and 12 more; the
/// texts are kept in blocks that never move, so a growing table copies no text. The objects
/// are not owned: whoever holds them must keep them alive while the table refers to them.
class NodeTable
{
public:
    struct Entry
    {
        const void *object;  // a TPart or a TProc (see IsOperation), or nullptr
        std::int32_t parent;
        std::int32_t childCount;
        std::int32_t text;
        std::uint8_t image;
        std::uint8_t flags;
        std::uint8_t depth;  // 0 for a root; MaxDepth for every level from MaxDepth on
    };
    /// The deepest level Entry::depth tells apart.
    static constexpr int MaxDepth = 255;
    enum Flag : std::uint8_t { Operation = 1, ExpandWanted = 2 };

    std::int32_t Count() const { return static_cast<std::int32_t>(m_entries.size()); }
    /// Makes room for `nodes` nodes in all, so that a table whose size is known beforehand is
    /// not grown (and copied) on the way; fewer or more may still be added. Throws
    /// std::bad_alloc when the room cannot be had; the table stays as it was.
    void Reserve(std::int32_t nodes);
    std::int32_t RootCount() const { return m_rootCount; }

    /// The node with index 1..Count(). Throws std::out_of_range for any other.
    Entry &At(std::int32_t index);
    const Entry &At(std::int32_t index) const;
    /// The node with index 1..Count(), or nullptr for any other (what a view asks often).
    const Entry *Find(std::int32_t index) const
    {
        return index >= 1 && std::size_t(index) <= m_entries.size()
                   ? &m_entries[std::size_t(index - 1)]
                   : nullptr;
    }

    /// Adds a node as the last child of `parent` (0: a new root) and returns its index. Throws
    /// std::out_of_range for an unknown parent and std::length_error when the table holds as
    /// many nodes as 32-bit indexes number; nothing is added then.
    std::int32_t Append(std::int32_t parent, const QString &text);
    /// Adds a node as Append does, showing the text of node `like` (1..Count()): a repeated
    /// text costs nothing to look up. Throws as Append, and std::out_of_range for `like`.
    std::int32_t AppendWithTextOf(std::int32_t parent, std::int32_t like);

    /// The index of the `row`-th child of `parent` (0: the roots), or 0 when there is none.
    /// Constant time; the first call after nodes were added indexes the table once.
    std::int32_t Child(std::int32_t parent, std::int32_t row) const
    {
        if (parent < 0 || std::size_t(parent) > m_entries.size() || row < 0)
            return 0;
        const std::int32_t children =
            parent == 0 ? m_rootCount : m_entries[std::size_t(parent - 1)].childCount;
        if (row >= children)
            return 0;
        if (!m_indexed)
            IndexChildren();
        return m_children[std::size_t(m_childStart[std::size_t(parent)]) + std::size_t(row)];
    }

    /// The place of node `index` (1..Count()) among its parent's children; -1 for any other.
    /// Takes the logarithm of the number of siblings; the first call after nodes were added
    /// indexes the table once, as Child does.
    std::int32_t Row(std::int32_t index) const;

    QString Text(const Entry &entry) const;

    /// The object shown by a node; nullptr when it shows another kind or none.
    static const TPart *Part(const Entry &entry);
    static const TProc *Proc(const Entry &entry);
    static void SetObject(Entry &entry, const TPart *part);
    static void SetObject(Entry &entry, const TProc *proc);

    /// Forgets the texts seen while adding (later nodes with a text shown before keep a copy)
    /// and indexes the children, so that a table built on one thread costs the thread that
    /// shows it neither.
    void EndAdding();

private:
    void IndexChildren() const;
    /// Throws as Append does when no node can be added below `parent`.
    void CheckCanAdd(std::int32_t parent) const;
    /// Adds the node; the caller has checked that it can (CheckCanAdd).
    std::int32_t AppendEntry(std::int32_t parent, std::int32_t text);
    std::string_view TextView(std::int32_t text) const;
    /// The number of the text with these bytes, added when it is new.
    std::int32_t TextNumber(std::string_view bytes);
    void GrowTextSlots();

    std::vector<Entry> m_entries;
    TextArena m_textBytes;              // every distinct text, with its length in front
    std::vector<const char *> m_texts;  // by text number, into m_textBytes (TextArena::Counted)
    // While adding: the texts seen, by hash, open addressing (0: a free slot, else the text's
    // number + 1).
    std::vector<std::uint64_t> m_textSlots;  // hash in the high half, number + 1 in the low
    std::size_t m_textsIndexed = 0;
    std::int32_t m_rootCount = 0;
    // Per parent, where its children start in m_children; the next parent's start ends them.
    mutable std::vector<std::int32_t> m_childStart;
    mutable std::vector<std::int32_t> m_children;
    mutable bool m_indexed = true;
};
