#pragma once

#include <QModelIndex>
#include <QObject>
#include <functional>
#include <memory>
#include <string>

class QMenu;
class QTreeView;
class ReportsMenu;

/// The piece list's context menu on a node: Where Used and Summarize from Here (for a part),
/// Copy (the node's text), Expand All Below, Collapse All Below, and the Reports menu.
class PieceListContextMenu : public QObject
{
    Q_OBJECT

public:
    /// `partAt` gives the part identifier behind a node, empty for an operation.
    PieceListContextMenu(QTreeView *tree, ReportsMenu &reports,
                         std::function<std::string(const QModelIndex &)> partAt);

    /// The menu for the node at `index`; nullptr for no node.
    std::unique_ptr<QMenu> MenuFor(const QModelIndex &index);

    /// Opens or closes the node and every node below it, without laying out the tree once per
    /// node and without recursion, whatever the depth.
    static void ExpandAllBelow(QTreeView &tree, const QModelIndex &index);
    static void CollapseAllBelow(QTreeView &tree, const QModelIndex &index);

private:
    QTreeView *m_tree;
    ReportsMenu &m_reports;
    std::function<std::string(const QModelIndex &)> m_partAt;
};
