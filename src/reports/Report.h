#pragma once

#include <string>
#include <variant>
#include <vector>

namespace reports {

/// One value of a report: none (a Null or a value that does not apply), a number or a text.
using Cell = std::variant<std::monostate, double, std::string>;

/// A column of a report: its heading and whether its values are numbers.
struct Column
{
    std::string name;
    bool numeric = false;
};

/// One row: its depth in a tree (0 for tables that are not trees) and one cell per column.
struct Row
{
    int level = 0;
    std::vector<Cell> cells;
};

/// The result of a report, the same for the window and every export format: the rows and
/// columns, and notes that say what the figures mean or what could not be counted.
struct Report
{
    /// "explode", "summary", "where-used", "routing", "check", "resource", "critical" or
    /// "parts".
    std::string name;
    /// A title for people, such as "Summarized materials of P100".
    std::string title;
    /// The report's argument: the part, the resource (Resource Use), empty for the check.
    std::string part;
    double units = 1;
    std::vector<Column> columns;
    std::vector<Row> rows;
    std::vector<std::string> notes;
    /// The column that text output indents by the row's level; -1 for none.
    int treeColumn = -1;
    /// The database the report was read from as people name it: the file's name ("qedo.mdb")
    /// or the server's short name; empty when not known. Only the HTML page shows it.
    std::string source;

    /// The index of the column named `name`; -1 when there is none.
    int ColumnIndex(const std::string &columnName) const;
};

/// The text of a cell: a number in general format with '.' as decimal separator (at most 15
/// significant digits, no trailing zeros), a text as it is, nothing as the empty text.
std::string CellText(const Cell &cell);

}  // namespace reports
