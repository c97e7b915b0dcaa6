#pragma once

#include <QAbstractItemModel>
#include <memory>
#include <unordered_set>
#include <vector>

#include "window/piecelist/NodeColumns.h"
#include "window/piecelist/NodeTable.h"

class ImageList;

/// The piece-list tree for a QTreeView: a model over a NodeTable, one column. A node's text
/// comes through the display role, its picture (from the image list) through the decoration
/// role, and for a part or operation that closes a loop or where loading stopped, its note
/// through the tool-tip role and an italic font through the font role. A model index carries
/// its node's index, so a click finds its node, and the node its object, in constant time.
///
/// The figures of NodeColumns come through the roles FigureRole + NodeColumns::Figure on any
/// index of a node, and each figure turned on (SetFigureShown) as a column of its own after the
/// first, with a heading; with none on the model has one column, as it had before.
class PieceListModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    /// The role of the first figure (NodeColumns::Quantity); the others follow in their order.
    static constexpr int FigureRole = Qt::UserRole + 1;

    /// A model of no nodes showing pictures from `images`, which must outlive it.
    explicit PieceListModel(const ImageList *images, QObject *parent = nullptr);
    ~PieceListModel() override;

    const NodeTable &Table() const { return *m_table; }
    NodeTable &Table() { return *m_table; }

    /// Shows `table` instead of the nodes shown so far, in one reset of the model, and gives
    /// back the table shown before (for its owner to let go once nothing refers to it).
    std::unique_ptr<NodeTable> Replace(std::unique_ptr<NodeTable> table);

    /// Adds a node to the shown table as the last child of `parent` (0: a new root), telling
    /// the views. Throws as NodeTable::Append.
    std::int32_t Append(std::int32_t parent, const QString &text);
    /// The same, showing the text of node `like` (see NodeTable::AppendWithTextOf).
    std::int32_t AppendWithTextOf(std::int32_t parent, std::int32_t like);
    /// Tells the views that the node's text, picture or note may have changed.
    void NodeChanged(std::int32_t index);

    /// The figure columns and their values (read check, operations: set by the window).
    NodeColumns &Columns() { return m_columns; }
    /// Shows or hides a figure's column, telling the views (the columns after it move).
    void SetFigureShown(NodeColumns::Figure figure, bool shown);
    /// Tells the views that the figures may read differently now (a load has ended).
    void FiguresChanged();
    /// Marks the nodes (the critical path): shown in a bold font, described to a screen reader
    /// as "on the critical path"; the nodes marked before are no longer. A new table (Replace)
    /// has none marked.
    void SetMarked(const std::vector<std::int32_t> &nodes);
    bool Marked(std::int32_t node) const { return m_marked.count(node) != 0; }

    /// The model index of a node (invalid for an unknown index), and back (0 for none).
    QModelIndex IndexOf(std::int32_t node) const;
    static std::int32_t NodeOf(const QModelIndex &index)
    {
        return index.isValid() ? static_cast<std::int32_t>(index.internalId()) : 0;
    }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    template <typename Add>
    std::int32_t Inserting(std::int32_t parent, Add &&add);

    const ImageList *m_images;
    std::unique_ptr<NodeTable> m_table;
    // Values are read when asked for and kept: asking changes what is kept, not what is shown.
    mutable NodeColumns m_columns;
    std::unordered_set<std::int32_t> m_marked;
};
