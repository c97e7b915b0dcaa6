/*
 * Decides which rows of the report table get through, from a text, a kind and two switches that
 * must all agree. Each setter stores its value and, only if it differs, has the proxy choose the
 * rows again through filterAcceptsRow. Columns are found by name in the report the source holds at
 * that moment, so a kind or switch stays set but has no effect while a report lacks its column.
 * Description and Active are worked out from the same settings.
 */
#include "window/reports/ReportFilter.h"

#include "language/Language.h"
#include "window/reports/ReportTableModel.h"

ReportFilter::ReportFilter(ReportTableModel *source, QObject *parent)
    : QSortFilterProxyModel(parent), m_source(source)
{
    setSourceModel(source);
    setSortRole(ReportTableModel::SortRole);
}

void ReportFilter::SetText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Changed();
}

void ReportFilter::SetKind(const QString &kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    Changed();
}

void ReportFilter::SetShortageOnly(bool shortageOnly)
{
    if (shortageOnly == m_shortageOnly)
        return;
    m_shortageOnly = shortageOnly;
    Changed();
}

void ReportFilter::SetChangesOnly(bool changesOnly)
{
    if (changesOnly == m_changesOnly)
        return;
    m_changesOnly = changesOnly;
    Changed();
}

void ReportFilter::Changed()
{
    invalidateFilter();
}

int ReportFilter::Column(const char *name) const
{
    return m_source->Report().ColumnIndex(name);
}

bool ReportFilter::HasKinds() const
{
    return Column("Kind") >= 0;
}

QStringList ReportFilter::Kinds() const
{
    QStringList kinds;
    const int column = Column("Kind");
    if (column < 0)
        return kinds;
    for (const reports::Row &row : m_source->Report().rows) {
        const QString kind =
            QString::fromStdString(reports::CellText(row.cells[std::size_t(column)]));
        // Blank kinds are left out: SetKind takes the empty text as every kind, so an empty entry
        // could not select them.
        if (!kind.isEmpty() && !kinds.contains(kind))
            kinds.append(kind);
    }
    return kinds;
}

bool ReportFilter::HasShortage() const
{
    return Column("Shortage") >= 0;
}

bool ReportFilter::Active() const
{
    // Taken from the description so that the two cannot disagree: a kind left set on a report
    // without a Kind column is neither named nor counted.
    return !Description().isEmpty();
}

QString ReportFilter::Description(bool translated) const
{
    QStringList parts;
    if (!m_text.trimmed().isEmpty())
        parts.append(translated ? tr("text \"%1\"").arg(m_text.trimmed())
                                : QStringLiteral("text \"") + m_text.trimmed() + QLatin1Char('"'));
    if (!m_kind.isEmpty() && HasKinds())
        parts.append(translated ? tr("kind %1").arg(Language::Text("Reports", m_kind.toStdString()))
                                : QStringLiteral("kind ") + m_kind);
    if (m_shortageOnly && HasShortage())
        parts.append(translated ? tr("shortage only") : QStringLiteral("shortage only"));
    return parts.join(QStringLiteral(", "));
}

bool ReportFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const reports::Report &report = m_source->Report();
    if (sourceRow < 0 || std::size_t(sourceRow) >= report.rows.size())
        return false;
    const reports::Row &row = report.rows[std::size_t(sourceRow)];
    auto text = [&row](int column) {
        return QString::fromStdString(reports::CellText(row.cells[std::size_t(column)]));
    };
    const QString wanted = m_text.trimmed();
    if (!wanted.isEmpty()) {
        std::vector<int> columns;
        for (const char *name : {"ID", "Description"})
            if (const int column = Column(name); column >= 0)
                columns.push_back(column);
        // The first column stands in only when both are missing; a report with just one of them is
        // searched in that one.
        if (columns.empty() && !report.columns.empty())
            columns.push_back(0);
        bool found = false;
        for (int column : columns)
            found = found || text(column).contains(wanted, Qt::CaseInsensitive);
        if (!found)
            return false;
    }
    // A kind must match whole and in the same case, unlike the text above.
    if (const int column = Column("Kind");
        column >= 0 && !m_kind.isEmpty() && text(column) != m_kind)
        return false;
    if (const int column = Column("Change"); column >= 0 && m_changesOnly && text(column).isEmpty())
        return false;
    if (const int column = Column("Shortage"); column >= 0 && m_shortageOnly) {
        // A cell that holds no number is hidden, and so is a NaN, because the test asks for "not
        // above 0" rather than "0 or less".
        const double *shortage = std::get_if<double>(&row.cells[std::size_t(column)]);
        if (shortage == nullptr || !(*shortage > 0))
            return false;
    }
    return true;
}
