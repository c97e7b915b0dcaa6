#pragma once

#include <QModelIndex>
#include <QObject>
#include <functional>
#include <memory>
#include <string>

class Nodes;
class QMenu;
class QTreeView;
class ReportsMenu;

/// The piece list's context menu on a node: Where Used, Summarize from Here and Compare With...
/// (the report catalogue's entries for a part),
/// Copy (the node's text), Expand All Below, Collapse All Below, and the Reports menu.
///
/// Expand All Below is Nodes::ExpandAllBelow, the one that View > Expand All Below and the
/// view's key run: it stops at Nodes::MaxExpandedDepth levels, since the view lays out every
/// open level recursively and a deeper chain would exhaust the stack.
class PieceListContextMenu : public QObject
{
    Q_OBJECT

public:
    /// `partAt` gives the part identifier behind a node, empty for an operation. `nodes` is
    /// the collection `tree` shows; both must outlive the menu.
    PieceListContextMenu(QTreeView *tree, Nodes &nodes, ReportsMenu &reports,
                         std::function<std::string(const QModelIndex &)> partAt);

    /// The menu for the node at `index`; nullptr for no node.
    std::unique_ptr<QMenu> MenuFor(const QModelIndex &index);

    /// Closes the node and every node below it, without laying out the tree once per node and
    /// without recursion, whatever the depth.
    static void CollapseAllBelow(QTreeView &tree, const QModelIndex &index);

private:
    QTreeView *m_tree;
    Nodes &m_nodes;
    ReportsMenu &m_reports;
    std::function<std::string(const QModelIndex &)> m_partAt;
};
