#include "window/piecelist/Nodes.h"

#include <QElapsedTimer>
#include <QTreeView>
#include <algorithm>
#include <utility>
#include <vector>

#include "window/piecelist/ImageList.h"
#include "window/piecelist/NodeTable.h"
#include "window/piecelist/PieceListModel.h"
#include "window/piecelist/ViewRows.h"

namespace {

bool Opens(const NodeTable::Entry &entry)
{
    return (entry.flags & NodeTable::ExpandWanted) != 0 && entry.childCount > 0 &&
           entry.depth <= Nodes::MaxExpandedDepth;
}

/// The open nodes to open apart, ascending, so that the view lays out no piece of the open
/// tree much larger than PieceRows rows and each piece costs about its own rows. The view lays
/// out an opened node's children (and, as it goes, those of every open node below that is not
/// opened apart) right after the node, moving every row that follows; so the pieces are opened
/// in the order of the rows, and every row that follows a piece when it opens must be a closed
/// one. A piece is filled in the order of its rows until it holds more than PieceRows rows; from
/// then on, each open node whose children would fall into it opens a piece of its own, and the
/// rows left after it in the full piece are closed ones. A node with more children than
/// PieceRows makes a larger piece: a node's own rows are not split. `shownRows` is set to the
/// rows of the tree once every piece is open (0 when there are no pieces).
std::vector<std::int32_t> PiecesOf(const NodeTable &table, std::int64_t &shownRows)
{
    std::vector<std::int32_t> pieces;
    shownRows = 0;
    const std::int32_t count = table.Count();
    if (count <= Nodes::PieceRows)
        return pieces;
    shownRows = table.RootCount();
    // Per node, the piece that lays out its children (0 the first piece, k the one the k-th
    // node of `pieces` opens), or -1 when they are not shown; per piece, its rows so far, or -1
    // once it is full.
    std::vector<std::int32_t> childrenIn(std::size_t(count) + 1, -1);
    std::vector<std::int32_t> rows{table.RootCount()};
    // Nodes are numbered in the order of the rows, each after its parent.
    for (std::int32_t node = 1; node <= count; ++node) {
        const NodeTable::Entry &entry = *table.Find(node);
        std::int32_t piece = entry.parent == 0 ? 0 : childrenIn[std::size_t(entry.parent)];
        if (piece < 0 || !Opens(entry))
            continue;  // not shown, or shows no children
        if (rows[std::size_t(piece)] < 0) {
            pieces.push_back(node);
            piece = static_cast<std::int32_t>(pieces.size());
            rows.push_back(0);
        }
        childrenIn[std::size_t(node)] = piece;
        shownRows += entry.childCount;
        std::int32_t &pieceRows = rows[std::size_t(piece)];
        pieceRows =
            entry.childCount > Nodes::PieceRows - pieceRows ? -1 : pieceRows + entry.childCount;
    }
    return pieces;
}

}  // namespace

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
    if (m_building) {
        m_building = std::make_unique<NodeTable>();
        m_buildingPieces.clear();
        m_buildingRows = 0;
        m_buildingCount = 0;
    } else {
        m_model->Replace(std::make_unique<NodeTable>());
        m_pieces.clear();
        m_nextPiece = 0;
    }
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

void Nodes::ExpandToLevel(int levels)
{
    if (m_building)
        return;
    m_pieces.clear();
    m_nextPiece = 0;
    NodeTable &table = m_model->Table();
    const int deepest = std::min(levels, MaxExpandedDepth + 1);
    // Breadth first: the nodes to open, each level after the one above.
    std::vector<std::int32_t> order;
    for (std::int32_t row = 0; row < table.RootCount(); ++row)
        order.push_back(table.Child(0, row));
    std::size_t opening = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        NodeTable::Entry &entry = table.At(order[i]);
        const bool opens = entry.childCount > 0 && int(entry.depth) < deepest;
        if (!opens) {
            entry.flags &= std::uint8_t(~NodeTable::ExpandWanted);
            continue;
        }
        entry.flags |= NodeTable::ExpandWanted;
        order[opening++] = order[i];
        if (int(entry.depth) + 1 < deepest) {
            for (std::int32_t row = 0; row < entry.childCount; ++row)
                order.push_back(table.Child(order[opening - 1], row));
        }
    }
    order.resize(opening);
    m_tree->collapseAll();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        m_tree->setExpanded(m_model->IndexOf(*it), true);
}

std::int32_t Nodes::IndexOf(const QModelIndex &index) const
{
    if (index.model() != m_model)
        return 0;
    const std::int32_t node = PieceListModel::NodeOf(index);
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
        for (std::size_t i = 0; i < order.size(); ++i) {
            const NodeTable::Entry &entry = table.At(order[i]);
            if ((entry.flags & NodeTable::ExpandWanted) == 0 || entry.depth > MaxExpandedDepth)
                continue;
            for (std::int32_t row = 0; row < entry.childCount; ++row)
                order.push_back(table.Child(order[i], row));
        }
        // The nodes one level below the deepest that opens are in the order too, asked to open
        // by the load: they stay closed.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            if (Opens(table.At(*it)))
                m_tree->setExpanded(m_model->IndexOf(*it), true);
        }
    }
}

void Nodes::BeginUpdate()
{
    if (m_updateDepth++ == 0)
        m_building = std::make_unique<NodeTable>();
}

void Nodes::FinishBuilding()
{
    if (m_building) {
        m_building->EndAdding();
        m_buildingPieces = PiecesOf(*m_building, m_buildingRows);
        m_buildingCount = m_building->Count();
    }
}

void Nodes::EndUpdate(Opening opening)
{
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    std::unique_ptr<NodeTable> table = std::move(m_building);
    table->EndAdding();
    // Found beside the window for this table when it was finished there (nodes added since
    // only add to the last piece's rows).
    std::vector<std::int32_t> pieces = std::exchange(m_buildingPieces, {});
    // Each node added since may add a row.
    std::int64_t shownRows = m_buildingRows + (table->Count() - m_buildingCount);
    m_buildingRows = 0;
    m_buildingCount = 0;
    if (opening == Opening::AtOnce)
        pieces.clear();
    else if (pieces.empty())
        pieces = PiecesOf(*table, shownRows);
    // The old nodes go after the view has let go of them.
    std::unique_ptr<NodeTable> old = m_model->Replace(std::move(table));
    // A tree shown in pieces is large: its rows are laid out in many steps, each of which would
    // grow the view's list of rows.
    if (!pieces.empty())
        ViewRows::Reserve(m_tree, static_cast<qsizetype>(shownRows));
    ApplyExpansion(pieces);
    m_pieces = std::move(pieces);
    m_nextPiece = 0;
}

bool Nodes::OpenNextPieces(int budgetMs)
{
    if (m_nextPiece >= m_pieces.size()) {
        m_pieces.clear();
        m_nextPiece = 0;
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    // The first piece is laid out before the next opens (a node opened while the view's
    // layout is due is only recorded, and would be laid out with all the rest in one pass).
    // An animation would draw the tree for every piece.
    m_tree->visualRect(m_model->IndexOf(m_pieces[m_nextPiece]));
    const bool animated = m_tree->isAnimated();
    m_tree->setAnimated(false);
    do {
        const std::int32_t node = m_pieces[m_nextPiece++];
        if (Opens(m_model->Table().At(node)))  // as still asked
            m_tree->expand(m_model->IndexOf(node));
    } while (m_nextPiece < m_pieces.size() && clock.elapsed() < budgetMs);
    m_tree->setAnimated(animated);
    if (m_nextPiece < m_pieces.size())
        return true;
    m_pieces.clear();
    m_nextPiece = 0;
    return false;
}

void Nodes::CancelUpdate()
{
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    m_building.reset();
    m_buildingPieces.clear();
    m_buildingRows = 0;
    m_buildingCount = 0;
}

void Nodes::ApplyExpansion(const std::vector<std::int32_t> &later)
{
    // Right after the model was reset the view only records what is to be open and lays the
    // tree out once, when it is next painted.
    const NodeTable &table = m_model->Table();
    auto next = later.begin();
    for (std::int32_t node = 1; node <= table.Count(); ++node) {
        if (next != later.end() && *next == node) {
            ++next;
            continue;
        }
        if (Opens(table.At(node)))
            m_tree->setExpanded(m_model->IndexOf(node), true);
    }
}
