#include "Nodes.h"

#include <QTreeWidget>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "ImageList.h"

namespace {
constexpr int IndexRole = Qt::UserRole;
}

Nodes::Nodes(QTreeWidget *tree, const ImageList *images) : m_tree(tree), m_images(images) {}

Nodes::~Nodes()
{
    Clear();
}

void Nodes::Clear()
{
    // Closing every node first drops the view's record of open nodes, which it would otherwise
    // update node by node (at a cost growing with depth) while the items go.
    m_tree->collapseAll();
    m_tree->setCurrentItem(nullptr);
    DeleteTrees(m_tree->invisibleRootItem()->takeChildren());
    DeleteTrees(std::exchange(m_detachedRoots, {}));
    m_entries.clear();
    m_entries.shrink_to_fit();
}

void Nodes::DeleteTrees(QList<QTreeWidgetItem *> roots)
{
    // An item deletes its children recursively, and taking children walks their whole
    // subtrees. Going through the items deepest first, every item's children are already
    // childless when they are taken, so a tree of any shape goes in linear time without
    // recursion.
    std::vector<QTreeWidgetItem *> order;
    std::vector<QTreeWidgetItem *> pending(roots.begin(), roots.end());
    while (!pending.empty()) {
        QTreeWidgetItem *item = pending.back();
        pending.pop_back();
        order.push_back(item);
        for (int i = 0; i < item->childCount(); ++i)
            pending.push_back(item->child(i));
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        qDeleteAll((*it)->takeChildren());
    qDeleteAll(roots);
}

Node Nodes::Append(QTreeWidgetItem *item, std::int32_t depth)
{
    if (m_entries.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("The tree holds as many nodes as it can number.");
    const auto index = static_cast<std::int32_t>(m_entries.size() + 1);
    item->setData(0, IndexRole, index);
    m_entries.push_back(Entry{item, 0, depth, false});
    return Node(this, index);
}

Node Nodes::Add(const QString &text)
{
    auto *item = new QTreeWidgetItem(QStringList{text});
    Node node = Append(item, 0);
    if (m_updateDepth > 0)
        m_detachedRoots.append(item);
    else
        m_tree->addTopLevelItem(item);
    return node;
}

Node Nodes::Add(std::int32_t relative, const QString &text)
{
    Entry &parent = EntryAt(relative);
    QTreeWidgetItem *parentItem = parent.item;
    const std::int32_t depth = parent.depth + 1;
    auto *item = new QTreeWidgetItem(QStringList{text});
    Node node = Append(item, depth);
    parentItem->addChild(item);
    return node;
}

Node Nodes::Item(std::int32_t index)
{
    EntryAt(index);
    return Node(this, index);
}

std::int32_t Nodes::Count() const
{
    return static_cast<std::int32_t>(m_entries.size());
}

std::int32_t Nodes::IndexOf(const QTreeWidgetItem *item) const
{
    if (item == nullptr)
        return 0;
    bool ok = false;
    const int index = item->data(0, IndexRole).toInt(&ok);
    if (!ok || index < 1 || index > Count() || m_entries[std::size_t(index - 1)].item != item)
        return 0;
    return index;
}

Nodes::Entry &Nodes::EntryAt(std::int32_t index)
{
    if (index < 1 || index > Count())
        throw std::out_of_range("The tree has no node with index " + std::to_string(index) + ".");
    return m_entries[static_cast<std::size_t>(index - 1)];
}

const Nodes::Entry &Nodes::EntryAt(std::int32_t index) const
{
    return const_cast<Nodes *>(this)->EntryAt(index);
}

void Nodes::ExpandAllBelow(std::int32_t index)
{
    std::vector<QTreeWidgetItem *> pending{EntryAt(index).item};
    while (!pending.empty()) {
        QTreeWidgetItem *item = pending.back();
        pending.pop_back();
        const std::int32_t node = IndexOf(item);
        if (node == 0 || item->childCount() == 0 || EntryAt(node).depth > MaxExpandedDepth)
            continue;
        EntryAt(node).expandWanted = true;
        for (int i = 0; i < item->childCount(); ++i)
            pending.push_back(item->child(i));
    }
    if (m_updateDepth == 0)
        ApplyExpansion();
}

void Nodes::BeginUpdate()
{
    if (m_updateDepth++ == 0)
        m_tree->setUpdatesEnabled(false);
}

void Nodes::EndUpdate()
{
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    if (!m_detachedRoots.isEmpty())
        m_tree->addTopLevelItems(std::exchange(m_detachedRoots, {}));
    ApplyExpansion();
    m_tree->setUpdatesEnabled(true);
}

void Nodes::ApplyExpansion()
{
    // Walks the model top-down with an explicit stack: asking the view for an item's index
    // would search the item's siblings, which is quadratic for wide trees.
    QAbstractItemModel *model = m_tree->model();
    std::vector<std::pair<QModelIndex, int>> pending;
    const int topCount = model->rowCount();
    for (int row = topCount - 1; row >= 0; --row)
        pending.emplace_back(model->index(row, 0), 0);
    while (!pending.empty()) {
        const auto [index, depth] = pending.back();
        pending.pop_back();
        bool ok = false;
        const int nodeIndex = model->data(index, IndexRole).toInt(&ok);
        if (!ok || nodeIndex < 1 || nodeIndex > Count())
            continue;
        const Entry &entry = m_entries[std::size_t(nodeIndex - 1)];
        if (entry.expandWanted != m_tree->isExpanded(index))
            m_tree->setExpanded(index, entry.expandWanted && depth <= MaxExpandedDepth);
        if (depth >= MaxExpandedDepth)
            continue;
        const int rows = model->rowCount(index);
        for (int row = rows - 1; row >= 0; --row)
            pending.emplace_back(model->index(row, 0, index), depth + 1);
    }
}
