#pragma once

#include <QModelIndex>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "window/piecelist/Node.h"

class ImageList;
class NodeTable;
class PieceListModel;
class QTreeView;

/// The node collection of the piece-list tree, in the way the window addresses it: nodes are
/// numbered 1, 2, 3, ... in the order they are added (32-bit indexes, restarting after Clear),
/// added as roots or as the last child of a node given by index, and looked up by index in
/// constant time; each node may name the part or operation it shows. The nodes live in a
/// NodeTable behind a PieceListModel that the tree view shows; no widget item per node.
///
/// Large trees: BeginUpdate() starts a new tree apart from the view, which goes on showing the
/// nodes it shows; Add, Item and Count then address the new tree. EndUpdate() shows the new
/// tree instead of the old one at once, CancelUpdate() lets it go and the old one stays.
/// Building apart touches neither the view nor the model, so it may run on another thread
/// while the view paints the old tree, as long as nothing else uses the collection meanwhile.
/// Nodes deeper than MaxExpandedDepth levels below their root are never opened by EndUpdate:
/// the view lays out every open level recursively, so opening a chain thousands of levels deep
/// would exhaust the stack.
///
/// A tree of more than PieceRows nodes may be shown in pieces (EndUpdate(Opening::InPieces)):
/// the view lays out every open row in one pass, which at a million rows stops the window for
/// longer than a user tolerates; in pieces, some open nodes stay closed at first, each opened
/// later by OpenNextPieces so that no one layout covers much more than PieceRows rows. Once
/// every piece is open, the view shows what EndUpdate() shows at once.
class Nodes
{
public:
    /// Levels below a root node (the root is level 0) that EndUpdate may open.
    static constexpr int MaxExpandedDepth = 100;
    /// About the most rows one layout of the view covers when a tree is shown in pieces.
    static constexpr std::int32_t PieceRows = 20000;

    /// How EndUpdate opens the nodes asked to open.
    enum class Opening {
        AtOnce,    // all of them now (the view lays them out when next painted)
        InPieces,  // those of the first piece now, the others by OpenNextPieces
    };

    /// A collection shown by `tree` (its model is set here) with pictures from `images`; both
    /// must outlive the collection.
    Nodes(QTreeView *tree, const ImageList *images);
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
    /// The same, the new node showing the text of node `like`: for a tree that shows one
    /// object in many places. Throws std::out_of_range when either node does not exist.
    Node AddWithTextOf(std::int32_t relative, std::int32_t like);

    /// The node with the given index. Throws std::out_of_range outside 1..Count().
    Node Item(std::int32_t index);
    std::int32_t Count() const;
    /// Makes room for `count` nodes in all in the tree being added to (see NodeTable::Reserve);
    /// what is shown does not change. Throws std::bad_alloc when the room cannot be had.
    void Reserve(std::int32_t count);

    /// The node that the view's `index` shows, or 0 (no node).
    std::int32_t IndexOf(const QModelIndex &index) const;
    /// The view's index of the node; invalid for an unknown node or one built apart.
    QModelIndex ModelIndex(std::int32_t index) const;

    /// Opens the node with the given index and every node below it that has children, down to
    /// MaxExpandedDepth levels below its root. Throws std::out_of_range for an unknown index.
    void ExpandAllBelow(std::int32_t index);

    /// Shows the tree opened `levels` levels deep: every node above that depth with children
    /// open (a root is at depth 0, so 1 shows the roots' children), every other closed. Pieces
    /// of a tree shown in pieces that are still to open are dropped: this opening stands
    /// instead. Opened from the deepest node up, so the view lays the tree out once. Nothing
    /// while a tree is built apart.
    void ExpandToLevel(int levels);

    /// Starts a new tree apart from the view (see the class); nests.
    void BeginUpdate();
    /// Ends the adding to the new tree on the thread that builds it: what only adding needs
    /// goes there, and EndUpdate has less to do. Nodes may still be added afterwards.
    void FinishBuilding();
    /// Shows the new tree (the nodes shown before go) and opens the nodes asked to open, at once
    /// or, for a tree of more than PieceRows nodes, in pieces (see the class).
    void EndUpdate(Opening opening = Opening::AtOnce);
    /// Opens the next pieces of a tree shown in pieces, for about `budgetMs` milliseconds (at
    /// least one piece), each laid out by the view as it opens. True while pieces are left;
    /// false at once when none are (a new tree or Clear drops those left).
    bool OpenNextPieces(int budgetMs);
    /// Lets the new tree go; the view keeps the nodes it shows.
    void CancelUpdate();
    bool Updating() const { return m_updateDepth > 0; }

    PieceListModel *Model() const { return m_model; }

private:
    friend class Node;
    NodeTable &Table();
    const NodeTable &Table() const;
    /// Tells the view about a changed node (nothing while building apart).
    void Changed(std::int32_t index);
    /// Asks the view to open the nodes asked to open, except those in `later` (ascending).
    void ApplyExpansion(const std::vector<std::int32_t> &later);

    QTreeView *m_tree;
    const ImageList *m_images;
    PieceListModel *m_model;
    std::unique_ptr<NodeTable> m_building;
    int m_updateDepth = 0;
    // The nodes whose pieces are opened later, ascending: of the table built apart, found
    // beside the window by FinishBuilding, and of the tree shown, still to open from
    // m_nextPiece on.
    std::vector<std::int32_t> m_buildingPieces;
    // The rows the table built apart shows with every piece open, and its nodes then.
    std::int64_t m_buildingRows = 0;
    std::int32_t m_buildingCount = 0;
    std::vector<std::int32_t> m_pieces;
    std::size_t m_nextPiece = 0;
};
