#pragma once

#include <string>

namespace bench {

/// Prints a benchmark's results in the form that scripts/bench collects:
///
///   row<TAB>name<TAB>ours<TAB>reference<TAB>ratio<TAB>goal   one line of the table
///   figure <name> <value> goal <op> <goal>                  one line per figure
///
/// `ours` and `reference` are short human texts ("0.42 s", "1.3 us/row"); the ratio is
/// ours / reference, so smaller is better.
class Report
{
public:
    /// A figure with a goal: prints its table row and its figure line.
    static void Figure(const std::string &name, const std::string &ours,
                       const std::string &reference, double value, const std::string &op,
                       double goal);
    /// A table row without a figure (context for the figures around it).
    static void Note(const std::string &name, const std::string &ours,
                     const std::string &reference = "-");

    /// Formatting for the texts above.
    static std::string Time(double seconds);
    static std::string PerUnit(double seconds, const char *unit);
    static std::string Bytes(double bytes);
    static std::string Number(double value, int decimals = 2);
};

}  // namespace bench
