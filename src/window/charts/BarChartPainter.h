#pragma once

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

#include "reports/ReportChart.h"

class QPainter;
class QPaintDevice;

/// Draws a reports::ReportChart with QPainter, the same for the screen, SVG (QSvgGenerator), PNG
/// and PDF (QPdfWriter): the title, the legend (a swatch per series), the bars laid horizontally,
/// one per category with its label on the left and its total at its end, each series a
/// segment in its palette colour, and the value axis below with round ticks, grid lines and its
/// caption. A chart without bars says its `empty` text instead.
class BarChartPainter
{
public:
    /// The colours of the drawing: text and axis, background, grid; the series cycle through
    /// SeriesColour.
    struct Colours
    {
        QColor text = Qt::black;
        QColor background = Qt::white;
        QColor grid = QColor(0xd0, 0xd0, 0xd0);
    };

    /// The colour of series `index`: blue, orange, then further colours of a palette that
    /// stays apart for colour-blind readers.
    static QColor SeriesColour(int index);

    /// The size the chart reads well at, in the painter's units (pixels, points): 900 wide, a
    /// bar line of 24 per category.
    static QSizeF PreferredSize(const reports::ReportChart &chart);

    /// Paints the chart into `area`. `number` writes a value (the window's format on screen,
    /// '.' as decimal separator in files).
    static void Paint(const reports::ReportChart &chart, QPainter &painter, const QRectF &area,
                      const Colours &colours, const std::function<QString(double)> &number);

    /// The value axis' ticks for values from 0 to `maximum`: steps of 1, 2 or 5 times a power of
    /// ten, 2 to 10 of them, the last at least `maximum`; {0, 1} for a maximum of 0.
    static std::vector<double> Ticks(double maximum);

    /// The chart as an SVG document (QSvgGenerator) of PreferredSize, numbers with '.'.
    static QByteArray Svg(const reports::ReportChart &chart);
    /// The chart as a PNG image of twice PreferredSize (at most 16384 pixels a side), on white.
    static QByteArray Png(const reports::ReportChart &chart);
    /// The chart as a one-page PDF (QPdfWriter) whose page has PreferredSize in points (at most
    /// 14400 points a side, the chart scaled down to it).
    static QByteArray Pdf(const reports::ReportChart &chart);
};
