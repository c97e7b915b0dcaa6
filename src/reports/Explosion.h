#pragma once

#include <memory>
#include <string>

#include "Report.h"
#include "ReportOptions.h"
#include "RowSink.h"
#include "ado/Connection.h"

namespace reports {

/// The indented explosion of `part`: one row per node of its piece list, in tree order, with
/// level, kind ("manufactured", "purchased", "operation"), ID, description, quantity per parent
/// (each line its own QUANTITY; empty and noted when Null or not a number, counted as 0),
/// extended quantity (N times the product of the quantities from the top down), quantity on
/// hand, and for operations (with options.operations) setup time, cycle time and resources.
/// A part that closes a loop is listed and noted but not followed; the walk stops at
/// TPart::MaxObjectsPerLoad() nodes, noted on the part where it stopped.
///
/// Reads within one consistent read; throws ado::Error when the database file could not be
/// read meanwhile (the report is then not given), and passes on what options.progress throws.
Report Explode(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
               const ReportOptions &options);

/// Sets the name, title, part, units, columns and tree column of the explosion of `part` in
/// `report` (its rows and notes untouched).
void ExplosionHeading(Report &report, const std::string &part, const ReportOptions &options);

/// Explode with the rows given to `sink` as they are made (RowSink::Begin first, with the
/// heading set in `report`), not appended to `report`: `report` gets the heading and, at the
/// end, the notes. Throws as Explode does; the rows given until then stay given.
void ExplodeTo(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
               const ReportOptions &options, Report &report, RowSink &sink);

}  // namespace reports
