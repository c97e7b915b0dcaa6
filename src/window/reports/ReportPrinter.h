#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "reports/Report.h"
#include "reports/ReportChart.h"

class QPagedPaintDevice;

/// Lays a report out on pages for printing and PDF: the title and units on every page, then the
/// header row and up to LinesPerPage lines (rows, then a blank line and the notes), "Page i of
/// n" at the foot. Each column is as wide as its heading and a gap, and as its texts where the
/// page has room; what is still too long is elided. A page never holds a single row alone
/// when the report has more (the page before gives it one). A report with a chart that has
/// bars (reports::ChartOf: routing totals, the summary) gets it on a last page of its own.
class ReportPrinter
{
public:
    /// Lines of rows and notes per page at most.
    static constexpr int LinesPerPage = 45;

    /// The table's pages: the lines on each page as [first, last) indexes of the rows followed by
    /// the blank line and the notes; at least one page.
    static std::vector<std::pair<std::size_t, std::size_t>> Pages(const reports::Report &report);

    /// The number of pages Print gives: the table's pages and the chart's.
    static int PageCount(const reports::Report &report);

    /// Paints the report on `device` (a QPrinter, a QPdfWriter). Returns false when painting
    /// could not begin (for instance a file that cannot be written).
    static bool Print(const reports::Report &report, QPagedPaintDevice &device);
    /// As Print, with `chart` on the last page instead of the report's own (a translated report
    /// has no English column names to find its chart by: ReportTranslation::Chart); none when
    /// it is std::nullopt or has no bars.
    static bool Print(const reports::Report &report, QPagedPaintDevice &device,
                      std::optional<reports::ReportChart> chart);
};
