#pragma once

#include <string>
#include <vector>

#include "reports/Report.h"

/// The rows of a report as texts of the named columns joined by " | ", one text per row, for
/// comparing a report with rows derived by hand. A missing column gives "?".
inline std::vector<std::string> ReportRows(const reports::Report &report,
                                           const std::vector<std::string> &columns)
{
    std::vector<int> indexes;
    for (const std::string &name : columns) {
        indexes.push_back(report.ColumnIndex(name));
    }
    std::vector<std::string> rows;
    for (const reports::Row &row : report.rows) {
        std::string text;
        for (std::size_t i = 0; i < indexes.size(); ++i) {
            const int index = indexes[i];
            text += (i > 0 ? " | " : "") +
                    (index < 0 ? std::string("?")
                               : reports::CellText(row.cells[static_cast<std::size_t>(index)]));
        }
        rows.push_back(text);
    }
    return rows;
}
