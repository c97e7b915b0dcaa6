#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "Report.h"

namespace reports {

/// For people: the title, aligned columns (numbers right-aligned, the tree column indented two
/// blanks per level), then the notes.
void WriteText(const Report &report, std::ostream &out);

/// RFC 4180: a header row, then one record per row; fields holding a comma, a quote, CR or LF
/// are quoted (quotes doubled); CRLF line ends; UTF-8; numbers with '.' as decimal separator;
/// an empty field for no value.
void WriteCsv(const Report &report, std::ostream &out);

/// Tab-separated with a header row, for pasting into a spreadsheet (tabs and line breaks in
/// values become blanks); numbers as in CSV, or as `number` writes them when given (the window
/// writes them in the user's locale, as a spreadsheet of that locale reads them).
std::string TabSeparated(const Report &report,
                         const std::function<std::string(double)> &number = {});

/// One JSON object: "report", "title", "part", "units", "columns" (names), "rows" (arrays of
/// values: numbers as numbers, no value as null, texts as strings) and "notes".
void WriteJson(const Report &report, std::ostream &out);

/// An XLSX workbook at `path` through libxlsxwriter: a sheet "Report" with a bold, frozen header
/// row, numbers as numbers and no value as an empty cell, and a sheet "Notes" when there are
/// notes. Throws std::runtime_error naming the file when it cannot be written.
void WriteXlsx(const Report &report, const std::string &path);

}  // namespace reports
