#pragma once

#include <string>

namespace reports {

/// The texts every report uses for a branch cut at the last level asked for (--levels, the
/// report window's level field), so that the explosion, the summary and where-used say it alike.
class LevelCut
{
public:
    /// The note of a row whose part has lines (or uses) beyond level `levels`: "cut: level 2 is
    /// the last level listed".
    static std::string Note(int levels);
    /// The report's note when some row was cut.
    static std::string ReportNote(int levels);
};

}  // namespace reports
