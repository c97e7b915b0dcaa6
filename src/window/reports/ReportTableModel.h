#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <string>

#include "reports/Report.h"

/// A report's rows for a view: display texts as the exports write them, except numbers, which
/// are in the user's locale as the details show them (NumberText::General: "2,5" in a German
/// locale; files keep '.'), the tree column indented by level; numbers under Qt::UserRole for
/// sorting by value, numbers right-aligned, the column names as headers. A comparison's rows
/// (a column "Change") are tinted by their change, added green, removed red, changed amber:
/// translucent tints over the palette's own base, so that text keeps its contrast on a light and
/// on a dark palette, and the change is told by the Change column's text too.
class ReportTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    /// The role holding the value to sort by: a double for numbers, the text otherwise.
    static constexpr int SortRole = Qt::UserRole;

    explicit ReportTableModel(QObject *parent = nullptr);

    /// The tint of a row whose Change is `change` ("added", "removed", "changed"); no colour
    /// (invalid) for any other text.
    static QColor ChangeTint(const std::string &change);

    /// Shows `report` instead of what was shown, in the program's language
    /// (ReportTranslation).
    void SetReport(reports::Report report);
    /// The report as computed, in English: what CSV and JSON write.
    const reports::Report &Report() const { return m_report; }
    /// The report as the view shows it, translated.
    const reports::Report &Shown() const { return m_shown; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    reports::Report m_report;
    int m_changeColumn = -1;
    reports::Report m_shown;
};
