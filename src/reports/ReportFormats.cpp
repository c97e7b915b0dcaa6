#include "ReportFormats.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace reports {

namespace {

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

std::string CellFor(const Report &report, const Row &row, std::size_t column)
{
    std::string text = column < row.cells.size() ? CellText(row.cells[column]) : std::string();
    if (static_cast<int>(column) == report.treeColumn) {
        text = std::string(static_cast<std::size_t>(std::max(row.level, 0)) * 2, ' ') + text;
    }
    return text;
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

}  // namespace

void WriteText(const Report &report, std::ostream &out)
{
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

void WriteCsv(const Report &report, std::ostream &out)
{
    for (std::size_t c = 0; c < report.columns.size(); ++c) {
        out << (c > 0 ? "," : "") << CsvField(report.columns[c].name);
    }
    out << "\r\n";
    for (const Row &row : report.rows) {
        for (std::size_t c = 0; c < report.columns.size(); ++c) {
            out << (c > 0 ? "," : "")
                << CsvField(c < row.cells.size() ? CellText(row.cells[c]) : std::string());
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
        text += (c > 0 ? "\t" : "") + clean(report.columns[c].name);
    }
    text += '\n';
    for (const Row &row : report.rows) {
        for (std::size_t c = 0; c < report.columns.size(); ++c) {
            const double *value =
                c < row.cells.size() && number ? std::get_if<double>(&row.cells[c]) : nullptr;
            text += (c > 0 ? "\t" : "") + clean(value != nullptr       ? number(*value)
                                                : c < row.cells.size() ? CellText(row.cells[c])
                                                                       : std::string());
        }
        text += '\n';
    }
    return text;
}

void WriteJson(const Report &report, std::ostream &out)
{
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
    lxw_workbook *workbook = workbook_new(path.c_str());
    if (workbook == nullptr) {
        throw std::runtime_error("Cannot create the workbook " + path + ".");
    }
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Report");
    for (std::size_t c = 0; c < report.columns.size(); ++c) {
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), report.columns[c].name.c_str(),
                               bold);
    }
    worksheet_freeze_panes(sheet, 1, 0);
    lxw_row_t rowIndex = 1;
    for (const Row &row : report.rows) {
        for (std::size_t c = 0; c < report.columns.size() && c < row.cells.size(); ++c) {
            const Cell &cell = row.cells[c];
            const auto column = static_cast<lxw_col_t>(c);
            if (const double *number = std::get_if<double>(&cell)) {
                worksheet_write_number(sheet, rowIndex, column, *number, nullptr);
            } else if (const std::string *text = std::get_if<std::string>(&cell)) {
                if (!text->empty()) {
                    worksheet_write_string(sheet, rowIndex, column, text->c_str(), nullptr);
                }
            }
        }
        ++rowIndex;
    }
    if (!report.notes.empty()) {
        lxw_worksheet *notes = workbook_add_worksheet(workbook, "Notes");
        lxw_row_t noteRow = 0;
        for (const std::string &note : report.notes) {
            worksheet_write_string(notes, noteRow++, 0, note.c_str(), nullptr);
        }
    }
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR) {
        throw std::runtime_error("Cannot write the workbook " + path + ": " + lxw_strerror(error) +
                                 ".");
    }
}

}  // namespace reports
