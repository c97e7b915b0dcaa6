#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Report.h"

namespace reports {

/// A bar chart of a report's figures: one bar per category, made of one segment per series
/// (stacked), in the order drawn.
struct ReportChart
{
    std::string title;
    /// The value axis' caption, with its unit: "Time (min)".
    std::string valueAxis;
    /// The series' names, in the order the segments are stacked and the legend lists them.
    std::vector<std::string> series;
    struct Bar
    {
        std::string label;
        /// One value per series, each at least 0.
        std::vector<double> values;
        double Total() const;
    };
    std::vector<Bar> bars;
    /// Said in place of the bars when there are none.
    std::string empty;
};

/// The most materials the summary's shortage chart shows.
constexpr std::size_t MaxShortageBars = 30;

/// The chart of `report`, when its kind has one: routing totals give the setup and run time per
/// resource (two series, in the report's unit), sorted by their total, largest first; the
/// summary gives the shortage per material, the MaxShortageBars largest above 0, largest first
/// (ties in the report's order). Other reports have none (std::nullopt). Rows whose figures are
/// not numbers are left out. Never throws but std::bad_alloc.
std::optional<ReportChart> ChartOf(const Report &report);

}  // namespace reports
