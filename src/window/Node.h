#pragma once

#include <QString>
#include <cstdint>

class Nodes;
class QTreeWidgetItem;

/// A handle to one node of a Nodes collection, by its index. Stays usable while the node
/// exists; once the collection is cleared every member throws std::out_of_range.
class Node
{
public:
    Node(Nodes *owner, std::int32_t index) : m_owner(owner), m_index(index) {}

    /// The node's index: 1 for the first node added after the last Clear, then 2, 3, ...
    std::int32_t Index() const { return m_index; }
    QString Text() const;

    /// The node's picture number in the collection's image list (0 before one is set).
    int Image() const;
    /// Sets the picture. Throws std::out_of_range for a number the image list lacks; the node
    /// keeps its previous picture then.
    void SetImage(int number);

    /// Whether the node shows its children.
    bool Expanded() const;
    /// Opens or closes the node. Inside Nodes::BeginUpdate()/EndUpdate() the request is kept
    /// and carried out when the update ends.
    void SetExpanded(bool expanded);

    void SetToolTip(const QString &text);
    /// What a screen reader says about the node besides its text.
    void SetAccessibleDescription(const QString &text);
    void SetItalic(bool italic);

    /// The tree widget item behind the node.
    QTreeWidgetItem *Item() const;

private:
    Nodes *m_owner;
    std::int32_t m_index;
};
