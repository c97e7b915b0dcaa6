#include "ReportFormats.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "ClassicNumbers.h"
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
std::size_t Width(const std::string &text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

/// `text` cut to at most `characters` code points, the last one "…" when cut.
std::string CutTo(const std::string &text, std::size_t characters)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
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
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits;
}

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

std::string Neutralised(const std::string &text)
{
    return RunsAsFormula(text) ? "'" + text : text;
}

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

std::string JsonValue(const Cell &cell)
{
    if (std::holds_alternative<std::monostate>(cell)) {
        return "null";
    }
    if (IsNumber(cell)) {
        return CellText(cell);
    }
    return JsonString(std::get<std::string>(cell));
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
    lxw_workbook *workbook = workbook_new(path.c_str());
    if (workbook == nullptr) {
        throw std::runtime_error("the workbook cannot be made (out of memory)");
    }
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
        auto text = [&](lxw_worksheet *to, lxw_row_t row, lxw_col_t column,
                        const std::string &value, lxw_format *format, const std::string &where) {
            const std::size_t characters = Width(value);
            if (characters <= XlsxCellCharacters) {
                Check(worksheet_write_string(to, row, column, value.c_str(), format));
                return;
            }
            Check(worksheet_write_string(to, row, column, CutTo(value, XlsxCellCharacters).c_str(),
                                         format));
            notes.push_back("The text " + where + " has " + Thousands(characters) +
                            " characters; it was cut to the " + Thousands(XlsxCellCharacters) +
                            " a cell holds (CSV and JSON hold it whole).");
        };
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
            worksheet_freeze_panes(target, rowIndex, 0);
            std::size_t written = 0;
            for (const Row &row : shown.rows) {
                if (rowIndex >= LXW_ROW_MAX) {
                    break;
                }
                for (std::size_t c = 0; c < shown.columns.size() && c < row.cells.size(); ++c) {
                    const Cell &cell = row.cells[c];
                    const auto column = static_cast<lxw_col_t>(c);
                    if (const double *number = std::get_if<double>(&cell)) {
                        Check(worksheet_write_number(target, rowIndex, column, *number, nullptr));
                        widths[c] = std::max(widths[c], CellText(cell).size());
                    } else if (const std::string *value = std::get_if<std::string>(&cell)) {
                        if (!value->empty()) {
                            char name[32];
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
            if (extraSheet == nullptr) {
                throw std::runtime_error(
                    "the sheet " + extra.name +
                    " cannot be made (a name Excel refuses, or out of memory)");
            }
            writeSheet(extraSheet, extra.report);
        }
        if (!notes.empty()) {
            lxw_worksheet *noteSheet = workbook_add_worksheet(workbook, "Notes");
            if (noteSheet == nullptr) {
                throw std::runtime_error("the sheet cannot be made (out of memory)");
            }
            lxw_row_t noteRow = 0;
            const std::size_t ownNotes = notes.size();
            for (std::size_t n = 0; n < ownNotes && noteRow < LXW_ROW_MAX; ++n) {
                text(noteSheet, noteRow++, 0, notes[n], nullptr, "of a note");
            }
            for (std::size_t n = ownNotes; n < notes.size() && noteRow < LXW_ROW_MAX; ++n) {
                Check(worksheet_write_string(noteSheet, noteRow++, 0, notes[n].c_str(), nullptr));
            }
        }
    } catch (...) {
        workbook_close(workbook);
        throw;
    }
    Check(workbook_close(workbook));
}

}  // namespace

void CheckNumbers(const Report &report)
{
    auto check = [](double value, const std::string &what) {
        if (std::isnan(value)) {
            throw NumberOutOfRange(what + " is not a number; nothing was written.");
        }
        if (std::isinf(value)) {
            throw NumberOutOfRange(what +
                                   " is beyond the range of numbers (more than 1.8e308); nothing "
                                   "was written. Fewer units may give figures in range.");
        }
    };
    check(report.units, "The number of units");
    const int idColumn = report.ColumnIndex("ID");
    for (std::size_t r = 0; r < report.rows.size(); ++r) {
        const Row &row = report.rows[r];
        for (std::size_t c = 0; c < row.cells.size() && c < report.columns.size(); ++c) {
            if (const double *number = std::get_if<double>(&row.cells[c])) {
                if (!std::isfinite(*number)) {
                    std::string id;
                    if (idColumn >= 0 && static_cast<std::size_t>(idColumn) < row.cells.size()) {
                        id = CellText(row.cells[static_cast<std::size_t>(idColumn)]);
                    }
                    check(*number, report.columns[c].name + " of row " + std::to_string(r + 1) +
                                       (id.empty() ? "" : " (" + id + ")"));
                }
            }
        }
    }
}

void WriteText(const Report &report, std::ostream &out)
{
    CheckNumbers(report);
    const std::size_t columns = report.columns.size();
    std::vector<std::size_t> widths(columns, 0);
    for (std::size_t c = 0; c < columns; ++c) {
        widths[c] = Width(report.columns[c].name);
    }
    for (const Row &row : report.rows) {
        for (std::size_t c = 0; c < columns; ++c) {
            widths[c] = std::max(widths[c], Width(CellFor(report, row, c)));
        }
    }
    auto line = [&](auto textOf) {
        std::string text;
        for (std::size_t c = 0; c < columns; ++c) {
            const std::string value = textOf(c);
            const std::string pad(widths[c] - Width(value), ' ');
            if (c > 0) {
                text += "  ";
            }
            text += report.columns[c].numeric ? pad + value : value + pad;
        }
        while (!text.empty() && text.back() == ' ') {
            text.pop_back();
        }
        out << text << '\n';
    };
    if (!report.title.empty()) {
        out << report.title;
        if (!report.part.empty()) {
            out << " (units: " << CellText(report.units) << ")";
        }
        out << "\n\n";
    }
    line([&](std::size_t c) { return report.columns[c].name; });
    for (const Row &row : report.rows) {
        line([&](std::size_t c) { return CellFor(report, row, c); });
    }
    if (!report.notes.empty()) {
        out << '\n';
        for (const std::string &note : report.notes) {
            out << note << '\n';
        }
    }
}

void WriteCsv(const Report &report, std::ostream &out, const CsvOptions &options)
{
    CheckNumbers(report);
    auto text = [&options](const std::string &value) {
        return CsvField(options.raw ? value : Neutralised(value));
    };
    if (options.heading) {
        // Every record as long as the header row, for readers that want them alike.
        const std::size_t columns = std::max<std::size_t>(report.columns.size(), 1);
        const std::string padding(columns - 1, ',');
        const std::string rest(std::max<std::size_t>(columns, 2) - 2, ',');
        out << text(report.title) << padding << "\r\n";
        if (!report.part.empty()) {
            out << "Part," << text(report.part) << rest << "\r\n";
            out << "Units," << CellText(report.units) << rest << "\r\n";
        }
        out << padding << "\r\n";
    }
    for (std::size_t c = 0; c < report.columns.size(); ++c) {
        out << (c > 0 ? "," : "") << text(report.columns[c].name);
    }
    out << "\r\n";
    for (const Row &row : report.rows) {
        for (std::size_t c = 0; c < report.columns.size(); ++c) {
            out << (c > 0 ? "," : "");
            if (c >= row.cells.size()) {
                continue;
            }
            const Cell &cell = row.cells[c];
            out << (IsNumber(cell) ? CellText(cell) : text(CellText(cell)));
        }
        out << "\r\n";
    }
}

std::string TabSeparated(const Report &report, const std::function<std::string(double)> &number)
{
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
    out << "{\n  \"report\": " << JsonString(report.name)
        << ",\n  \"title\": " << JsonString(report.title)
        << ",\n  \"part\": " << JsonString(report.part)
        << ",\n  \"units\": " << CellText(report.units) << ",\n  \"columns\": [";
    for (std::size_t c = 0; c < report.columns.size(); ++c) {
        out << (c > 0 ? ", " : "") << JsonString(report.columns[c].name);
    }
    out << "],\n  \"rows\": [";
    for (std::size_t r = 0; r < report.rows.size(); ++r) {
        out << (r > 0 ? ",\n    [" : "\n    [");
        const Row &row = report.rows[r];
        for (std::size_t c = 0; c < report.columns.size(); ++c) {
            out << (c > 0 ? ", " : "")
                << (c < row.cells.size() ? JsonValue(row.cells[c]) : std::string("null"));
        }
        out << "]";
    }
    out << (report.rows.empty() ? "],\n" : "\n  ],\n") << "  \"notes\": [";
    for (std::size_t n = 0; n < report.notes.size(); ++n) {
        out << (n > 0 ? ",\n    " : "\n    ") << JsonString(report.notes[n]);
    }
    out << (report.notes.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

void WriteXlsx(const Report &report, const std::string &path)
{
    WriteXlsxSheets(report, {}, path);
}

void WriteXlsxSheets(const Report &report, const std::vector<XlsxSheet> &further,
                     const std::string &path)
{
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
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f ||
            std::string("/\\:*?\"<>|").find(c) != std::string::npos) {
            c = '_';
        }
    }
    name.erase(0, name.find_first_not_of(". "));
    if (name.empty()) {
        name = reportName;
    }
    return name + "." + extension;
}

}  // namespace reports
