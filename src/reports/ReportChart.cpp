/*
 * Picks the figures for a bar chart out of a finished report, for routing totals and the summary.
 * Columns are found by their headings, each row gives at most one bar, and the bars are then
 * sorted by their total. A column that is not found has index -1, which the cell readers take as
 * "no value", so a report without the expected columns gives a chart without bars rather than an
 * error.
 */
#include "ReportChart.h"

#include <algorithm>

#include "ReportCatalogue.h"
#include "ado/Translatable.h"

namespace reports {

namespace {

// Empty for a column of -1, a row that is too short, and a cell that holds a text or nothing; the
// callers leave such rows out.
std::optional<double> NumberIn(const Row &row, int column)
{
    if (column < 0 || static_cast<std::size_t>(column) >= row.cells.size()) {
        return std::nullopt;
    }
    if (const double *value = std::get_if<double>(&row.cells[static_cast<std::size_t>(column)])) {
        return *value;
    }
    return std::nullopt;
}

std::string TextIn(const Row &row, int column)
{
    if (column < 0 || static_cast<std::size_t>(column) >= row.cells.size()) {
        return {};
    }
    return CellText(row.cells[static_cast<std::size_t>(column)]);
}

// Exactly 1 gives "1 unit"; other values take the plural, such as "2.5 units".
std::string UnitsText(const Report &report)
{
    return CellText(report.units) + (report.units == 1 ? " unit" : " units");
}

/// The name of the first column whose name starts with `start`, and its index; -1 for none.
int ColumnStarting(const Report &report, const std::string &start, std::string *name = nullptr)
{
    for (std::size_t c = 0; c < report.columns.size(); ++c) {
        // Compares only the beginning, as the heading goes on with a unit that varies. A name
        // shorter than `start` does not match.
        if (report.columns[c].name.compare(0, start.size(), start) == 0) {
            if (name != nullptr) {
                *name = report.columns[c].name;
            }
            return static_cast<int>(c);
        }
    }
    return -1;
}

}  // namespace

double ReportChart::Bar::Total() const
{
    double total = 0;
    for (double value : values) {
        total += value;
    }
    return total;
}

std::optional<ReportChart> ChartOf(const Report &report)
{
    ReportChart chart;
    if (report.name == ReportName(ReportKind::Routing)) {
        std::string setupName;
        const int resource = report.ColumnIndex("Resource");
        const int setup = ColumnStarting(report, "Setup time", &setupName);
        const int run = ColumnStarting(report, "Run time");
        // "Setup time (min)": the unit in the brackets.
        const std::size_t open = setupName.find('(');
        // In "Setup time (min)" the bracket is at 11 of 16 characters, so 16 - 11 - 2 = 3
        // characters from 12 on give "min"; the 2 stands for both brackets. The closing one must
        // be the last character.
        const std::string unit = open == std::string::npos
                                     ? ""
                                     : setupName.substr(open + 1, setupName.size() - open - 2);
        chart.title =
            "Setup and run time per resource of " + report.part + ", " + UnitsText(report);
        chart.valueAxis =
            unit.empty() ? std::string(VANTOREL_TEXT("Reports", "Time")) : "Time (" + unit + ")";
        chart.series = {VANTOREL_TEXT("Reports", "Setup time"),
                        VANTOREL_TEXT("Reports", "Run time")};
        chart.empty = VANTOREL_TEXT("Reports", "No operation has a resource.");
        for (const Row &row : report.rows) {
            const std::optional<double> s = NumberIn(row, setup);
            const std::optional<double> r = NumberIn(row, run);
            if (s && r) {
                // The values follow the order of chart.series: setup, then run. A negative time
                // becomes 0 to keep stacked segments from running backwards, and so does a NaN,
                // because std::max keeps its first argument when the comparison is false.
                chart.bars.push_back(
                    {TextIn(row, resource), {std::max(0.0, *s), std::max(0.0, *r)}});
            }
        }
    } else if (report.name == ReportName(ReportKind::Summary)) {
        const int kind = report.ColumnIndex("Kind");
        const int id = report.ColumnIndex("ID");
        const int shortage = report.ColumnIndex("Shortage");
        chart.title = "Shortage per material of " + report.part + ", " + UnitsText(report) +
                      " (the " + std::to_string(MaxShortageBars) + " largest)";
        chart.valueAxis = VANTOREL_TEXT("Reports", "Shortage");
        chart.series = {VANTOREL_TEXT("Reports", "Shortage")};
        chart.empty = VANTOREL_TEXT("Reports", "No material is short.");
        for (const Row &row : report.rows) {
            const std::optional<double> value = NumberIn(row, shortage);
            // The comparison is false for a NaN too, so none reaches the sort below, whose
            // ordering it would break.
            if (TextIn(row, kind) == "material" && value && *value > 0) {
                chart.bars.push_back({TextIn(row, id), {*value}});
            }
        }
    } else {
        return std::nullopt;
    }
    // Stable, so that bars with equal totals keep the order of the rows.
    std::stable_sort(
        chart.bars.begin(), chart.bars.end(),
        [](const ReportChart::Bar &a, const ReportChart::Bar &b) { return a.Total() > b.Total(); });
    // Cut only after sorting; before it, the first rows would be kept instead of the largest
    // shortages.
    if (report.name == ReportName(ReportKind::Summary) && chart.bars.size() > MaxShortageBars) {
        chart.bars.resize(MaxShortageBars);
    }
    return chart;
}

}  // namespace reports
