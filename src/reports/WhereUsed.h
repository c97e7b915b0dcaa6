#pragma once

#include <memory>
#include <string>

#include "Report.h"
#include "ReportOptions.h"
#include "ado/Connection.h"

namespace reports {

/// Where `part` is used, as a tree upward: the part itself (level 0), then every BOM line whose
/// trimmed MATERIALID is the part, with the plan's part and the line's quantity, then the lines
/// using those parts, and so on up to parts that no line uses (marked "yes" under Top). The
/// extended quantity of a row is the quantity of `part` in N units of that row's part along the
/// path shown; a top row also carries the total over every path to that top part. A line that
/// leads back to a part on the path is listed, noted as a loop and not followed; the tree stops
/// at TPart::MaxObjectsPerLoad() rows, noted on the row where it stopped. BOM000 is read once.
///
/// Reads within one consistent read; throws ado::Error when the database file could not be
/// read meanwhile, and passes on what options.progress throws.
Report WhereUsed(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
                 const ReportOptions &options);

}  // namespace reports
