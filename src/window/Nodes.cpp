/*
 * Hands out numbered nodes of a tree view and routes reads and appends to one of two tables: the
 * one being built between BeginUpdate and EndUpdate, or the one the view's model holds. A build
 * starts from an empty table, so its result replaces the shown nodes instead of adding to them.
 * EndUpdate first moves the finished table into the model and only then opens nodes, since model
 * indexes are given for the shown table alone.
 */
#include "Nodes.h"

#include <QTreeView>
#include <utility>
#include <vector>

#include "ImageList.h"
#include "NodeTable.h"
#include "PieceListModel.h"

Nodes::Nodes(QTreeView *tree, const ImageList *images)
    : m_tree(tree), m_images(images), m_model(new PieceListModel(images, tree))
{
    m_tree->setModel(m_model);
}

Nodes::~Nodes() = default;

NodeTable &Nodes::Table()
{
    return m_building ? *m_building : m_model->Table();
}

const NodeTable &Nodes::Table() const
{
    return m_building ? *m_building : m_model->Table();
}

void Nodes::Clear()
{
    // During a build only the new table is emptied; the shown nodes stay until EndUpdate.
    if (m_building)
        m_building = std::make_unique<NodeTable>();
    else
        m_model->Replace(std::make_unique<NodeTable>());
}

Node Nodes::Add(const QString &text)
{
    return Add(0, text);
}

Node Nodes::Add(std::int32_t relative, const QString &text)
{
    if (relative != 0)
        Table().At(relative);  // throws for an unknown node
    const std::int32_t index =
        m_building ? m_building->Append(relative, text) : m_model->Append(relative, text);
    return Node(this, index);
}

Node Nodes::AddWithTextOf(std::int32_t relative, std::int32_t like)
{
    if (relative != 0)
        Table().At(relative);
    const std::int32_t index = m_building ? m_building->AppendWithTextOf(relative, like)
                                          : m_model->AppendWithTextOf(relative, like);
    return Node(this, index);
}

Node Nodes::Item(std::int32_t index)
{
    Table().At(index);
    return Node(this, index);
}

std::int32_t Nodes::Count() const
{
    return Table().Count();
}

void Nodes::Reserve(std::int32_t count)
{
    Table().Reserve(count);
}

std::int32_t Nodes::IndexOf(const QModelIndex &index) const
{
    if (index.model() != m_model)
        return 0;
    const std::int32_t node = PieceListModel::NodeOf(index);
    // Checked against the model's table even during a build, because that is the one the view's
    // indexes refer to.
    return node >= 1 && node <= m_model->Table().Count() ? node : 0;
}

QModelIndex Nodes::ModelIndex(std::int32_t index) const
{
    return m_building ? QModelIndex() : m_model->IndexOf(index);
}

void Nodes::Changed(std::int32_t index)
{
    if (!m_building)
        m_model->NodeChanged(index);
}

void Nodes::ExpandAllBelow(std::int32_t index)
{
    NodeTable &table = Table();
    table.At(index);
    std::vector<std::int32_t> pending{index};
    while (!pending.empty()) {
        const std::int32_t node = pending.back();
        pending.pop_back();
        NodeTable::Entry &entry = table.At(node);
        // A node at depth 100 is still marked and its children are pushed, but those, at depth
        // 101, stop here.
        if (entry.childCount == 0 || entry.depth > MaxExpandedDepth)
            continue;
        entry.flags |= NodeTable::ExpandWanted;
        for (std::int32_t row = 0; row < entry.childCount; ++row)
            pending.push_back(table.Child(node, row));
    }
    if (!m_building) {
        // Opened from the deepest node up: a node opened below a closed one costs the view
        // no layout of its own.
        std::vector<std::int32_t> order{index};
        // The list grows while it is walked, so parents come before their children. Indexing stays
        // valid when push_back reallocates, where iterators would not.
        for (std::size_t i = 0; i < order.size(); ++i) {
            const NodeTable::Entry &entry = table.At(order[i]);
            if ((entry.flags & NodeTable::ExpandWanted) == 0 || entry.depth > MaxExpandedDepth)
                continue;
            for (std::int32_t row = 0; row < entry.childCount; ++row)
                order.push_back(table.Child(order[i], row));
        }
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            const NodeTable::Entry &entry = table.At(*it);
            if ((entry.flags & NodeTable::ExpandWanted) != 0 && entry.childCount > 0)
                m_tree->setExpanded(m_model->IndexOf(*it), true);
        }
    }
}

void Nodes::BeginUpdate()
{
    // Only the outermost call starts a table; nested calls add to the same build.
    if (m_updateDepth++ == 0)
        m_building = std::make_unique<NodeTable>();
}

void Nodes::FinishBuilding()
{
    if (m_building)
        m_building->EndAdding();
}

void Nodes::EndUpdate()
{
    // An unmatched call leaves the counter alone. At depth 2 the first call lowers it to 1 and
    // returns, and the second reaches 0 and publishes the table.
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    // The move empties m_building, so Table() and ModelIndex address the model again from here on.
    std::unique_ptr<NodeTable> table = std::move(m_building);
    table->EndAdding();
    // The old nodes go after the view has let go of them.
    std::unique_ptr<NodeTable> old = m_model->Replace(std::move(table));
    ApplyExpansion(1, m_model->Table().Count());
}

void Nodes::CancelUpdate()
{
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    // Drops the new table; the model keeps the nodes it had before the build.
    m_building.reset();
}

void Nodes::ApplyExpansion(std::int32_t from, std::int32_t to)
{
    // Right after the model was reset the view only records what is to be open and lays the
    // tree out once, when it is next painted.
    const NodeTable &table = m_model->Table();
    for (std::int32_t node = from; node <= to; ++node) {
        const NodeTable::Entry &entry = table.At(node);
        if ((entry.flags & NodeTable::ExpandWanted) != 0 && entry.depth <= MaxExpandedDepth)
            m_tree->setExpanded(m_model->IndexOf(node), true);
    }
}
