/*
 * Presents the compact entries as a flat list, converting a text from UTF-8 to a QString each time
 * a view asks for it.
 */
#include "window/shell/PartChoicesModel.h"

#include <QCoreApplication>
#include <utility>

PartChoicesModel::PartChoicesModel(QObject *parent) : QAbstractListModel(parent) {}

void PartChoicesModel::SetEntries(PartChoices entries)
{
    // The swap must lie between the two reset calls, so that views drop their old indexes and read
    // the row count anew.
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int PartChoicesModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children; only the invalid root index reports entries.
    return parent.isValid() ? 0 : static_cast<int>(m_entries.Count());
}

QVariant PartChoicesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != 0 || index.row() < 0 ||
        static_cast<std::size_t>(index.row()) >= m_entries.Count())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::AccessibleTextRole)
        return {};
    const std::string_view text = m_entries.Text(static_cast<std::size_t>(index.row()));
    const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (role != Qt::AccessibleTextRole)
        return shown;
    // A screen reader would say nothing for an entry without text.
    if (shown.trimmed().isEmpty())
        return QCoreApplication::translate("frmMain", "(empty)");
    // With no accessible text given, Qt falls back on the display text.
    return {};
}
