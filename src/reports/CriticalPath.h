#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Report.h"
#include "ReportOptions.h"
#include "ado/Connection.h"

namespace reports {

/// The critical path of `part`: its lead time when each sub-assembly is made before its parent
/// and the components of one part are made side by side. A place's own time is the sum over its
/// plan's operations of the setup time plus the cycle time times the extended quantity there
/// (options.units units of `part`); its lead time is its own time after the longest lead time
/// of its components. The rows are the deciding chain, from a part without components (a
/// material) up to `part` (level 0): each place's line quantity, extended quantity, own time and
/// lead time (cumulative), in options.bareUnit. Of components with equal lead times the first
/// line decides. Time texts are read by TimeText; one that is no time is noted and counted as
/// 0. A line leading back to a part on the path is not followed (noted); the walk stops at
/// TPart::MaxObjectsPerLoad() places (noted). The notes state the model.
///
/// Reads within one consistent read; throws ado::Error when the database file could not be
/// read meanwhile, and passes on what options.progress throws.
Report CriticalPath(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
                    const ReportOptions &options);

/// The deciding chain of CriticalPath as positions from the top down: for each part of the
/// chain below `part`, the index of its line among the component lines of its parent (in the
/// order delivered, lines without a material left out: the order of the piece list's parts).
/// Empty when `part` has no components. Throws as CriticalPath.
std::vector<std::size_t> CriticalPathLines(const std::shared_ptr<ado::Connection> &connection,
                                           const std::string &part, const ReportOptions &options);

}  // namespace reports
