/*
 * Reads and changes one tree node through its owner, holding nothing but the owner and an index.
 * Content lives in the owner's table; the view is asked only for what it shows itself, such as
 * whether a node is open. Changes to picture or object are written to the table first and then
 * announced through Changed.
 */
#include "window/piecelist/Node.h"

#include <QFont>
#include <QTreeView>

#include "model/BomItem.h"
#include "model/TPart.h"
#include "model/TProc.h"
#include "window/piecelist/ImageList.h"
#include "window/piecelist/NodeTable.h"
#include "window/piecelist/Nodes.h"
#include "window/piecelist/PieceListModel.h"

QString Node::Text() const
{
    const NodeTable &table = m_owner->Table();
    return table.Text(table.At(m_index));
}

int Node::Image() const
{
    return m_owner->Table().At(m_index).image;
}

void Node::SetImage(int number)
{
    NodeTable::Entry &entry = m_owner->Table().At(m_index);
    // Runs before the assignment, so a refused number leaves the entry as it was.
    m_owner->m_images->Image(number);  // throws for a number the list lacks
    entry.image = static_cast<std::uint8_t>(number);
    m_owner->Changed(m_index);
}

// While updating, or without children, the wanted state is the answer; otherwise the view's is, as
// the user may have opened or closed the node there.
bool Node::Expanded() const
{
    const NodeTable::Entry &entry = m_owner->Table().At(m_index);
    // A node without children keeps the state it was given: the view opens no such node.
    if (m_owner->Updating() || entry.childCount == 0)
        return (entry.flags & NodeTable::ExpandWanted) != 0;
    return m_owner->m_tree->isExpanded(m_owner->m_model->IndexOf(m_index));
}

void Node::SetExpanded(bool expanded)
{
    // The wish is recorded in every case, but passed to the view only outside an update.
    NodeTable::Entry &entry = m_owner->Table().At(m_index);
    if (expanded)
        entry.flags |= NodeTable::ExpandWanted;
    else
        entry.flags &= static_cast<std::uint8_t>(~NodeTable::ExpandWanted);
    if (!m_owner->Updating())
        m_owner->m_tree->setExpanded(m_owner->m_model->IndexOf(m_index), expanded);
}

void Node::SetObject(const BomItem &item)
{
    NodeTable::Entry &entry = m_owner->Table().At(m_index);
    if (item.Kind() == ItemKind::Part)
        NodeTable::SetObject(entry, item.PartObject());
    else
        NodeTable::SetObject(entry, item.ProcObject());
    m_owner->Changed(m_index);
}

const TPart *Node::Part() const
{
    return NodeTable::Part(m_owner->Table().At(m_index));
}

const TProc *Node::Proc() const
{
    return NodeTable::Proc(m_owner->Table().At(m_index));
}

QString Node::ToolTip() const
{
    // Called only for its exception when the node no longer exists; the text comes from the model.
    m_owner->Table().At(m_index);
    return m_owner->m_model->data(ModelIndex(), Qt::ToolTipRole).toString();
}

bool Node::Italic() const
{
    m_owner->Table().At(m_index);
    const QVariant font = m_owner->m_model->data(ModelIndex(), Qt::FontRole);
    return font.isValid() && font.value<QFont>().italic();
}

QModelIndex Node::ModelIndex() const
{
    return m_owner->ModelIndex(m_index);
}
