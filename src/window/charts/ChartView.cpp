/*
 * Keeps one optional chart and derives everything from it: SetChart stores it and renews the
 * minimum size, the size hint asks BarChartPainter for its preferred size, and paintEvent has it
 * drawn over the whole widget.
 */
#include "window/charts/ChartView.h"

#include <QPainter>

#include "window/NumberText.h"
#include "window/charts/BarChartPainter.h"

ChartView::ChartView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("chartReport"));
    setAccessibleName(tr("Chart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChartView::SetChart(std::optional<reports::ReportChart> chart)
{
    m_chart = std::move(chart);
    if (m_chart) {
        setAccessibleDescription(QString::fromStdString(m_chart->title));
    }
    // As tall as the chart's own size (a scroll area around it shows the rest); narrower
    // windows draw it a little smaller rather than scroll sideways.
    setMinimumSize(m_chart ? QSize(480, BarChartPainter::PreferredSize(*m_chart).toSize().height())
                           : QSize(0, 0));
    // sizeHint() depends on m_chart, so layouts must ask again; update() only queues the repaint,
    // which reads m_chart later.
    updateGeometry();
    update();
}

QSize ChartView::sizeHint() const
{
    return m_chart ? BarChartPainter::PreferredSize(*m_chart).toSize() : QSize(0, 0);
}

QSize ChartView::minimumSizeHint() const
{
    // The minimum set in SetChart, so hint and limit agree: 0 by 0 without a chart.
    return minimumSize();
}

void ChartView::paintEvent(QPaintEvent *)
{
    if (!m_chart) {
        return;
    }
    QPainter painter(this);
    BarChartPainter::Colours colours;
    // Read at each paint, so a changed palette needs no new SetChart.
    colours.text = palette().color(QPalette::Text);
    colours.background = palette().color(QPalette::Base);
    colours.grid = palette().color(QPalette::Mid);
    BarChartPainter::Paint(*m_chart, painter, QRectF(rect()), colours,
                           [](double value) { return NumberText::General(value); });
}
