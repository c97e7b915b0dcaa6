#pragma once

#include <ostream>
#include <string>

#include "Report.h"

namespace reports {

/// What the HTML page shows besides the report.
struct HtmlPieceListOptions
{
    /// Rows deeper than this level are left out (and a note says so); -1 for all.
    int levels = -1;
    /// The date in the title, "YYYY-MM-DD"; empty for today's (local time).
    std::string date;
};

/// One self-contained HTML page of a report's rows as a tree (each row under the nearest row
/// above it of a lower level), for a browser without network: the pictures of the kinds
/// ("manufactured", "purchased", "operation") inline as SVG, texts "ID, Description", loop
/// rows (their note says "Loop: <ID> ...") in italics, notes beside the text; folding by
/// mouse and keyboard (the WAI-ARIA tree pattern), "Expand all" and "Collapse all", a search
/// by ID or description that opens the branches of what it finds, the details of the selected
/// row (every column with a value, the extended quantity computed along the path), the title
/// with the report's title, its database (Report::source), the date and the program's version,
/// and a print style printing the open tree.
///
/// Every text of the report is data: escaped for HTML where it is markup, and in the page's
/// JSON with <, >, &, U+2028 and U+2029 as \u escapes, so no text can end the script or start
/// markup. Identical sub-trees (the same rows below the same cells) are written once, not per
/// occurrence, and the page draws a row's children only when it is opened.
///
/// Throws what CheckNumbers throws, before writing.
void WriteHtmlPieceList(const Report &report, std::ostream &out,
                        const HtmlPieceListOptions &options = {});

}  // namespace reports
