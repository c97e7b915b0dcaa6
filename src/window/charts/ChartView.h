#pragma once

#include <QWidget>
#include <optional>

#include "reports/ReportChart.h"

/// A report's chart on screen: BarChartPainter in the widget's palette (text, base, mid) with
/// the window's numbers (NumberText), at least as tall as the chart's own size and 480 pixels
/// wide (put it in a scroll area). Without a chart it shows nothing.
class ChartView : public QWidget
{
    Q_OBJECT

public:
    explicit ChartView(QWidget *parent = nullptr);

    void SetChart(std::optional<reports::ReportChart> chart);
    const std::optional<reports::ReportChart> &Chart() const { return m_chart; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<reports::ReportChart> m_chart;
};
