#pragma once

#include <QAbstractTableModel>

#include "reports/Report.h"

/// A report's rows for a view: display texts as the exports write them, except numbers, which
/// are in the user's locale as the details show them (NumberText::General: "2,5" in a German
/// locale; files keep '.'), the tree column indented by level; numbers under Qt::UserRole for
/// sorting by value, numbers right-aligned, the column names as headers.
class ReportTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    /// The role holding the value to sort by: a double for numbers, the text otherwise.
    static constexpr int SortRole = Qt::UserRole;

    explicit ReportTableModel(QObject *parent = nullptr);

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
    reports::Report m_shown;
};
