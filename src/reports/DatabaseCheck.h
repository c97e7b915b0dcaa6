#pragma once

#include <memory>
#include <string>

#include "Report.h"
#include "ReportOptions.h"
#include "ado/Connection.h"

namespace reports {

/// Checks the whole database in one consistent read, one query per table (PART000, MATL001,
/// BOM000, PROCPLN000, JOBSTEP000 and the setup table of every job step type named), never a
/// query per row, and gives one row per finding: its severity ("error": the viewer shows
/// something wrong or incomplete; "warning": suspicious; "note"), its kind, the table with the
/// key columns of the rows, the rows (keys as stored, in single quotes so that blanks show,
/// Null bare) and what it means for the viewer. Findings come kind by kind, in the order of
/// CheckKinds(), each kind's in the order the rows are stored. No finding gives no row: a clean
/// database. `part` is not used. Times are read by TimeText with bare numbers in
/// options.bareUnit.
///
/// Throws ado::Error when the database file could not be read meanwhile, and passes on what
/// options.progress throws.
Report CheckDatabase(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
                     const ReportOptions &options);

/// The kinds of finding, in the order the report gives them: "missing table", "key with
/// blanks", "keys differing in case", "part without ID", "plan ID not the part's ID", "no plan
/// row", "line without material", "unknown material", "duplicate line", "quantity", "BOM
/// loop", "no first step", "first step missing", "step chain loop", "step chain break", "step
/// without plan", "step not reached", "no setup table", "time not parsed", "resource used
/// once", "material not used", "part not reached".
const std::vector<std::string> &CheckKinds();

}  // namespace reports
