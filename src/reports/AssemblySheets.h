#pragma once

#include <string>
#include <vector>

#include "Report.h"
#include "ReportFormats.h"

namespace reports {

/// The explosion's workbook with a sheet per sub-assembly, for the shop floor (vantorel-bom
/// explode --format xlsx --sheet-per-assembly).
class AssemblySheets
{
public:
    /// One sheet per distinct manufactured part of `explosion` (an Explode report) whose lines
    /// are listed, in the order of its first place: its own lines, one level, as they stand
    /// below its first listed place (components and, when listed, operations), without the
    /// columns Level and Extended quantity, which depend on the place; titled "Lines of <part>",
    /// the part given and 1 unit. A part cut at the last level or closing a loop at every place
    /// has no lines listed and no sheet. The names come from SheetNames.
    static std::vector<XlsxSheet> Of(const Report &explosion);

    /// Sheet names for `parts`, as Excel takes them: at most 31 characters, none of : \ / ? * [ ]
    /// (each becomes '_'), not starting or ending with an apostrophe, never empty, and unique
    /// without regard to case among themselves and among `taken` ("Report", "Notes"): a name
    /// already given gets " (2)", " (3)", ..., the part cut to leave room for it.
    static std::vector<std::string> SheetNames(const std::vector<std::string> &parts,
                                               const std::vector<std::string> &taken);
};

}  // namespace reports
