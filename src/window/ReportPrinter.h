#pragma once

#include "reports/Report.h"

class QPagedPaintDevice;

/// Lays a report out on pages for printing and PDF: the title and units on every page, then the
/// header row and a fixed number of lines (rows, then a blank line and the notes), texts elided
/// to their column's width, "Page i of n" at the foot.
class ReportPrinter
{
public:
    /// Lines of rows and notes per page.
    static constexpr int LinesPerPage = 45;

    /// The number of pages Print gives: one for every LinesPerPage lines, at least one.
    static int PageCount(const reports::Report &report);

    /// Paints the report on `device` (a QPrinter, a QPdfWriter). Returns false when painting
    /// could not begin (for instance a file that cannot be written).
    static bool Print(const reports::Report &report, QPagedPaintDevice &device);
};
