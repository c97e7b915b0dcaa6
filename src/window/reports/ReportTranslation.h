#pragma once

#include <optional>
#include <string>

#include "reports/Report.h"
#include "reports/ReportChart.h"
#include "reports/ReportKind.h"

/// A report in the language the program speaks, for what people read: the window's table, its
/// notes, Copy, print, PDF and the text and XLSX exports. CSV and JSON, read by programs, keep
/// the report's English names and words. In English the report comes back as it is.
class ReportTranslation
{
public:
    /// `report` with its title, column names, notes and the words of its Kind, Top, Note,
    /// Resource, Severity, Change and Field columns ("manufactured", "yes", "no setup table;
    /// loop: ...", "warning", "added", "Quantity") translated, and a comparison's Before and
    /// After where they hold a kind or notes; IDs, descriptions and numbers stay as they are.
    static reports::Report Translated(const reports::Report &report);
    /// Puts the English Change words ("added", "removed", "changed") of `english` back into the
    /// translated `translated`, the same report with the same rows: files that are filtered
    /// and read by the Change column (XLSX) keep the words programs and scripts look for. A
    /// report without a Change column, or with other rows, is left as it is.
    static void KeepChangeWords(reports::Report &translated, const reports::Report &english);
    /// The title of the report of `kind` for `part` ("Explosion of P100", "Stückliste von
    /// P100").
    static std::string Title(reports::ReportKind kind, const std::string &part);
    /// The chart of the English `report` (reports::ChartOf, which finds its figures by the
    /// English column names) with its title, axis, series and empty text translated; the bars'
    /// labels are the data's. std::nullopt for a report without a chart.
    static std::optional<reports::ReportChart> Chart(const reports::Report &report);
};
