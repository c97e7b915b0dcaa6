/*
 * Forwards to the entry that the owning collection keeps under this index, so copies of a Node act
 * on the same node.
 */
#include "Node.h"

#include <QFont>
#include <QTreeWidget>

#include "ImageList.h"
#include "Nodes.h"

QString Node::Text() const
{
    return m_owner->EntryAt(m_index).item->text(0);
}

int Node::Image() const
{
    return m_owner->EntryAt(m_index).image;
}

void Node::SetImage(int number)
{
    Nodes::Entry &entry = m_owner->EntryAt(m_index);
    // The picture is fetched first: if the number is unknown, the throw comes before the icon or
    // the stored number changes.
    entry.item->setIcon(0, m_owner->m_images->Image(number));
    entry.image = number;
}

bool Node::Expanded() const
{
    const Nodes::Entry &entry = m_owner->EntryAt(m_index);
    // During an update, or outside a tree widget, only the wanted state is known; otherwise the
    // widget is asked.
    if (entry.item->treeWidget() == nullptr || m_owner->m_updateDepth > 0)
        return entry.expandWanted;
    return entry.item->isExpanded();
}

void Node::SetExpanded(bool expanded)
{
    Nodes::Entry &entry = m_owner->EntryAt(m_index);
    entry.expandWanted = expanded;
    if (m_owner->m_updateDepth == 0 && entry.item->treeWidget() != nullptr)
        entry.item->setExpanded(expanded);
}

void Node::SetToolTip(const QString &text)
{
    m_owner->EntryAt(m_index).item->setToolTip(0, text);
}

void Node::SetAccessibleDescription(const QString &text)
{
    m_owner->EntryAt(m_index).item->setData(0, Qt::AccessibleDescriptionRole, text);
}

void Node::SetItalic(bool italic)
{
    QTreeWidgetItem *item = m_owner->EntryAt(m_index).item;
    // Changing a copy of the item's font keeps its family, size and weight.
    QFont font = item->font(0);
    font.setItalic(italic);
    item->setFont(0, font);
}

QTreeWidgetItem *Node::Item() const
{
    return m_owner->EntryAt(m_index).item;
}
