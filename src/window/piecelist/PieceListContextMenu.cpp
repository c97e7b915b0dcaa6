/*
 * Builds the menu for one tree node and closes whole subtrees. MenuFor puts the report entries
 * first when the node has a part, then the copy, expand and collapse actions, then a submenu of
 * reports. The actions run after the menu is built, when the tree may have changed, so they check
 * their node again before acting.
 */
#include "window/piecelist/PieceListContextMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QTreeView>
#include <cstdint>
#include <vector>

#include "window/piecelist/Nodes.h"
#include "window/reports/ReportsMenu.h"

namespace {

/// The node and every node below it that has children, in pre-order.
std::vector<QModelIndex> WithChildrenBelow(const QAbstractItemModel &model,
                                           const QModelIndex &index)
{
    // An explicit stack stands in for recursion, so a deep tree costs heap and not call stack. A
    // node without children is left out, so the result is empty when `index` is a leaf.
    std::vector<QModelIndex> found;
    std::vector<QModelIndex> pending{index};
    while (!pending.empty()) {
        const QModelIndex current = pending.back();
        pending.pop_back();
        const int rows = model.rowCount(current);
        if (rows == 0) {
            continue;
        }
        found.push_back(current);
        // Pushed last row first, since the stack gives back the newest: rows 2, 1, 0 go in and row
        // 0 comes out next, which keeps the pre-order.
        for (int row = rows - 1; row >= 0; --row) {
            pending.push_back(model.index(row, 0, current));
        }
    }
    return found;
}

}  // namespace

PieceListContextMenu::PieceListContextMenu(QTreeView *tree, Nodes &nodes, ReportsMenu &reports,
                                           std::function<std::string(const QModelIndex &)> partAt)
    : QObject(tree), m_tree(tree), m_nodes(nodes), m_reports(reports), m_partAt(std::move(partAt))
{
}

void PieceListContextMenu::CollapseAllBelow(QTreeView &tree, const QModelIndex &index)
{
    if (tree.model() == nullptr || !index.isValid()) {
        return;
    }
    // The node first: closing the nodes below it then changes nothing that is shown.
    for (const QModelIndex &node : WithChildrenBelow(*tree.model(), index)) {
        tree.collapse(node);
    }
}

std::unique_ptr<QMenu> PieceListContextMenu::MenuFor(const QModelIndex &index)
{
    if (!index.isValid()) {
        return nullptr;
    }
    auto menu = std::make_unique<QMenu>(m_tree);
    // An unset callback counts as no part; calling an empty std::function would throw.
    const std::string part = m_partAt ? m_partAt(index) : std::string();
    if (!part.empty()) {
        m_reports.AddNodeEntries(*menu, part);
        menu->addSeparator();
    }
    // A plain QModelIndex could go stale before the click; this one follows its node when rows
    // move and turns invalid when the node is removed or the model is reset.
    const QPersistentModelIndex node(index);
    QTreeView *tree = m_tree;
    menu->addAction(tr("Copy"), menu.get(), [node] {
        if (node.isValid()) {
            QApplication::clipboard()->setText(node.data(Qt::DisplayRole).toString());
        }
    });
    Nodes *nodes = &m_nodes;
    menu->addAction(tr("Expand All Below"), menu.get(), [nodes, node] {
        // A node that went meanwhile has no index (0): nothing opens.
        if (const std::int32_t at = node.isValid() ? nodes->IndexOf(node) : 0; at > 0) {
            nodes->ExpandAllBelow(at);
        }
    });
    menu->addAction(tr("Collapse All Below"), menu.get(), [tree, node] {
        if (node.isValid()) {
            CollapseAllBelow(*tree, node);
        }
    });
    menu->addSeparator();
    menu->addMenu(m_reports.CreateMenu(menu.get()));
    return menu;
}
