#pragma once

#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

class ReportTableModel;

/// The report window's view of its table: sorted by value when a header is clicked (the
/// report's own order until then) and filtered by what the user set, all filters together:
///
///   - a text: rows whose ID or Description contains it, ignoring case (a report with neither
///     column, such as the routing's, by its first column);
///   - a kind: rows whose Kind is that text (a report without a Kind column ignores it);
///   - shortage only: rows whose Shortage is above 0 (a report without a Shortage column
///     ignores it).
///
/// With no filter set every row is shown, as the report has them.
class ReportFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ReportFilter(ReportTableModel *source, QObject *parent = nullptr);

    void SetText(const QString &text);
    /// The kind to show; the empty text for every kind.
    void SetKind(const QString &kind);
    void SetShortageOnly(bool shortageOnly);
    /// A comparison's "Changes only": rows whose Change is not empty (a report without a Change
    /// column ignores it). Not counted as a filter set (Active, Description): it is how the
    /// comparison is read.
    void SetChangesOnly(bool changesOnly);
    const QString &Text() const { return m_text; }
    const QString &Kind() const { return m_kind; }
    bool ShortageOnly() const { return m_shortageOnly; }

    /// Whether the shown report has a Kind column, and its kinds in the order they first occur.
    bool HasKinds() const;
    QStringList Kinds() const;
    /// Whether the shown report has a Shortage column.
    bool HasShortage() const;

    /// True when a filter that applies to the shown report is set.
    bool Active() const;
    /// The filters set that apply, for a title: `text "bolt", kind purchased, shortage only`;
    /// empty when none is. In English (what CSV and JSON titles carry), or `translated` into the
    /// language shown.
    QString Description(bool translated = false) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int Column(const char *name) const;
    /// Applies changed filters to the view (the rows shown are chosen again).
    void Changed();

    ReportTableModel *m_source;
    QString m_text;
    QString m_kind;
    bool m_shortageOnly = false;
    bool m_changesOnly = false;
};
