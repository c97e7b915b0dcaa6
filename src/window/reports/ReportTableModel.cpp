/*
 * Feeds a table view from one report held twice: as computed, in English, and as translated for
 * display. SetReport fills both copies inside one model reset, and the size, cell and header
 * queries then address them by the same indexes: texts and alignment come from the translated
 * copy, the change tint from the English one. This depends on the translation keeping the rows and
 * columns of its source in number and order.
 */
#include "window/reports/ReportTableModel.h"

#include "window/NumberText.h"
#include "window/reports/ReportTranslation.h"

ReportTableModel::ReportTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void ReportTableModel::SetReport(reports::Report report)
{
    beginResetModel();
    m_report = std::move(report);
    // Looked up in the English report, since the translated copy may name the column otherwise.
    // With -1, for a report not named "compare" or one without the column, data() tints nothing.
    m_changeColumn = m_report.name == "compare" ? m_report.ColumnIndex("Change") : -1;
    m_shown = ReportTranslation::Translated(m_report);
    endResetModel();
}

int ReportTableModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent gets 0, here and in columnCount.
    return parent.isValid() ? 0 : static_cast<int>(m_report.rows.size());
}

int ReportTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_report.columns.size());
}

QVariant ReportTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const reports::Row &row = m_shown.rows[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<std::size_t>(index.column());
    const reports::Cell &cell = row.cells[column];
    switch (role) {
        case Qt::DisplayRole: {
            const double *number = std::get_if<double>(&cell);
            QString text = number != nullptr ? NumberText::General(*number)
                                             : QString::fromStdString(reports::CellText(cell));
            // Two spaces per level: level 3 gets six, a level below 0 none. SortRole leaves the
            // indent out, so depth does not affect sorting.
            if (index.column() == m_shown.treeColumn) {
                text.prepend(QString(2 * std::max(row.level, 0), QLatin1Char(' ')));
            }
            return text;
        }
        case SortRole:
            // A double is handed out as a number, so that 9 sorts before 10; as texts "10" would
            // come first.
            if (const double *number = std::get_if<double>(&cell)) {
                return *number;
            }
            return QString::fromStdString(reports::CellText(cell));
        case Qt::BackgroundRole:
            if (m_changeColumn >= 0) {
                // By the report's own word: the row shown holds it translated.
                const reports::Row &english = m_report.rows[static_cast<std::size_t>(index.row())];
                const QColor tint = ChangeTint(
                    reports::CellText(english.cells[static_cast<std::size_t>(m_changeColumn)]));
                if (tint.isValid()) {
                    return tint;
                }
            }
            return {};
        case Qt::TextAlignmentRole:
            return m_shown.columns[column].numeric ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

QColor ReportTableModel::ChangeTint(const std::string &change)
{
    // A quarter of full strength: light enough under dark text on white, dark enough under
    // light text on a dark base.
    constexpr int kAlpha = 64;
    if (change == "added") {
        return QColor(0, 170, 0, kAlpha);
    }
    if (change == "removed") {
        return QColor(220, 0, 0, kAlpha);
    }
    if (change == "changed") {
        return QColor(230, 160, 0, kAlpha);
    }
    return {};
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columnCount()) {
        return QString::fromStdString(m_shown.columns[static_cast<std::size_t>(section)].name);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}
