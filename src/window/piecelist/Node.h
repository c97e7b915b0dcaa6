#pragma once

#include <QModelIndex>
#include <QString>
#include <cstdint>

class BomItem;
class Nodes;
class TPart;
class TProc;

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
    /// Opens or closes the node. While a tree is built apart (Nodes::BeginUpdate) the request
    /// is kept and carried out when the update ends.
    void SetExpanded(bool expanded);

    /// Names the part or operation the node shows (not owned: its holder keeps it alive while
    /// the node exists). Its loop note becomes the node's tool tip, in italics.
    void SetObject(const BomItem &item);
    /// The part or the operation the node shows, in constant time; nullptr when it shows none
    /// of that kind.
    const TPart *Part() const;
    const TProc *Proc() const;

    /// What the view shows of the node: its tool tip, and whether in italics.
    QString ToolTip() const;
    bool Italic() const;

    /// The node's index in the view's model; invalid while the node is built apart.
    QModelIndex ModelIndex() const;

private:
    Nodes *m_owner;
    std::int32_t m_index;
};
