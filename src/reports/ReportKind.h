#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Report.h"
#include "ReportOptions.h"
#include "ado/Connection.h"

namespace reports {

/// The reports, for the command line and the window alike; each has its entry (name, menu text,
/// title, options, the function computing it) in ReportCatalogue() (ReportCatalogue.h).
enum class ReportKind {
    Explode,
    Summary,
    WhereUsed,
    Routing,
    Buildable,
    Check,
    ResourceUse,
    CriticalPath,
    Compare
};

/// The catalogue entry's name: "explode", "summary", "where-used", "routing", "buildable",
/// "check", "resource", "critical", "compare".
const char *ReportName(ReportKind kind);
/// The kind named `name` in the catalogue; std::nullopt for any other text.
std::optional<ReportKind> ReportKindNamed(const std::string &name);

/// Runs the report of that kind through its catalogue entry's function, and names the
/// connection's database in Report::source.
Report RunReport(ReportKind kind, const std::shared_ptr<ado::Connection> &connection,
                 const std::string &part, const ReportOptions &options);

/// The part chooser's list as a report of one column "Part ID" (values as stored). Reads within
/// one consistent read; throws ado::Error when the database file could not be read.
Report PartList(const std::shared_ptr<ado::Connection> &connection);

/// True when `part` has BOM lines, a PART000 row or a MATL001 row. Tables that the connection
/// reads from the file without copying them (ado::Connection::ReadWholeWithoutMirror) are
/// searched as they stream, up to the row found, rather than copied by a query.
bool PartKnown(const std::shared_ptr<ado::Connection> &connection, const std::string &part);

}  // namespace reports
