/*
 * Draws a horizontal stacked bar chart with title, legend, grid, value axis and totals, and
 * exports it as SVG, PNG or PDF bytes. Paint does the drawing for all three formats: it takes the
 * natural size from PreferredSize and scales it by a single factor to fit the given area. The
 * exporters prepare a device and its size, pass default colours and FileNumber, and collect the
 * output in memory. Ticks lays out the axis, and its last value sets the scale of the bars.
 */
#include "window/charts/BarChartPainter.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "reports/Report.h"

namespace {

constexpr double kWidth = 900;
constexpr double kLine = 24;
/// Title, legend and axis together.
constexpr double kFrame = 150;
/// The most pixels a side of a PNG has, and the most points a side of a PDF page has (what PDF
/// readers take).
constexpr double kMaxPngSide = 16384;
constexpr double kMaxPdfSide = 14400;

QString FileNumber(double value)
{
    return QString::fromStdString(reports::CellText(value));
}

}  // namespace

QColor BarChartPainter::SeriesColour(int index)
{
    static const QColor colours[] = {QColor(0x4e, 0x79, 0xa7), QColor(0xf2, 0x8e, 0x2b),
                                     QColor(0xe1, 0x57, 0x59), QColor(0x76, 0xb7, 0xb2),
                                     QColor(0x59, 0xa1, 0x4f), QColor(0xed, 0xc9, 0x48)};
    // The colours repeat after six series: index 6 gets the colour of index 0.
    return colours[static_cast<std::size_t>(index) % std::size(colours)];
}

QSizeF BarChartPainter::PreferredSize(const reports::ReportChart &chart)
{
    // Room for at least four bars is kept: up to 4 bars give a height of 150 + 4 * 24 = 246, 10
    // bars give 390.
    return {kWidth,
            kFrame + kLine * static_cast<double>(std::max<std::size_t>(chart.bars.size(), 4))};
}

std::vector<double> BarChartPainter::Ticks(double maximum)
{
    // The negated comparison also catches NaN, for which every ordering comparison is false. Zero
    // and negative values must not reach the logarithm below.
    if (!(maximum > 0) || !std::isfinite(maximum)) {
        return {0, 1};
    }
    // The smallest step tried, a power of ten. For a maximum of 37 it is 1; steps 1 and 2 would
    // give 37 and 18.5 intervals, 5 gives 7.4, so 5 is taken.
    const double power = std::pow(10.0, std::floor(std::log10(maximum / 10)));
    double step = power;
    for (double factor : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0}) {
        step = power * factor;
        if (maximum / step <= 10) {
            break;
        }
    }
    std::vector<double> ticks{0};
    // Runs until a tick reaches the maximum: 37 with step 5 ends at 40. The tolerance avoids an
    // extra tick when rounding leaves the last one a hair below the maximum.
    while (ticks.back() < maximum * (1 - 1e-12)) {
        // Multiplying the step by the tick's number keeps rounding errors from adding up.
        ticks.push_back(step * static_cast<double>(ticks.size()));
    }
    if (ticks.size() < 3) {
        ticks = {0, step / 2, step};
    }
    return ticks;
}

void BarChartPainter::Paint(const reports::ReportChart &chart, QPainter &painter,
                            const QRectF &area, const Colours &colours,
                            const std::function<QString(double)> &number)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area, colours.background);
    // The chart's sizes are those of PreferredSize, scaled to the area.
    const QSizeF preferred = PreferredSize(chart);
    // The smaller ratio keeps the whole chart inside the area: a 900 by 246 chart in 1800 by 369
    // gets min(2, 1.5) = 1.5.
    const double unit =
        std::min(area.width() / preferred.width(), area.height() / preferred.height());
    QFont font = painter.font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(12 * unit))));
    QFont bold = font;
    bold.setBold(true);
    bold.setPixelSize(std::max(1, static_cast<int>(std::lround(15 * unit))));
    // Measured for the painter's own device, so the widths match the text drawn there.
    const QFontMetricsF metrics(font, painter.device());
    const double line = kLine * unit;
    const double pad = 8 * unit;

    painter.setPen(colours.text);
    painter.setFont(bold);
    double top = area.top() + pad;
    painter.drawText(QRectF(area.left() + pad, top, area.width() - 2 * pad, 22 * unit),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(chart.title));
    top += 26 * unit;
    painter.setFont(font);
    double legendLeft = area.left() + pad;
    for (std::size_t s = 0; s < chart.series.size(); ++s) {
        const QRectF swatch(legendLeft, top + 4 * unit, 12 * unit, 12 * unit);
        painter.fillRect(swatch, SeriesColour(static_cast<int>(s)));
        const QString name = QString::fromStdString(chart.series[s]);
        painter.drawText(
            QRectF(swatch.right() + 4 * unit, top, metrics.horizontalAdvance(name) + 2, 20 * unit),
            Qt::AlignLeft | Qt::AlignVCenter, name);
        legendLeft = swatch.right() + 4 * unit + metrics.horizontalAdvance(name) + 16 * unit;
    }
    top += 28 * unit;

    // The strip below the plot holds the tick marks, their numbers and the axis title.
    const double bottom = area.bottom() - 56 * unit;
    if (chart.bars.empty()) {
        painter.drawText(QRectF(area.left(), top, area.width(), bottom - top), Qt::AlignCenter,
                         QString::fromStdString(chart.empty));
        // This early return needs its own restore to balance the save above.
        painter.restore();
        return;
    }
    // The widest label, the largest total and the widest total text are needed first, because they
    // fix both edges of the plot and its scale.
    double labelWidth = 0;
    double maximum = 0;
    double totalWidth = 0;
    for (const reports::ReportChart::Bar &bar : chart.bars) {
        labelWidth =
            std::max(labelWidth, metrics.horizontalAdvance(QString::fromStdString(bar.label)));
        maximum = std::max(maximum, bar.Total());
        totalWidth = std::max(totalWidth, metrics.horizontalAdvance(number(bar.Total())));
    }
    // Labels get at most 30 percent of the width; longer ones are elided when drawn.
    labelWidth = std::min(labelWidth + 2, area.width() * 0.3);
    const double plotLeft = area.left() + pad + labelWidth + pad;
    // Each total is written after the end of its bar, so the widest one is kept free at the right
    // even for a bar that reaches the last tick.
    const double plotRight = area.right() - pad - totalWidth - pad;
    const std::vector<double> ticks = Ticks(maximum);
    // The last tick spans the plot, not the largest total: with 37 and ticks up to 40, the longest
    // bar takes 37/40 of the width. The divisor is above 0 even when all totals are 0, as Ticks
    // then gives 0 and 1.
    const double scale = (plotRight - plotLeft) / ticks.back();

    // Grid and ticks first, the bars over them.
    painter.setPen(colours.grid);
    for (double tick : ticks) {
        const double x = plotLeft + tick * scale;
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    }
    painter.setPen(colours.text);
    painter.drawLine(QPointF(plotLeft, bottom), QPointF(plotRight, bottom));
    painter.drawLine(QPointF(plotLeft, top), QPointF(plotLeft, bottom));
    for (double tick : ticks) {
        const double x = plotLeft + tick * scale;
        painter.drawLine(QPointF(x, bottom), QPointF(x, bottom + 4 * unit));
        painter.drawText(QRectF(x - 60 * unit, bottom + 5 * unit, 120 * unit, 16 * unit),
                         Qt::AlignHCenter | Qt::AlignTop, number(tick));
    }
    painter.drawText(QRectF(plotLeft, bottom + 24 * unit, plotRight - plotLeft, 18 * unit),
                     Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(chart.valueAxis));

    // Rows shrink when the area is too low for all bars but never exceed one line, so a few bars
    // stay together at the top.
    const double step = std::min(line, (bottom - top) / static_cast<double>(chart.bars.size()));
    for (std::size_t b = 0; b < chart.bars.size(); ++b) {
        const reports::ReportChart::Bar &bar = chart.bars[b];
        const double y = top + step * static_cast<double>(b);
        painter.drawText(
            QRectF(area.left() + pad, y, labelWidth, step), Qt::AlignRight | Qt::AlignVCenter,
            metrics.elidedText(QString::fromStdString(bar.label), Qt::ElideRight, labelWidth));
        // Runs along the bar, each series starting where the one before ended: at scale 10, values
        // 3 and 2 cover 0 to 30 and 30 to 50 from plotLeft, and the total follows after 50.
        double x = plotLeft;
        for (std::size_t s = 0; s < bar.values.size(); ++s) {
            const double width = bar.values[s] * scale;
            if (width > 0) {
                painter.fillRect(QRectF(x, y + step * 0.15, width, step * 0.7),
                                 SeriesColour(static_cast<int>(s)));
            }
            x += width;
        }
        painter.drawText(QRectF(x + pad / 2, y, totalWidth + pad, step),
                         Qt::AlignLeft | Qt::AlignVCenter, number(bar.Total()));
    }
    painter.restore();
}

QByteArray BarChartPainter::Svg(const reports::ReportChart &chart)
{
    const QSizeF size = PreferredSize(chart);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size.toSize());
    generator.setViewBox(QRectF(QPointF(0, 0), size));
    generator.setTitle(QString::fromStdString(chart.title));
    generator.setDescription(QStringLiteral("Vantorel"));
    QPainter painter;
    if (painter.begin(&generator)) {
        Paint(chart, painter, QRectF(QPointF(0, 0), size), Colours(), &FileNumber);
        painter.end();
    }
    return buffer.data();
}

QByteArray BarChartPainter::Png(const reports::ReportChart &chart)
{
    const QSizeF preferred = PreferredSize(chart);
    // Twice the preferred size, unless a side would pass the limit: 500 bars are 12150 high, so
    // the scale drops to 16384 / 12150, about 1.35.
    const double scale =
        std::min(2.0, kMaxPngSide / std::max(preferred.width(), preferred.height()));
    const QSizeF size = preferred * scale;
    QImage image(size.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is saved.
        QPainter painter(&image);
        Paint(chart, painter, QRectF(QPointF(0, 0), size), Colours(), &FileNumber);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

QByteArray BarChartPainter::Pdf(const reports::ReportChart &chart)
{
    const QSizeF preferred = PreferredSize(chart);
    // Both sides shrink together, so the proportions stay: 700 bars make 900 by 16950 points,
    // which becomes about 765 by 14400.
    const QSizeF size = preferred.width() > kMaxPdfSide || preferred.height() > kMaxPdfSide
                            ? preferred.scaled(kMaxPdfSide, kMaxPdfSide, Qt::KeepAspectRatio)
                            : preferred;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QString::fromStdString(chart.title));
        writer.setCreator(QStringLiteral("Vantorel"));
        // Page size and margins are set before the painter begins, so that they apply to the first
        // page; with no margins the chart fills it.
        writer.setPageSize(QPageSize(size, QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (painter.begin(&writer)) {
            // The writer's width and height are in its own resolution, not in points; Paint scales
            // the chart up to them.
            Paint(chart, painter, QRectF(0, 0, writer.width(), writer.height()), Colours(),
                  &FileNumber);
            painter.end();
        }
    }
    // Read only after painter and writer are gone, when the document has been written out
    // completely.
    return buffer.data();
}
