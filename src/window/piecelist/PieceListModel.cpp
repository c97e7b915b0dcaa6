/*
 * Presents a NodeTable to Qt's views as a tree. A valid index carries its node's number as
 * internal id and 0 stands for the invisible root, so a call from a view turns its index into a
 * number and reads the table directly. Changes to rows, columns or the whole table run between
 * Qt's begin and end calls, while changed values are announced by dataChanged. The marks are kept
 * beside the table as node numbers, so they hold only for the table shown.
 */
#include "window/piecelist/PieceListModel.h"

#include <QFont>
#include <algorithm>
#include <array>
#include <utility>

#include "language/Language.h"
#include "model/TPart.h"
#include "model/TProc.h"
#include "window/piecelist/ImageList.h"

PieceListModel::PieceListModel(const ImageList *images, QObject *parent)
    : QAbstractItemModel(parent), m_images(images), m_table(std::make_unique<NodeTable>())
{
}

PieceListModel::~PieceListModel() = default;

std::unique_ptr<NodeTable> PieceListModel::Replace(std::unique_ptr<NodeTable> table)
{
    beginResetModel();
    std::swap(m_table, table);
    m_columns.Forget();
    // The marks are numbers from the old table and would name other nodes in the new one, so they
    // go before endResetModel lets the views read again.
    m_marked.clear();
    endResetModel();
    return table;
}

template <typename Add>
std::int32_t PieceListModel::Inserting(std::int32_t parent, Add &&add)
{
    // The new node becomes the last child, so its row is the number of children before the add:
    // under a parent with 3 children it is row 3. It has to be read before `add` raises that
    // count.
    const std::int32_t row = parent == 0 ? m_table->RootCount() : m_table->At(parent).childCount;
    beginInsertRows(IndexOf(parent), row, row);
    std::int32_t node = 0;
    try {
        node = add();
    } catch (...) {
        endInsertRows();
        throw;
    }
    endInsertRows();
    return node;
}

std::int32_t PieceListModel::Append(std::int32_t parent, const QString &text)
{
    return Inserting(parent, [&] { return m_table->Append(parent, text); });
}

std::int32_t PieceListModel::AppendWithTextOf(std::int32_t parent, std::int32_t like)
{
    return Inserting(parent, [&] { return m_table->AppendWithTextOf(parent, like); });
}

void PieceListModel::NodeChanged(std::int32_t node)
{
    const QModelIndex index = IndexOf(node);
    if (index.isValid())
        emit dataChanged(index, index);
}

void PieceListModel::SetFigureShown(NodeColumns::Figure figure, bool shown)
{
    // An unknown figure or one already in the wanted state changes nothing, so the views get no
    // column signal for it.
    if (figure < 0 || figure >= NodeColumns::FigureCount || m_columns.IsShown(figure) == shown)
        return;
    // The column is the figure's place among those shown, after the text column, which needs
    // Shown() in ascending order. With figures 0 and 3 shown, turning on 2 finds place 1 and so
    // column 2; turning off 3 also gives column 2. This is worked out before SetShown, because
    // `before` refers to the live list.
    const std::vector<NodeColumns::Figure> &before = m_columns.Shown();
    const int column =
        1 + int(std::lower_bound(before.begin(), before.end(), figure) - before.begin());
    if (shown) {
        beginInsertColumns(QModelIndex(), column, column);
        m_columns.SetShown(figure, true);
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), column, column);
        m_columns.SetShown(figure, false);
        endRemoveColumns();
    }
}

void PieceListModel::FiguresChanged()
{
    // Without a figure column or a root there is no cell at row 0, column 1, and so no valid range
    // to announce.
    if (m_columns.Shown().empty() || m_table->RootCount() == 0)
        return;
    emit dataChanged(index(0, 1), index(m_table->RootCount() - 1, columnCount() - 1));
}

QModelIndex PieceListModel::IndexOf(std::int32_t node) const
{
    // Node 0 gives the invalid index, which Qt reads as the root; Inserting relies on this when it
    // adds a new root.
    if (node < 1 || node > m_table->Count())
        return {};
    return createIndex(m_table->Row(node), 0, quintptr(node));
}

QModelIndex PieceListModel::index(int row, int column, const QModelIndex &parent) const
{
    // Only column 0 has children, here and in rowCount, so a parent index in a figure column leads
    // nowhere.
    if (column < 0 || column >= columnCount() || parent.column() > 0)
        return {};
    const std::int32_t child = m_table->Child(NodeOf(parent), row);
    // The cells of one row all carry the same node number and differ only in column, which is why
    // NodeOf works from any of them.
    return child == 0 ? QModelIndex() : createIndex(row, column, quintptr(child));
}

QModelIndex PieceListModel::parent(const QModelIndex &child) const
{
    const NodeTable::Entry *entry = m_table->Find(NodeOf(child));
    if (entry == nullptr)
        return {};
    // The parent's index is in column 0 whatever column the child is in, to agree with index(),
    // which accepts no other parent column.
    return entry->parent == 0
               ? QModelIndex()
               : createIndex(m_table->Row(entry->parent), 0, quintptr(entry->parent));
}

int PieceListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    const std::int32_t node = NodeOf(parent);
    if (node == 0)
        return m_table->RootCount();
    const NodeTable::Entry *entry = m_table->Find(node);
    return entry != nullptr ? entry->childCount : 0;
}

int PieceListModel::columnCount(const QModelIndex &) const
{
    return 1 + int(m_columns.Shown().size());
}

bool PieceListModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

namespace {
const std::string &NoteOf(const NodeTable::Entry &entry)
{
    // The result is a reference, so the empty note must outlive the call.
    static const std::string none;
    if (const TPart *part = NodeTable::Part(entry))
        return part->LoopNote();
    if (const TProc *proc = NodeTable::Proc(entry))
        return proc->LoopNote();
    return none;
}
}  // namespace

QVariant PieceListModel::data(const QModelIndex &index, int role) const
{
    const std::int32_t node = NodeOf(index);
    if (node < 1 || node > m_table->Count())
        return {};
    const NodeTable::Entry &entry = m_table->At(node);
    // Tested before the column, so a figure can be read from any cell of the row, whether or not
    // its own column is shown.
    if (role >= FigureRole && role < FigureRole + NodeColumns::FigureCount)
        return m_columns.Value(*m_table, node, NodeColumns::Figure(role - FigureRole));
    if (index.column() > 0) {
        const std::vector<NodeColumns::Figure> &shown = m_columns.Shown();
        // Column 1 shows the first entry of `shown`, so with 2 figures shown columns 1 and 2 are
        // valid and 3 gives nothing.
        if (std::size_t(index.column()) > shown.size())
            return {};
        const NodeColumns::Figure figure = shown[std::size_t(index.column() - 1)];
        switch (role) {
            case Qt::DisplayRole:
                return NodeColumns::Text(m_columns.Value(*m_table, node, figure));
            case Qt::TextAlignmentRole:
                return figure == NodeColumns::Kind ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
            default:
                return {};
        }
    }
    switch (role) {
        case Qt::DisplayRole:
            return m_table->Text(entry);
        case Qt::DecorationRole:
            // Picture numbers start at 1; 0 or a number past the list shows no picture.
            if (entry.image > 0 && entry.image <= m_images->Count())
                return m_images->Image(entry.image);
            return {};
        case Qt::ToolTipRole: {
            const std::string &note = NoteOf(entry);
            return note.empty() ? QVariant() : QVariant(Language::Text("Messages", note));
        }
        case Qt::AccessibleDescriptionRole: {
            // What a screen reader says besides the text: the kind, by the node's picture, and
            // the note on a loop or on where loading stopped.
            static constexpr std::array<const char *, 3> Kinds = {
                QT_TRANSLATE_NOOP("PieceListModel", "manufactured part"),
                QT_TRANSLATE_NOOP("PieceListModel", "purchased part"),
                QT_TRANSLATE_NOOP("PieceListModel", "operation")};
            // Pictures 1 to 3 pick entries 0 to 2 of Kinds, and any other picture adds no kind. A
            // marked node with picture 2 and no note reads "purchased part. On the critical path",
            // before translation.
            QString text = entry.image >= 1 && entry.image <= 3
                               ? tr(Kinds[std::size_t(entry.image - 1)])
                               : QString();
            const std::string &note = NoteOf(entry);
            if (!note.empty())
                text += QStringLiteral(". ") + Language::Text("Messages", note);
            if (Marked(node))
                text += QStringLiteral(". ") + tr("On the critical path");
            return text;
        }
        case Qt::FontRole: {
            const bool marked = Marked(node);
            // With no font returned the view keeps its own; a font is made only for a node with a
            // note (italic), a mark (bold) or both.
            if (NoteOf(entry).empty() && !marked)
                return {};
            QFont font;
            font.setItalic(!NoteOf(entry).empty());
            font.setBold(marked);
            return font;
        }
        default:
            return {};
    }
}

QVariant PieceListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return QAbstractItemModel::headerData(section, orientation, role);
    if (section == 0)
        return tr("Part");
    // Section 0 is the text column, so section 1 takes the first figure shown.
    return NodeColumns::Heading(m_columns.Shown()[std::size_t(section - 1)]);
}

void PieceListModel::SetMarked(const std::vector<std::int32_t> &nodes)
{
    std::unordered_set<std::int32_t> before;
    // The old marks move into `before` and leave m_marked empty for the new ones; numbers unknown
    // to the table are dropped.
    std::swap(before, m_marked);
    for (const std::int32_t node : nodes) {
        if (m_table->Find(node) != nullptr)
            m_marked.insert(node);
    }
    // Now the union of old and new marks, so nodes that lose the mark are redrawn as well as those
    // that gain it: going from 2, 5 to 5, 9 announces 2, 5 and 9, each once.
    before.insert(m_marked.begin(), m_marked.end());
    for (const std::int32_t node : before) {
        const QModelIndex index = IndexOf(node);
        if (index.isValid())
            emit dataChanged(index, index, {Qt::FontRole, Qt::AccessibleDescriptionRole});
    }
}

Qt::ItemFlags PieceListModel::flags(const QModelIndex &index) const
{
    // Worked out afresh on each call, so a leaf that gains a child stops reporting that it never
    // has any.
    const NodeTable::Entry *entry = m_table->Find(NodeOf(index));
    if (entry == nullptr)
        return Qt::NoItemFlags;
    // A leaf says so: the view then looks up no open state for it when it lays the tree out.
    if (entry->childCount == 0)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
