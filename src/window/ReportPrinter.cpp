/*
 * Paints a report as a table on landscape pages. Rows and notes are first flattened into one list
 * of lines, which both the page count and the painting use, so the page numbers agree with what is
 * drawn. Print then derives the font from the page height, shares the page width among the columns
 * by their longest text, and repeats title, units and header on each page before that page's slice
 * of the lines.
 */
#include "ReportPrinter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <string>
#include <vector>

namespace {

/// A printed line: the cells of a row, or a note across the page.
struct Line
{
    // Points into the report's rows, so the report must outlive the lines; null marks a note or
    // the blank line.
    const reports::Row *row = nullptr;
    QString note;
};

std::vector<Line> Lines(const reports::Report &report)
{
    std::vector<Line> lines;
    for (const reports::Row &row : report.rows) {
        lines.push_back({&row, {}});
    }
    if (!report.notes.empty()) {
        // The blank line counts like any other: 44 rows and 1 note make 46 lines and so two pages.
        lines.push_back({nullptr, QString()});
        for (const std::string &note : report.notes) {
            lines.push_back({nullptr, QString::fromStdString(note)});
        }
    }
    return lines;
}

QString CellFor(const reports::Report &report, const reports::Row &row, std::size_t column)
{
    QString text = QString::fromStdString(reports::CellText(row.cells[column]));
    if (static_cast<int>(column) == report.treeColumn) {
        // Two spaces per level show the depth in the tree; a negative level counts as 0.
        text.prepend(QString(2 * std::max(row.level, 0), QLatin1Char(' ')));
    }
    return text;
}

}  // namespace

int ReportPrinter::PageCount(const reports::Report &report)
{
    const auto lines = static_cast<int>(Lines(report).size());
    // Division rounded up: 45 lines give 89 / 45 = 1 page, 46 give 90 / 45 = 2. An empty report
    // still gets one page.
    return std::max(1, (lines + LinesPerPage - 1) / LinesPerPage);
}

bool ReportPrinter::Print(const reports::Report &report, QPagedPaintDevice &device)
{
    // Set before the painter begins, because the viewport measured below takes its size from the
    // orientation.
    device.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    const QRectF page = QRectF(QPointF(0, 0), QSizeF(painter.viewport().size()));
    // Title, units, header, the lines, a blank and the page number.
    const double lineHeight = page.height() / (LinesPerPage + 5);
    QFont font = painter.font();
    // At least 1, as Qt does not accept a pixel size of 0.
    font.setPixelSize(std::max(1, static_cast<int>(lineHeight * 0.62)));
    painter.setFont(font);
    QFont bold = font;
    bold.setBold(true);

    // Column widths in proportion to their longest text (at most 40 characters).
    const std::size_t columns = report.columns.size();
    std::vector<double> weights(columns, 1);
    for (std::size_t c = 0; c < columns; ++c) {
        std::size_t longest = report.columns[c].name.size();
        for (const reports::Row &row : report.rows) {
            longest = std::max<std::size_t>(longest, CellFor(report, row, c).size());
        }
        // The clamp keeps narrow columns visible and stops one long text from taking the page:
        // lengths 1, 10 and 90 weigh 3, 10 and 40, which gives 3/53, 10/53 and 40/53 of the width.
        weights[c] = static_cast<double>(std::clamp<std::size_t>(longest, 3, 40));
    }
    double total = 0;
    for (const double weight : weights) {
        total += weight;
    }
    // Column c lies between left[c] and left[c + 1]; the extra entry is the right edge of the last
    // column.
    std::vector<double> left(columns + 1, 0);
    for (std::size_t c = 0; c < columns; ++c) {
        left[c + 1] = left[c] + page.width() * weights[c] / total;
    }

    const std::vector<Line> lines = Lines(report);
    const int pages = PageCount(report);
    const QFontMetricsF metrics(font);
    auto cell = [&](double top, std::size_t c, const QString &text, bool numeric) {
        const double pad = lineHeight * 0.15;
        const QRectF box(left[c] + pad, top, left[c + 1] - left[c] - 2 * pad, lineHeight);
        const QString shown = metrics.elidedText(text, Qt::ElideRight, box.width());
        painter.drawText(box, (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, shown);
    };
    for (int pageIndex = 0; pageIndex < pages; ++pageIndex) {
        // The device starts with its first page open, so a new one is asked for only between
        // pages.
        if (pageIndex > 0) {
            device.newPage();
        }
        double top = 0;
        painter.setFont(bold);
        painter.drawText(QRectF(0, top, page.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(report.title));
        painter.setFont(font);
        top += lineHeight;
        if (!report.part.empty()) {
            painter.drawText(QRectF(0, top, page.width(), lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("Units: ") +
                                 QString::fromStdString(reports::CellText(report.units)));
        }
        // Advances even when no units were drawn, so the header sits at the same height in every
        // report.
        top += lineHeight;
        painter.setFont(bold);
        for (std::size_t c = 0; c < columns; ++c) {
            cell(top, c, QString::fromStdString(report.columns[c].name), report.columns[c].numeric);
        }
        painter.setFont(font);
        top += lineHeight;
        painter.drawLine(QPointF(0, top), QPointF(page.width(), top));
        const std::size_t first = static_cast<std::size_t>(pageIndex) * LinesPerPage;
        // Cuts the last page short: of 100 lines the third page takes 90 to 99.
        const std::size_t last = std::min(lines.size(), first + LinesPerPage);
        for (std::size_t i = first; i < last; ++i) {
            const Line &line = lines[i];
            if (line.row != nullptr) {
                for (std::size_t c = 0; c < columns; ++c) {
                    cell(top, c, CellFor(report, *line.row, c), report.columns[c].numeric);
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
                         QStringLiteral("Page %1 of %2").arg(pageIndex + 1).arg(pages));
    }
    return painter.end();
}
