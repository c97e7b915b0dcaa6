#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

#include "Node.h"

class ImageList;
class QTreeWidget;
class QTreeWidgetItem;

/// The node collection of a tree view, in the way the window addresses it: nodes are numbered
/// 1, 2, 3, ... in the order they are added (32-bit indexes, restarting after Clear), added as
/// roots or as the last child of a node given by index, and looked up by index in constant time.
///
/// Large trees: between BeginUpdate() and EndUpdate() new root nodes are built detached from
/// the view and the view does not repaint, so adding 100,000 nodes costs no per-node relayout.
/// Nodes deeper than MaxExpandedDepth levels below their root are never opened by EndUpdate:
/// the view lays out every open level recursively, so opening a chain thousands of levels deep
/// would exhaust the stack. Clearing and destruction free deep trees without recursion.
class Nodes
{
public:
    /// Levels below a root node (the root is level 0) that EndUpdate may open.
    static constexpr int MaxExpandedDepth = 100;

    /// A collection over `tree` (one column, items owned by the tree) showing pictures from
    /// `images`; both must outlive the collection.
    Nodes(QTreeWidget *tree, const ImageList *images);
    /// Removes the nodes (without recursion, so a very deep tree cannot exhaust the stack).
    ~Nodes();
    Nodes(const Nodes &) = delete;
    Nodes &operator=(const Nodes &) = delete;

    /// Removes every node; the next node added gets index 1 again.
    void Clear();

    /// Adds a root node with the given text.
    Node Add(const QString &text);
    /// Adds a node as the last child of the node with index `relative`. Throws
    /// std::out_of_range when there is no such node; nothing is added then.
    Node Add(std::int32_t relative, const QString &text);

    /// The node with the given index. Throws std::out_of_range outside 1..Count().
    Node Item(std::int32_t index);
    std::int32_t Count() const;

    /// The node that shows `item`, or index 0 (no node) for an item of no node.
    std::int32_t IndexOf(const QTreeWidgetItem *item) const;

    /// Opens the node with the given index and every node below it that has children, down to
    /// MaxExpandedDepth levels below its root. Throws std::out_of_range for an unknown index.
    void ExpandAllBelow(std::int32_t index);

    /// Suspends repainting and per-node layout until the matching EndUpdate(); nests.
    void BeginUpdate();
    /// Puts detached roots into the view, opens the nodes asked to open and repaints.
    void EndUpdate();

private:
    friend class Node;
    struct Entry
    {
        QTreeWidgetItem *item;
        int image;
        std::int32_t depth;
        bool expandWanted;
    };
    Entry &EntryAt(std::int32_t index);
    const Entry &EntryAt(std::int32_t index) const;
    Node Append(QTreeWidgetItem *item, std::int32_t depth);
    void ApplyExpansion();
    static void DeleteTrees(QList<QTreeWidgetItem *> roots);

    QTreeWidget *m_tree;
    const ImageList *m_images;
    std::vector<Entry> m_entries;
    QList<QTreeWidgetItem *> m_detachedRoots;
    int m_updateDepth = 0;
};
