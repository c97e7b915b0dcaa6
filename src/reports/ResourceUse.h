#pragma once

#include <memory>
#include <string>

#include "Report.h"
#include "ReportOptions.h"
#include "ado/Connection.h"

namespace reports {

/// Where the resource `resource` is used: one row per job step that names it (in any of
/// RESID1..RESID6, trimmed; JOBSTEP000 is read in one query) and per top product whose
/// structure reaches the step's plan (the parts above the plan's part that no line uses; the
/// plan's part itself when no line uses it), with the plan, the step, the top product, the
/// extended quantity of the plan's part in options.units units of the top product, and the
/// setup time (once per place the part occurs) and run time (cycle time times the extended
/// quantity) in options.bareUnit. Time texts are read by TimeText; a text that is no time is
/// noted on its row and counted as 0. A step of no plan is left out and noted. Top products are
/// counted as Occurrences counts them (loops and Null quantities noted as there).
///
/// Reads within one consistent read; throws ado::Error when the database file could not be
/// read meanwhile, and passes on what options.progress throws.
Report ResourceUse(const std::shared_ptr<ado::Connection> &connection, const std::string &resource,
                   const ReportOptions &options);

/// True when some job step names `resource` (trimmed, in RESID1..RESID6). One query.
bool ResourceKnown(const std::shared_ptr<ado::Connection> &connection, const std::string &resource);

}  // namespace reports
