/*
 * Turns a finished report into plain text, CSV, JSON, tab-separated text or an XLSX workbook.
 * Text, CSV and JSON have one writer each, which takes a report's head and a source that hands
 * over the rows one at a time; WriteText, WriteCsv and WriteJson wrap a whole report as such a
 * source, and the functions ending in Rows pass on the caller's. These three and the XLSX
 * functions run CheckNumbers first, so that a NaN or an infinity throws before any output. The
 * workbook is built apart under a temporary name and gathers notes on cut texts and dropped rows
 * on the way.
 */
#include "ReportFormats.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string_view>

#include "ClassicNumbers.h"
#include "HeldCell.h"
#include "WholeFile.h"

namespace reports {

namespace {

/// The widest column an XLSX sheet is given, in characters.
constexpr std::size_t kXlsxMaxWidth = 80;

bool IsNumber(const Cell &cell)
{
    return std::holds_alternative<double>(cell);
}

/// Number of characters (UTF-8 code points) of a text, for alignment.
std::size_t Width(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // The second and later bytes of a UTF-8 character have the form 10xxxxxx, which the mask
        // turns into 0x80. Leaving them out counts "é", two bytes, as one.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

/// `text` cut to at most `characters` code points, the last one "…" when cut.
std::string CutTo(const std::string &text, std::size_t characters)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Counts at the first byte of each character and cuts where the last allowed one begins,
        // never inside a character: with 4, "abcdef" is cut at 'd', when the count is 3, to
        // "abc…". A text of exactly 4 characters would be cut too, so compare the width before
        // calling.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && count++ == characters - 1) {
            return text.substr(0, at) + "\u2026";
        }
    }
    return text;
}

/// 40000 as "40,000".
std::string Thousands(std::size_t number)
{
    std::string digits = std::to_string(number);
    // Goes from right to left, so that a comma put in does not shift the places still to come:
    // 1048576 becomes "1048,576" at 4, then "1,048,576" at 1. Up to three digits get none.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits;
}

// The cell as the text format shows it, used to measure widths. It must indent as TextOf does, two
// blanks per level, or the tree column comes out too narrow: "P7" at level 3 needs 6 + 2 = 8
// characters. A missing cell is empty and a negative level counts as 0.
std::string CellFor(const Report &report, const Row &row, std::size_t column)
{
    std::string text = column < row.cells.size() ? CellText(row.cells[column]) : std::string();
    if (static_cast<int>(column) == report.treeColumn) {
        text = std::string(static_cast<std::size_t>(std::max(row.level, 0)) * 2, ' ') + text;
    }
    return text;
}

/// A text a spreadsheet would take for a formula (OWASP's list of first characters).
bool RunsAsFormula(const std::string &text)
{
    return !text.empty() && std::string("=+-@\t\r").find(text[0]) != std::string::npos;
}

// The apostrophe takes the first place, so "=A1" becomes "'=A1". This is for texts only: the
// writers let number cells past it, so the number -5 stays -5 while the text "-5" becomes "'-5".
std::string Neutralised(const std::string &text)
{
    return RunsAsFormula(text) ? "'" + text : text;
}

// Quotes only where a comma, a quote or a line break would end or split the field, and doubles the
// quotes inside: a"b becomes "a""b".
std::string CsvField(const std::string &text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string JsonString(const std::string &text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

/// The reason of a libxlsxwriter error, without its closing full stop.
std::string XlsxReason(lxw_error error)
{
    std::string reason = lxw_strerror(error);
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) {
        reason.pop_back();
    }
    return reason;
}

// libxlsxwriter reports failures by return value. Thrown instead, they all reach the one handler
// in WriteWorkbook that closes the workbook.
void Check(lxw_error error)
{
    if (error != LXW_NO_ERROR) {
        throw std::runtime_error(XlsxReason(error));
    }
}

/// Writes one workbook at `path` (a private name that WholeFile moves into place): the first
/// report on the sheet "Report", each further one on its sheet as named, the first report's
/// notes (and those of the writing) on "Notes".
void WriteWorkbook(const Report &report, const std::vector<XlsxSheet> &further,
                   const std::string &path)
{
    // Constant memory: each row goes to the sheet's file as the next one starts (the sheets
    // are written row by row in order), and strings stand in their cells, so that a workbook
    // of a million rows does not hold them all again. Its files stay in the private folder.
    std::string folder = std::filesystem::path(path).parent_path().string();
    lxw_workbook_options workbookOptions = {};
    workbookOptions.constant_memory = LXW_TRUE;
    workbookOptions.tmpdir = folder.empty() ? nullptr : folder.data();
    lxw_workbook *workbook = workbook_new_opt(path.c_str(), &workbookOptions);
    if (workbook == nullptr) {
        throw std::runtime_error("the workbook cannot be made (out of memory)");
    }
    // A copy, because writing the sheets adds notes of its own and the report is const.
    std::vector<std::string> notes = report.notes;
    try {
        lxw_doc_properties properties = {};
        properties.title = const_cast<char *>(report.title.c_str());
        Check(workbook_set_properties(workbook, &properties));
        lxw_format *bold = workbook_add_format(workbook);
        format_set_bold(bold);
        lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Report");
        if (sheet == nullptr) {
            throw std::runtime_error("the sheet cannot be made (out of memory)");
        }
        // Writes a text and, when it is longer than a cell can hold, cuts it and records that in
        // `notes`; `where` completes the sentence "The text ... has". Fixed labels pass an empty
        // `where`, as they are never cut.
        auto text = [&](lxw_worksheet *to, lxw_row_t row, lxw_col_t column,
                        const std::string &value, lxw_format *format, const std::string &where) {
            const std::size_t characters = Width(value);
            if (characters <= XlsxCellCharacters) {
                Check(worksheet_write_string(to, row, column, value.c_str(), format));
                return;
            }
            Check(worksheet_write_string(to, row, column, CutTo(value, XlsxCellCharacters).c_str(),
                                         format));
            // `value` may itself be an element of `notes`, which this call can move in memory. It
            // must not be used after this point.
            notes.push_back("The text " + where + " has " + Thousands(characters) +
                            " characters; it was cut to the " + Thousands(XlsxCellCharacters) +
                            " a cell holds (CSV and JSON hold it whole).");
        };
        // Lays out a sheet from the top down, as constant memory needs. With a part, the title is
        // in row 0, part and units in 1 and 2, row 3 is empty, the headings are in 4 and the first
        // data row is 5; without one, the headings are in 2 and the data starts at 3.
        auto writeSheet = [&](lxw_worksheet *target, const Report &shown) {
            lxw_row_t rowIndex = 0;
            text(target, rowIndex++, 0, shown.title, bold, "of the title");
            if (!shown.part.empty()) {
                text(target, rowIndex, 0, "Part", nullptr, "");
                text(target, rowIndex++, 1, shown.part, nullptr, "of the part");
                text(target, rowIndex, 0, "Units", nullptr, "");
                Check(worksheet_write_number(target, rowIndex++, 1, shown.units, nullptr));
            }
            ++rowIndex;
            std::vector<std::size_t> widths(shown.columns.size(), 0);
            for (std::size_t c = 0; c < shown.columns.size(); ++c) {
                text(target, rowIndex, static_cast<lxw_col_t>(c), shown.columns[c].name, bold,
                     "of a heading");
                widths[c] = Width(shown.columns[c].name);
            }
            ++rowIndex;
            // Called when rowIndex is the first data row, so that everything above it, headings
            // included, stays in view while scrolling.
            worksheet_freeze_panes(target, rowIndex, 0);
            std::size_t written = 0;
            for (const Row &row : shown.rows) {
                // Rows are counted from 0, so LXW_ROW_MAX is the first index that does not fit.
                // With 1,048,576 rows to a sheet and five above the data, 1,048,571 rows of a
                // report with a part are written; the note after the loop tells of the others.
                if (rowIndex >= LXW_ROW_MAX) {
                    break;
                }
                // Cells beyond the last column have no heading and no entry in `widths`, so they
                // are left out. Missing cells stay blank.
                for (std::size_t c = 0; c < shown.columns.size() && c < row.cells.size(); ++c) {
                    const Cell &cell = row.cells[c];
                    const auto column = static_cast<lxw_col_t>(c);
                    if (const double *number = std::get_if<double>(&cell)) {
                        Check(worksheet_write_number(target, rowIndex, column, *number, nullptr));
                        // The text of a number is plain ASCII, so its bytes are its characters.
                        widths[c] = std::max(widths[c], CellText(cell).size());
                    } else if (const std::string *value = std::get_if<std::string>(&cell)) {
                        // An empty text leaves the cell unwritten, just as a cell without a value
                        // does.
                        if (!value->empty()) {
                            char name[32];
                            // Gives the name a reader sees in the spreadsheet: row 4, column 2 is
                            // "C5".
                            lxw_rowcol_to_cell(name, rowIndex, column);
                            text(target, rowIndex, column, *value, nullptr,
                                 std::string("in cell ") + name + " (" + shown.columns[c].name +
                                     ")");
                            widths[c] = std::max(widths[c], std::min(Width(*value), kXlsxMaxWidth));
                        }
                    }
                }
                ++rowIndex;
                ++written;
            }
            if (written < shown.rows.size()) {
                notes.push_back("The report has " + Thousands(shown.rows.size()) +
                                " rows; a sheet holds " + Thousands(written) +
                                " of them below the heading, and the rows after that are not in "
                                "this workbook (CSV and JSON hold them all).");
            }
            for (std::size_t c = 0; c < widths.size(); ++c) {
                // A little more than the longest text: the characters of a proportional font vary.
                const double width = static_cast<double>(std::min(widths[c], kXlsxMaxWidth)) + 2;
                Check(worksheet_set_column(target, static_cast<lxw_col_t>(c),
                                           static_cast<lxw_col_t>(c), width, nullptr));
            }
        };
        writeSheet(sheet, report);
        for (const XlsxSheet &extra : further) {
            lxw_worksheet *extraSheet = workbook_add_worksheet(workbook, extra.name.c_str());
            // Null also comes back for a name already used in this workbook, so a further sheet
            // cannot be called "Report".
            if (extraSheet == nullptr) {
                throw std::runtime_error(
                    "the sheet " + extra.name +
                    " cannot be made (a name Excel refuses, or out of memory)");
            }
            writeSheet(extraSheet, extra.report);
        }
        // Comes last, since any of the sheets before may have added notes. Notes of the further
        // reports are not collected here.
        if (!notes.empty()) {
            lxw_worksheet *noteSheet = workbook_add_worksheet(workbook, "Notes");
            if (noteSheet == nullptr) {
                throw std::runtime_error("the sheet cannot be made (out of memory)");
            }
            lxw_row_t noteRow = 0;
            // Fixed before the loop, because `text` adds to `notes` when a note itself is too
            // long. The second loop writes those additions directly, without `text`, so that they
            // cannot add more and the writing ends.
            const std::size_t ownNotes = notes.size();
            for (std::size_t n = 0; n < ownNotes && noteRow < LXW_ROW_MAX; ++n) {
                text(noteSheet, noteRow++, 0, notes[n], nullptr, "of a note");
            }
            for (std::size_t n = ownNotes; n < notes.size() && noteRow < LXW_ROW_MAX; ++n) {
                Check(worksheet_write_string(noteSheet, noteRow++, 0, notes[n].c_str(), nullptr));
            }
        }
    } catch (...) {
        // Closing also frees the workbook. Its result is ignored, so that the caller learns the
        // first error and not one that follows from it.
        workbook_close(workbook);
        throw;
    }
    // The file is put together on closing, so errors such as a full disk may show only here. The
    // call is outside the try block, because a failure inside it would close, and free, the
    // workbook twice.
    Check(workbook_close(workbook));
}

}  // namespace

// `what` begins the message and so must read as the subject of a sentence, such as "The number of
// units".
void CheckNumber(double value, const std::string &what)
{
    if (std::isnan(value)) {
        throw NumberOutOfRange(what + " is not a number; nothing was written.");
    }
    if (std::isinf(value)) {
        throw NumberOutOfRange(what +
                               " is beyond the range of numbers (more than 1.8e308); nothing "
                               "was written. Fewer units may give figures in range.");
    }
}

void CheckNumbers(const Report &report)
{
    const auto check = &CheckNumber;
    check(report.units, "The number of units");
    const int idColumn = report.ColumnIndex("ID");
    for (std::size_t r = 0; r < report.rows.size(); ++r) {
        const Row &row = report.rows[r];
        // Numbers beyond the last column are not checked; the writers do not output them either.
        for (std::size_t c = 0; c < row.cells.size() && c < report.columns.size(); ++c) {
            if (const double *number = std::get_if<double>(&row.cells[c])) {
                // Tested here first, so that the description is put together only for a bad number
                // and not for every cell of a large report.
                if (!std::isfinite(*number)) {
                    std::string id;
                    if (idColumn >= 0 && static_cast<std::size_t>(idColumn) < row.cells.size()) {
                        id = CellText(row.cells[static_cast<std::size_t>(idColumn)]);
                    }
                    // Rows are counted from 1 for people, and the ID is added when the report has
                    // that column: "Shortage of row 3 (P100)".
                    check(*number, report.columns[c].name + " of row " + std::to_string(r + 1) +
                                       (id.empty() ? "" : " (" + id + ")"));
                }
            }
        }
    }
}

namespace {

/// The rows of a whole report as the row-source forms take them: each cell's text made once per
/// pass.
void ForEachRow(const Report &report,
                const std::function<void(int level, std::span<const HeldCell> cells)> &visit)
{
    // Kept across rows to reuse their memory. The cells are overwritten for the next row, so a
    // visitor must be done with them, or have copied them, when it returns.
    std::vector<std::string> texts;
    std::vector<HeldCell> cells;
    for (const Row &row : report.rows) {
        texts.resize(row.cells.size());
        cells.resize(row.cells.size());
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            const Cell &cell = row.cells[c];
            texts[c] = CellText(cell);
            cells[c] = {IsNumber(cell)                              ? HeldCell::Kind::Number
                        : std::holds_alternative<std::string>(cell) ? HeldCell::Kind::Text
                                                                    : HeldCell::Kind::None,
                        texts[c]};
        }
        visit(row.level, cells);
    }
}

/// The text format of `head` with the rows of `rows`, their columns' widths `rowWidths`.
void TextOf(const Report &head, const std::vector<std::size_t> &rowWidths, const RowSource &rows,
            std::ostream &out)
{
    const std::size_t columns = head.columns.size();
    std::vector<std::size_t> widths(columns, 0);
    for (std::size_t c = 0; c < columns; ++c) {
        // A heading is never narrower than its column. Where rowWidths is too short, the heading
        // alone decides; where a text is wider than its column, the rest of that line moves right.
        widths[c] = std::max(Width(head.columns[c].name), c < rowWidths.size() ? rowWidths[c] : 0);
    }
    std::string text;
    // The blanks before a cell's text are written only when a text follows them: a line ends
    // without its trailing blanks, and most lines end in several empty padded columns.
    std::size_t blanks = 0;
    // Numeric columns get their padding before the text, others after it, with two blanks between
    // columns. In a numeric column of width 6 that is not the first, "12.5" gets 2 + 2 = 4 blanks
    // in front. An empty value still adds its full width to `blanks`, so the next text stands in
    // its own column.
    auto cell = [&](std::size_t c, std::size_t indent, std::string_view value) {
        const std::size_t width = indent + Width(value);
        const std::size_t pad = widths[c] > width ? widths[c] - width : 0;
        blanks += (c > 0 ? 2 : 0) + (head.columns[c].numeric ? pad : 0) + indent;
        if (!value.empty()) {
            text.append(blanks, ' ');
            text += value;
            blanks = 0;
        }
        if (!head.columns[c].numeric) {
            blanks += pad;
        }
    };
    auto end = [&] {
        blanks = 0;
        // Dropping `blanks` removes the padding; this loop removes blanks that belong to the last
        // text itself.
        while (!text.empty() && text.back() == ' ') {
            text.pop_back();
        }
        text += '\n';
        // Each line goes out when it is complete, so only one is held in memory however many rows
        // there are.
        out << text;
        text.clear();
    };
    // Without a title, the part and units are not shown either.
    if (!head.title.empty()) {
        out << head.title;
        if (!head.part.empty()) {
            out << " (units: " << CellText(head.units) << ")";
        }
        out << "\n\n";
    }
    for (std::size_t c = 0; c < columns; ++c) {
        cell(c, 0, head.columns[c].name);
    }
    end();
    // The rows come from the source alone; head.rows is not read.
    rows([&](int level, std::span<const HeldCell> cells) {
        for (std::size_t c = 0; c < columns; ++c) {
            const std::size_t indent = static_cast<int>(c) == head.treeColumn
                                           ? static_cast<std::size_t>(std::max(level, 0)) * 2
                                           : 0;
            cell(c, indent, c < cells.size() ? cells[c].text : std::string_view());
        }
        end();
    });
    // Read after the rows have run, so notes that the source adds to the head meanwhile are
    // written too.
    if (!head.notes.empty()) {
        out << '\n';
        for (const std::string &note : head.notes) {
            out << note << '\n';
        }
    }
}

void CsvOf(const Report &head, const RowSource &rows, std::ostream &out, const CsvOptions &options)
{
    // The apostrophe must come before the quoting: "=A,B" becomes "'=A,B" and is then quoted. The
    // other way round, the first character would be the quote and the test for formulas would miss
    // it.
    auto text = [&options](const std::string &value) {
        return CsvField(options.raw ? value : Neutralised(value));
    };
    if (options.heading) {
        // Every record as long as the header row, for readers that want them alike.
        const std::size_t columns = std::max<std::size_t>(head.columns.size(), 1);
        // One comma fewer than there are columns, and `rest` one fewer again, as the part and
        // units lines already hold two fields. Four columns give ",,," and ",,", so "Part,P100,,"
        // has four fields as well. A report with one column still gets two fields in these lines.
        const std::string padding(columns - 1, ',');
        const std::string rest(std::max<std::size_t>(columns, 2) - 2, ',');
        out << text(head.title) << padding << "\r\n";
        if (!head.part.empty()) {
            out << "Part," << text(head.part) << rest << "\r\n";
            out << "Units," << CellText(head.units) << rest << "\r\n";
        }
        out << padding << "\r\n";
    }
    for (std::size_t c = 0; c < head.columns.size(); ++c) {
        out << (c > 0 ? "," : "") << text(head.columns[c].name);
    }
    out << "\r\n";
    std::string record;
    std::string value;
    rows([&](int, std::span<const HeldCell> cells) {
        for (std::size_t c = 0; c < head.columns.size(); ++c) {
            if (c > 0) {
                record += ',';
            }
            // The comma is already written, so a short row still gets a field for every column.
            if (c >= cells.size()) {
                continue;
            }
            // A number needs neither quotes nor an apostrophe: its decimal separator is '.', and a
            // leading minus must stay for it to be read as a number.
            if (cells[c].kind == HeldCell::Kind::Number) {
                record += cells[c].text;
            } else {
                value.assign(cells[c].text);
                record += text(value);
            }
        }
        record += "\r\n";
        out << record;
        record.clear();
    });
}

void JsonOf(const Report &head, const RowSource &rows, std::ostream &out)
{
    out << "{\n  \"report\": " << JsonString(head.name)
        << ",\n  \"title\": " << JsonString(head.title)
        << ",\n  \"part\": " << JsonString(head.part) << ",\n  \"units\": " << CellText(head.units)
        << ",\n  \"columns\": [";
    for (std::size_t c = 0; c < head.columns.size(); ++c) {
        out << (c > 0 ? ", " : "") << JsonString(head.columns[c].name);
    }
    out << "],\n  \"rows\": [";
    // Tells whether a row has been written, as the source does not say beforehand how many will
    // come. It decides the comma before a row and whether the closing bracket stands on a line of
    // its own; no rows give "[]".
    bool any = false;
    std::string record;
    std::string value;
    rows([&](int, std::span<const HeldCell> cells) {
        record += any ? ",\n    [" : "\n    [";
        any = true;
        for (std::size_t c = 0; c < head.columns.size(); ++c) {
            if (c > 0) {
                record += ", ";
            }
            // A missing cell and one without a value are both null, so every row is as long as the
            // list of columns. An empty text stays "".
            if (c >= cells.size() || cells[c].kind == HeldCell::Kind::None) {
                record += "null";
            } else if (cells[c].kind == HeldCell::Kind::Number) {
                // Written without quotes as a JSON number. JSON has no NaN or infinity, so the
                // figures must be finite by now.
                record += cells[c].text;
            } else {
                value.assign(cells[c].text);
                record += JsonString(value);
            }
        }
        record += "]";
        out << record;
        record.clear();
    });
    out << (any ? "\n  ],\n" : "],\n") << "  \"notes\": [";
    for (std::size_t n = 0; n < head.notes.size(); ++n) {
        out << (n > 0 ? ",\n    " : "\n    ") << JsonString(head.notes[n]);
    }
    out << (head.notes.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

// The source refers to the report without copying it, so the report must outlive it. It can be run
// more than once.
RowSource RowsOf(const Report &report)
{
    return [&report](const std::function<void(int, std::span<const HeldCell>)> &visit) {
        ForEachRow(report, visit);
    };
}

}  // namespace

void WriteText(const Report &report, std::ostream &out)
{
    CheckNumbers(report);
    // The widths must be known before the first line goes out, so the rows are gone through twice:
    // here to measure them, then in TextOf to write them.
    std::vector<std::size_t> widths(report.columns.size(), 0);
    for (const Row &row : report.rows) {
        for (std::size_t c = 0; c < widths.size(); ++c) {
            widths[c] = std::max(widths[c], Width(CellFor(report, row, c)));
        }
    }
    TextOf(report, widths, RowsOf(report), out);
}

void WriteCsv(const Report &report, std::ostream &out, const CsvOptions &options)
{
    CheckNumbers(report);
    CsvOf(report, RowsOf(report), out, options);
}

// Numbers are formatted by `number` when it is set, else by CellText. There is no CheckNumbers
// here, so a value that is not finite goes to the formatter like any other.
std::string TabSeparated(const Report &report, const std::function<std::string(double)> &number)
{
    // Tabs and line breaks inside a text would start a new cell or row, so they become blanks. It
    // runs after Neutralised, which has to see a leading tab to mark it: a tab before "x" gives "'
    // x".
    auto clean = [](std::string text) {
        std::replace_if(
            text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; },
            ' ');
        return text;
    };
    std::string text;
    for (std::size_t c = 0; c < report.columns.size(); ++c) {
        text += (c > 0 ? "\t" : "") + clean(Neutralised(report.columns[c].name));
    }
    text += '\n';
    for (const Row &row : report.rows) {
        for (std::size_t c = 0; c < report.columns.size(); ++c) {
            text += (c > 0 ? "\t" : "");
            if (c < row.cells.size()) {
                const Cell &cell = row.cells[c];
                // Null when there is no formatter or the cell holds no number; the next test then
                // tells these two apart.
                const double *value = number ? std::get_if<double>(&cell) : nullptr;
                text += value != nullptr ? number(*value)
                        : IsNumber(cell) ? CellText(cell)
                                         : clean(Neutralised(CellText(cell)));
            }
        }
        text += '\n';
    }
    return text;
}

void WriteJson(const Report &report, std::ostream &out)
{
    CheckNumbers(report);
    JsonOf(report, RowsOf(report), out);
}

// Checks no numbers, unlike WriteText, and `widths` must be measured beforehand, in characters and
// with the tree's indent included.
void WriteTextRows(const Report &head, const std::vector<std::size_t> &widths,
                   const RowSource &rows, std::ostream &out)
{
    TextOf(head, widths, rows, out);
}

// As in WriteTextRows, the figures must have been checked by the caller.
void WriteCsvRows(const Report &head, const RowSource &rows, std::ostream &out,
                  const CsvOptions &options)
{
    CsvOf(head, rows, out, options);
}

void WriteJsonRows(const Report &head, const RowSource &rows, std::ostream &out)
{
    JsonOf(head, rows, out);
}

void WriteXlsx(const Report &report, const std::string &path)
{
    WriteXlsxSheets(report, {}, path);
}

void WriteXlsxSheets(const Report &report, const std::vector<XlsxSheet> &further,
                     const std::string &path)
{
    // All reports are checked before the file is begun, so a bad number on a later sheet does not
    // leave a workbook half written.
    CheckNumbers(report);
    for (const XlsxSheet &sheet : further) {
        CheckNumbers(sheet.report);
    }
    const ClassicNumbers classic;
    WholeFile::WriteByName(
        path, [&](const std::string &temporary) { WriteWorkbook(report, further, temporary); });
}

std::string ExportFileName(const std::string &reportName, const std::string &part,
                           const std::string &extension)
{
    std::string name = part.empty() ? reportName : part + " " + reportName;
    for (char &c : name) {
        // Control characters and those that Windows forbids in file names become '_': part "A/B"
        // and "explode" give "A_B explode". The cast keeps UTF-8 bytes from counting as control
        // characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f ||
            std::string("/\\:*?\"<>|").find(c) != std::string::npos) {
            c = '_';
        }
    }
    // Leading dots and blanks go, so a part "..x" gives neither a hidden file nor a relative path.
    // If nothing else is left, the position is npos, everything is erased and the report's name
    // stands in.
    name.erase(0, name.find_first_not_of(". "));
    if (name.empty()) {
        name = reportName;
    }
    return name + "." + extension;
}

}  // namespace reports
