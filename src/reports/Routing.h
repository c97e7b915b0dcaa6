#pragma once

#include <memory>
#include <string>

#include "Report.h"
#include "ReportOptions.h"
#include "ado/Connection.h"

namespace reports {

/// The routing totals of `part`: every operation of every plan in its explosion, at each place
/// the plan occurs with that place's extended quantity, summed per resource (RESID1..RESID6,
/// trimmed, empty ones skipped; an operation without resources under "(none)"): the number of
/// operations, the total setup time (once per place) and the total run time (cycle time times
/// extended quantity), in options.bareUnit. Time texts are read by TimeText; a bare number is
/// taken in options.bareUnit and the notes say so; a text that is no time is listed in the
/// notes with its operation, counted under "Not parsed" and left out of the sums. A step that
/// brings a chain back to itself is left out and noted.
///
/// Reads within one consistent read; throws ado::Error when the database file could not be
/// read meanwhile, and passes on what options.progress throws.
Report Routing(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
               const ReportOptions &options);

}  // namespace reports
