#pragma once

#include <memory>
#include <string>

#include "Report.h"
#include "ReportOptions.h"
#include "ado/Connection.h"

namespace reports {

/// How many units of `part` the stock of its materials allows. The materials are the parts
/// without BOM lines of their own, as in the summary, each with its need per unit of `part`
/// (its total over every place for one unit); a material allows floor(on hand / need) units
/// (none for a stock of 0 or below), and the smallest of these is what can be built. One row
/// per material: ID, description, need per unit, on hand, the units it allows, the shortage
/// for options.units units (max(0, need x units - on hand)) and a note ("limits" on the
/// materials that allow the fewest), the limiting ones first (then in the order of their first
/// place); a material whose need is 0 sets no limit and comes last. The notes say how many
/// can be built and what limits it; they list the lines whose quantity is Null or not a
/// number (counted as 0, so never a limit by themselves), a loop (counted place by place, the
/// loop-closing place not followed) and the load limit.
///
/// Reads within one consistent read; throws ado::Error when the database file could not be
/// read meanwhile, and passes on what options.progress throws.
Report Buildable(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
                 const ReportOptions &options);

}  // namespace reports
