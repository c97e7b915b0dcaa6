#include "window/piecelist/PieceListModel.h"

#include <QFont>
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
    endResetModel();
    return table;
}

template <typename Add>
std::int32_t PieceListModel::Inserting(std::int32_t parent, Add &&add)
{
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

QModelIndex PieceListModel::IndexOf(std::int32_t node) const
{
    if (node < 1 || node > m_table->Count())
        return {};
    return createIndex(m_table->Row(node), 0, quintptr(node));
}

QModelIndex PieceListModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0)
        return {};
    const std::int32_t child = m_table->Child(NodeOf(parent), row);
    return child == 0 ? QModelIndex() : createIndex(row, 0, quintptr(child));
}

QModelIndex PieceListModel::parent(const QModelIndex &child) const
{
    const NodeTable::Entry *entry = m_table->Find(NodeOf(child));
    if (entry == nullptr)
        return {};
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
    return 1;
}

bool PieceListModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

namespace {
const std::string &NoteOf(const NodeTable::Entry &entry)
{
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
    switch (role) {
        case Qt::DisplayRole:
            return m_table->Text(entry);
        case Qt::DecorationRole:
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
            QString text = entry.image >= 1 && entry.image <= 3
                               ? tr(Kinds[std::size_t(entry.image - 1)])
                               : QString();
            const std::string &note = NoteOf(entry);
            if (!note.empty())
                text += QStringLiteral(". ") + Language::Text("Messages", note);
            return text;
        }
        case Qt::FontRole: {
            if (NoteOf(entry).empty())
                return {};
            QFont font;
            font.setItalic(true);
            return font;
        }
        default:
            return {};
    }
}

Qt::ItemFlags PieceListModel::flags(const QModelIndex &index) const
{
    const NodeTable::Entry *entry = m_table->Find(NodeOf(index));
    if (entry == nullptr)
        return Qt::NoItemFlags;
    // A leaf says so: the view then looks up no open state for it when it lays the tree out.
    if (entry->childCount == 0)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
