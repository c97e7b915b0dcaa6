#pragma once

#include <memory>
#include <string>

#include "Report.h"
#include "ReportOptions.h"
#include "ado/Connection.h"

namespace reports {

/// The summarized materials of `part`: first one row per distinct part without BOM lines of its
/// own (kind "material"), with its total extended quantity over every place it occurs, its
/// quantity on hand and the shortage max(0, total - on hand); then one row per distinct part with
/// BOM lines (kind "manufactured", the top part included) with its total extended quantity.
/// Rows follow the order of each part's first place in the explosion. A total that includes a
/// Null or non-number quantity, a loop, the load limit or a cut at the last of options.levels
/// (the part counted, its lines not) says so in its note.
///
/// With options.demand (of more than one product; one is that product's own summary) the
/// totals are over the mix: each product's explosion with its own units,
/// summed part by part (a product that is also below another counts at both), the rows in the
/// order of first places product by product; the report then has no one part (its title names
/// the mix, a note too). With options.byProduct a column "Share of <product>" per product, before
/// the note, holds what that product contributes to each total.
///
/// Reads within one consistent read; throws ado::Error when the database file could not be
/// read meanwhile, and passes on what options.progress throws.
Report Summarize(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
                 const ReportOptions &options);

}  // namespace reports
