#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace reports {

/// The unit of time a bare number stands for, and in which routing totals are given.
enum class TimeUnit { Seconds, Minutes, Hours };

/// How a report is run.
struct ReportOptions
{
    /// The number of units of the part (N); every extended quantity is multiplied by it.
    double units = 1;
    /// The explosion lists the operations of every plan too.
    bool operations = false;
    /// Routing: the unit of bare numbers and of the totals.
    TimeUnit bareUnit = TimeUnit::Minutes;
    /// Called now and then with the number of steps done so far (rows, lines); may throw to
    /// cancel the report, and the exception then leaves the report unchanged.
    std::function<void(std::int64_t steps)> progress;
    /// The levels below the part that are listed: 0 the part alone, 1 its own lines, ...; -1
    /// every level. A part whose lines lie beyond the last level is marked as cut there.
    int levels = -1;
    /// One product of a mix and its units.
    struct Demand
    {
        std::string part;
        double units = 1;
    };
    /// Summary: the mix of products summarized together; empty for the part and the units
    /// alone. Each part given once (DemandList::Add sums repeats).
    std::vector<Demand> demand;
    /// Summary: a column per product with its share of each total.
    bool byProduct = false;
};

}  // namespace reports
