/*
 * Prints a report as landscape pages of a table, its notes after the rows, and a chart with bars
 * on one more page. Lines puts rows and notes into one list, Pages cuts that list into ranges, and
 * Print draws each range under a repeated title and header. PageCount and Print both rely on
 * Pages, so they break the table alike. Font size and column widths are settled over the whole
 * report before anything is drawn, so that the columns stand at the same place on each page.
 */
#include "window/reports/ReportPrinter.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <numeric>
#include <string>

#include "reports/ReportChart.h"
#include "window/charts/BarChartPainter.h"

namespace {

/// The chart printed on a page of its own after the table: a report's chart with bars.
std::optional<reports::ReportChart> PrintedChart(const reports::Report &report)
{
    std::optional<reports::ReportChart> chart = reports::ChartOf(report);
    if (chart && chart->bars.empty()) {
        chart.reset();
    }
    return chart;
}

/// A printed line: the cells of a row, or a note across the page.
struct Line
{
    const reports::Row *row = nullptr;
    QString note;
};

// Rows come first and in report order, so an index below the row count is a row; Pages counts on
// that. The lines point into `report.rows`, so the report must outlive them unchanged.
std::vector<Line> Lines(const reports::Report &report)
{
    std::vector<Line> lines;
    for (const reports::Row &row : report.rows) {
        lines.push_back({&row, {}});
    }
    if (!report.notes.empty()) {
        lines.push_back({nullptr, QString()});
        for (const std::string &note : report.notes) {
            lines.push_back({nullptr, QString::fromStdString(note)});
        }
    }
    return lines;
}

QString CellFor(const reports::Report &report, const reports::Row &row, std::size_t column)
{
    QString text = column < row.cells.size()
                       ? QString::fromStdString(reports::CellText(row.cells[column]))
                       : QString();
    // Two spaces a level, so level 3 gives six; a negative level counts as 0. ColumnWidths
    // measures this same text, so the indent is part of the column's need.
    if (static_cast<int>(column) == report.treeColumn) {
        text.prepend(QString(2 * std::max(row.level, 0), QLatin1Char(' ')));
    }
    return text;
}

/// The widths of the columns on a page `width` wide: each gets its heading (in `bold`) and
/// `gap`; the room left goes first to the columns that need least to show their longest text
/// whole, so that short columns are never cut for a long one; room beyond every need is
/// shared in proportion. Empty when the headings alone do not fit.
std::vector<double> ColumnWidths(const reports::Report &report, const QFontMetricsF &metrics,
                                 const QFontMetricsF &bold, double gap, double width)
{
    const std::size_t columns = report.columns.size();
    std::vector<double> heading(columns);
    std::vector<double> need(columns);
    for (std::size_t c = 0; c < columns; ++c) {
        heading[c] = bold.horizontalAdvance(QString::fromStdString(report.columns[c].name)) + gap;
        double longest = 0;
        for (const reports::Row &row : report.rows) {
            // Beyond 200 characters a text is elided anyway.
            longest =
                std::max(longest, metrics.horizontalAdvance(CellFor(report, row, c).left(200)));
        }
        need[c] = std::max(heading[c], longest + gap);
    }
    const double headings = std::accumulate(heading.begin(), heading.end(), 0.0);
    if (headings > width) {
        return {};
    }
    const double needed = std::accumulate(need.begin(), need.end(), 0.0);
    std::vector<double> widths(columns);
    if (needed <= width) {
        for (std::size_t c = 0; c < columns; ++c) {
            // Everything fits, so the columns are stretched to fill the page: needs of 60 and 40
            // on a width of 200 become 120 and 80.
            widths[c] = need[c] * width / needed;
        }
        return widths;
    }
    std::vector<std::size_t> order(columns);
    std::iota(order.begin(), order.end(), 0);
    // Sorted by what each column lacks beyond its heading, so that one content with less than an
    // equal share leaves the rest to those after it.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return need[a] - heading[a] < need[b] - heading[b];
    });
    double room = width - headings;
    for (std::size_t i = 0; i < columns; ++i) {
        const std::size_t c = order[i];
        // On a width of 300 with three headings of 50 and needs of 60, 100 and 400, the room is
        // 150. The first column is offered 50 and takes 10, the second is offered 70 and takes 50,
        // the last gets the remaining 90: widths of 60, 100 and 140, together 300.
        const double share = room / static_cast<double>(columns - i);
        const double extra = std::min(need[c] - heading[c], share);
        widths[c] = heading[c] + extra;
        room -= extra;
    }
    return widths;
}

}  // namespace

// Returns half-open ranges of indexes into Lines. An empty report without notes still gives one
// page, (0, 0), which carries the title and header.
std::vector<std::pair<std::size_t, std::size_t>> ReportPrinter::Pages(const reports::Report &report)
{
    const std::size_t rows = report.rows.size();
    const std::size_t lines = Lines(report).size();
    const auto perPage = static_cast<std::size_t>(LinesPerPage);
    std::vector<std::pair<std::size_t, std::size_t>> pages;
    std::size_t first = 0;
    while (first < lines || pages.empty()) {
        // If 40 rows fill a page of 40 and two notes follow, the blank line is index 40; the next
        // page starts at 41 with the first note.
        if (first == rows && first > 0 && first < lines) {
            ++first;  // the blank line before the notes does not open a page
        }
        std::size_t last = std::min(lines, first + perPage);
        // The report's last row alone on the next page: this page gives it a companion.
        if (last < rows && rows - last == 1 && last - first >= 2) {
            // With 40 lines a page and 41 rows, the ranges become 0 to 39 and 39 to 41. Asking for
            // at least two lines keeps this page from ending up empty, which would stop `first`
            // from advancing and never end the loop.
            --last;
        }
        pages.emplace_back(first, last);
        first = last;
    }
    return pages;
}

int ReportPrinter::PageCount(const reports::Report &report)
{
    // Counts the chart the report itself gives, as the first Print overload draws it; a chart
    // handed to the second is counted there.
    return static_cast<int>(Pages(report).size()) + (PrintedChart(report) ? 1 : 0);
}

bool ReportPrinter::Print(const reports::Report &report, QPagedPaintDevice &device)
{
    return Print(report, device, reports::ChartOf(report));
}

bool ReportPrinter::Print(const reports::Report &report, QPagedPaintDevice &device,
                          std::optional<reports::ReportChart> chart)
{
    if (chart && chart->bars.empty()) {
        chart.reset();
    }
    // Set before painting begins, so that the viewport measured below is that of the turned page.
    device.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    const QRectF page = QRectF(QPointF(0, 0), QSizeF(painter.viewport().size()));
    // Title, units, header, the lines, a blank and the page number.
    const double lineHeight = page.height() / (LinesPerPage + 5);
    QFont font = painter.font();
    QFont bold = font;
    bold.setBold(true);
    // The font as large as the line allows, smaller only where the headings need it.
    const std::size_t columns = report.columns.size();
    std::vector<double> widths;
    double gap = 0;
    // `gap` is 0 only before the first pass, which makes the loop run once even for a report
    // without columns. ColumnWidths returns an empty list while the headings are too wide, so the
    // size shrinks by a tenth a pass until they fit or the font is down to one pixel.
    for (double size = lineHeight * 0.62; widths.size() < columns || gap == 0; size *= 0.9) {
        font.setPixelSize(std::max(1, static_cast<int>(size)));
        bold.setPixelSize(font.pixelSize());
        gap = font.pixelSize();  // one em between columns
        widths = ColumnWidths(report, QFontMetricsF(font, &device), QFontMetricsF(bold, &device),
                              gap, page.width());
        if (font.pixelSize() == 1) {
            break;
        }
    }
    // Changes something only when the headings did not fit even at one pixel: the columns then
    // share the page equally and texts too long are elided.
    widths.resize(columns, columns > 0 ? page.width() / static_cast<double>(columns) : 0);
    std::vector<double> left(columns + 1, 0);
    for (std::size_t c = 0; c < columns; ++c) {
        left[c + 1] = left[c] + widths[c];
    }

    const std::vector<Line> lines = Lines(report);
    const auto pages = Pages(report);
    const int pageCount = static_cast<int>(pages.size()) + (chart ? 1 : 0);
    const QFontMetricsF metrics(font, &device);
    const QFontMetricsF boldMetrics(bold, &device);
    auto cell = [&](double top, std::size_t c, const QString &text, bool numeric,
                    const QFontMetricsF &with) {
        // Half of the gap that ColumnWidths added lies on either side of the text, so neighbouring
        // texts stay a whole gap apart.
        const QRectF box(left[c] + gap / 2, top, left[c + 1] - left[c] - gap, lineHeight);
        const QString shown = with.elidedText(text, Qt::ElideRight, box.width());
        painter.drawText(box, (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, shown);
    };
    for (std::size_t pageIndex = 0; pageIndex < pages.size(); ++pageIndex) {
        if (pageIndex > 0) {
            device.newPage();
        }
        double top = 0;
        painter.setFont(bold);
        painter.drawText(QRectF(0, top, page.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         boldMetrics.elidedText(QString::fromStdString(report.title),
                                                Qt::ElideRight, page.width()));
        painter.setFont(font);
        top += lineHeight;
        if (!report.part.empty()) {
            painter.drawText(QRectF(0, top, page.width(), lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             QCoreApplication::translate("ReportPrinter", "Units: ") +
                                 QString::fromStdString(reports::CellText(report.units)));
        }
        // The units line keeps its height when there is no part, so the table starts at the same
        // place and the page still holds its count of lines.
        top += lineHeight;
        painter.setFont(bold);
        for (std::size_t c = 0; c < columns; ++c) {
            cell(top, c, QString::fromStdString(report.columns[c].name), report.columns[c].numeric,
                 boldMetrics);
        }
        painter.setFont(font);
        top += lineHeight;
        painter.drawLine(QPointF(0, top), QPointF(page.width(), top));
        for (std::size_t i = pages[pageIndex].first; i < pages[pageIndex].second; ++i) {
            const Line &line = lines[i];
            if (line.row != nullptr) {
                for (std::size_t c = 0; c < columns; ++c) {
                    cell(top, c, CellFor(report, *line.row, c), report.columns[c].numeric, metrics);
                }
            } else {
                painter.drawText(QRectF(0, top, page.width(), lineHeight),
                                 Qt::AlignLeft | Qt::AlignVCenter,
                                 metrics.elidedText(line.note, Qt::ElideRight, page.width()));
            }
            top += lineHeight;
        }
        painter.drawText(QRectF(0, page.height() - lineHeight, page.width(), lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QCoreApplication::translate("ReportPrinter", "Page %1 of %2")
                             .arg(pageIndex + 1)
                             .arg(pageCount));
    }
    if (chart) {
        device.newPage();
        // The chart as large as the page takes it, in its own proportions.
        const QSizeF preferred = BarChartPainter::PreferredSize(*chart);
        const QRectF room(0, 0, page.width(), page.height() - lineHeight);
        const QSizeF size = preferred.scaled(room.size(), Qt::KeepAspectRatio);
        BarChartPainter::Paint(
            *chart, painter, QRectF(QPointF(0, 0), size), BarChartPainter::Colours(),
            [](double value) { return QString::fromStdString(reports::CellText(value)); });
        // Set again so that the page number does not depend on the font and pen left behind by
        // painting the chart.
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, page.height() - lineHeight, page.width(), lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QCoreApplication::translate("ReportPrinter", "Page %1 of %2")
                             .arg(pageCount)
                             .arg(pageCount));
    }
    return painter.end();
}
