#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "Report.h"

namespace reports {

/// How CSV and tab-separated text are written.
struct CsvOptions
{
    /// Records with the title, the part and the units (each padded to the number of columns)
    /// and an empty record before the header row, as the window's export writes them. Off, the
    /// header row is the first record, as programs reading the command line's CSV expect.
    bool heading = false;
    /// Text cells exactly as they are. Off, a text starting with '=', '+', '-', '@', a tab or a
    /// CR, which a spreadsheet would run as a formula, gets a leading "'"; numbers are numbers
    /// and stay untouched.
    bool raw = false;
};

/// Thrown by the writers when a number of the report is not finite (beyond the range of
/// numbers, or not a number); nothing has been written then.
class NumberOutOfRange : public std::range_error
{
public:
    using std::range_error::range_error;
};

/// Throws NumberOutOfRange naming `what` ("Extended quantity of row 3 (P100)") when `value` is
/// infinite or not a number.
void CheckNumber(double value, const std::string &what);

/// Throws NumberOutOfRange naming the column and the row's ID when a number of `report` (or
/// its units) is infinite or not a number.
void CheckNumbers(const Report &report);

struct HeldCell;

/// The rows of a report given one by one: calls the visitor with each row's level and cells
/// (kind and text as CellText writes it), in order.
using RowVisitor = std::function<void(int level, std::span<const HeldCell> cells)>;
using RowSource = std::function<void(const RowVisitor &visit)>;

/// WriteText of `head` (its rows not read) with the rows `rows` gives, byte for byte as for a
/// report of those rows; `widths` the characters of each column's widest text as the text
/// format shows it (the tree column indented two blanks per level), without the headings.
/// Checks no number: for callers that did.
void WriteTextRows(const Report &head, const std::vector<std::size_t> &widths,
                   const RowSource &rows, std::ostream &out);
/// WriteCsv and WriteJson of `head` with the rows `rows` gives, as WriteTextRows says.
void WriteCsvRows(const Report &head, const RowSource &rows, std::ostream &out,
                  const CsvOptions &options = {});
void WriteJsonRows(const Report &head, const RowSource &rows, std::ostream &out);

/// For people: the title, aligned columns (numbers right-aligned, the tree column indented two
/// blanks per level), then the notes. Throws what CheckNumbers throws, before writing.
void WriteText(const Report &report, std::ostream &out);

/// RFC 4180: (the heading, see CsvOptions), a header row, then one record per row; fields
/// holding a comma, a quote, CR or LF are quoted (quotes doubled); CRLF line ends; UTF-8;
/// numbers with '.' as decimal separator; an empty field for no value. Throws what CheckNumbers
/// throws, before writing.
void WriteCsv(const Report &report, std::ostream &out, const CsvOptions &options = {});

/// Tab-separated with a header row, for pasting into a spreadsheet (tabs and line breaks in
/// values become blanks, texts a spreadsheet would run neutralised as in CSV); numbers as in
/// CSV, or as `number` writes them when given (the window writes them in the user's locale, as
/// a spreadsheet of that locale reads them).
std::string TabSeparated(const Report &report,
                         const std::function<std::string(double)> &number = {});

/// One JSON object: "report", "title", "part", "units", "columns" (names), "rows" (arrays of
/// values: numbers as numbers, no value as null, texts as strings; the Note column always a
/// text, "" for no note) and "notes". Throws what CheckNumbers throws, before writing.
void WriteJson(const Report &report, std::ostream &out);

/// The most characters an XLSX cell holds.
constexpr std::size_t XlsxCellCharacters = 32767;

/// An XLSX workbook at `path` through libxlsxwriter, written whole or not at all (WholeFile): a
/// sheet "Report" with the title, the part and the units above the table, then a bold header
/// row that stays in view (frozen), numbers as numbers, no value as an empty cell and columns
/// as wide as their contents (up to 80 characters); a sheet "Notes" when there are notes. A text
/// longer than a cell holds is cut to XlsxCellCharacters (ending in "…") and a note says so;
/// rows beyond the most a sheet holds are left out and a note says so. Throws what CheckNumbers
/// throws, and std::runtime_error "Cannot write <path>: <reason>." when it cannot be written.
void WriteXlsx(const Report &report, const std::string &path);

/// A further sheet of a workbook: its name (unique, as Excel takes it: see
/// AssemblySheets::SheetNames) and the report it shows.
struct XlsxSheet
{
    std::string name;
    Report report;
};

/// WriteXlsx with `further` sheets after "Report", each laid out as "Report" is; the notes of
/// `report` on "Notes" after them. Throws what WriteXlsx throws (CheckNumbers for every sheet).
void WriteXlsxSheets(const Report &report, const std::vector<XlsxSheet> &further,
                     const std::string &path);

/// The file name an export of report `reportName` ("summary") of `part` is offered under:
/// "<part> <reportName>.<extension>" ("PMP-100 summary.csv"), or "<reportName>.<extension>"
/// without a part; characters that file names do not hold on common systems (/ \ : * ? " < > |
/// and control characters) become '_', and leading dots and blanks go.
std::string ExportFileName(const std::string &reportName, const std::string &part,
                           const std::string &extension);

}  // namespace reports
