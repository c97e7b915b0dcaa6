#include "HtmlPieceList.h"

#include <charconv>
#include <ctime>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ReportFormats.h"
#include "model/StructureWalk.h"
#include "reports/PieceListPage.h"

namespace reports {

namespace {

/// `text` as HTML text or attribute value.
std::string HtmlEscaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

/// Appends `text` as a JSON string that can stand inside a script element: besides what JSON
/// needs, < > & and the line separators U+2028 / U+2029 are \u escapes, so neither "</script>"
/// nor "<!--" can occur in it.
void AppendJsonString(std::string &out, std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == '<' || c == '>' || c == '&') {
            out += "\\u00";
            out += Hex[c >> 4];
            out += Hex[c & 15];
        } else if (c == 0xE2 && i + 2 < text.size() && text[i + 1] == '\x80' &&
                   (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
            out += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

/// The shortest text that reads back as `value` (finite, see CheckNumbers).
void AppendJsonNumber(std::string &out, double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

/// An SVG file of the window's pictures as a <symbol> of that id.
std::string Symbol(std::string_view svg, std::string_view id)
{
    const std::size_t open = svg.find("<svg");
    const std::size_t body = svg.find('>', open) + 1;
    const std::size_t close = svg.rfind("</svg>");
    std::string content(svg.substr(body, close - body));
    // The comments describe the picture for its maker, not for the page.
    for (std::size_t start; (start = content.find("<!--")) != std::string::npos;) {
        content.erase(start, content.find("-->", start) + 3 - start);
    }
    return "<symbol id=\"" + std::string(id) + "\" viewBox=\"0 0 16 16\">" + content + "</symbol>";
}

/// Replaces the first `marker` at or after `from` and returns where the text put in ends: the
/// markers are replaced in the order the template has them, so a text put in is never searched.
std::size_t Replace(std::string &page, std::size_t from, std::string_view marker,
                    const std::string &with)
{
    const std::size_t at = page.find(marker, from);
    page.replace(at, marker.size(), with);
    return at + with.size();
}

std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

/// The rows as the page's data: distinct sub-trees once, each a record of its children's
/// records and its cells.
class PageData
{
public:
    PageData(const Report &report, int levels) : m_report(report)
    {
        m_quantity = report.ColumnIndex("Quantity");
        m_extended = report.ColumnIndex("Extended quantity");
        m_level = report.ColumnIndex("Level");
        m_id = report.ColumnIndex("ID");
        if (m_id < 0) {
            m_id = report.treeColumn >= 0 ? report.treeColumn : 0;
        }
        m_note = report.ColumnIndex("Note");
        m_strings.emplace_back();
        m_stringIndex.emplace(std::string(), 0);
        BuildTree(levels);
        m_derived = m_extended >= 0 && ExtendedFollowsQuantities();
    }

    bool LeftOut() const { return m_leftOut; }

    /// The JSON object the page's script reads.
    std::string Json()
    {
        std::vector<int> records(m_report.rows.size(), -1);
        std::vector<std::pair<std::size_t, std::size_t>> stack;  // row, next child
        std::string top;
        for (const std::size_t root : m_tops) {
            stack.push_back({root, 0});
            while (!stack.empty()) {
                auto &[row, next] = stack.back();
                if (next < m_children[row].size()) {
                    const std::size_t child = m_children[row][next++];
                    stack.push_back({child, 0});
                    continue;
                }
                records[row] = Record(row, records);
                stack.pop_back();
            }
            top += top.empty() ? "[" : ",[";
            top += std::to_string(records[root]);
            const Cell &extended = CellAt(root, m_extended);
            if (const double *value = std::get_if<double>(&extended)) {
                top += ',';
                AppendJsonNumber(top, *value);
            }
            top += ']';
        }
        std::string json = "{\"columns\":[";
        bool first = true;
        for (std::size_t c = 0; c < m_report.columns.size(); ++c) {
            if (int(c) == m_level) {
                continue;
            }
            json += first ? "" : ",";
            first = false;
            json += "[";
            AppendJsonString(json, m_report.columns[c].name);
            json += m_report.columns[c].numeric ? ",1]" : ",0]";
        }
        json += "],\"roles\":{";
        json += "\"kind\":" + std::to_string(Stored(m_report.ColumnIndex("Kind")));
        json += ",\"id\":" + std::to_string(Stored(m_id));
        json += ",\"description\":" + std::to_string(Stored(m_report.ColumnIndex("Description")));
        json += ",\"quantity\":" + std::to_string(Stored(m_quantity));
        json += ",\"extended\":" + std::to_string(Stored(m_extended));
        json += ",\"note\":" + std::to_string(Stored(m_note));
        json += std::string("},\"derived\":") + (m_derived ? "true" : "false");
        json += ",\"strings\":[";
        for (std::size_t i = 0; i < m_strings.size(); ++i) {
            json += i == 0 ? "" : ",";
            AppendJsonString(json, m_strings[i]);
        }
        json += "],\"records\":[";
        for (std::size_t i = 0; i < m_records.size(); ++i) {
            json += i == 0 ? "" : ",";
            json += m_records[i];
        }
        json += "],\"top\":[" + top + "],\"notes\":[";
        for (std::size_t i = 0; i < m_report.notes.size(); ++i) {
            json += i == 0 ? "" : ",";
            AppendJsonString(json, m_report.notes[i]);
        }
        if (m_leftOut) {
            json += m_report.notes.empty() ? "" : ",";
            AppendJsonString(json,
                             "Rows below level " + std::to_string(m_levels) + " are left out.");
        }
        json += "]}";
        return json;
    }

private:
    const std::vector<Cell> &Cells(std::size_t row) const { return m_report.rows[row].cells; }

    /// The cell of `row` in report column `column`; nothing for no column (-1) or a row with
    /// fewer cells.
    const Cell &CellAt(std::size_t row, int column) const
    {
        static const Cell none;
        const std::vector<Cell> &cells = Cells(row);
        return column >= 0 && std::size_t(column) < cells.size() ? cells[std::size_t(column)]
                                                                 : none;
    }

    /// The position of report column `column` in a record's cells; -1 for none.
    int Stored(int column) const
    {
        if (column < 0) {
            return -1;
        }
        return m_level >= 0 && column > m_level ? column - 1 : column;
    }

    void BuildTree(int levels)
    {
        m_levels = levels;
        m_children.resize(m_report.rows.size());
        std::vector<std::pair<int, std::size_t>> above;  // level, row
        for (std::size_t row = 0; row < m_report.rows.size(); ++row) {
            const int level = m_report.rows[row].level;
            if (levels >= 0 && level > levels) {
                m_leftOut = true;
                continue;
            }
            while (!above.empty() && above.back().first >= level) {
                above.pop_back();
            }
            if (above.empty()) {
                m_tops.push_back(row);
            } else {
                m_children[above.back().second].push_back(row);
            }
            above.push_back({level, row});
        }
    }

    /// Whether each row's extended quantity is its parent's times its own quantity (0 when it
    /// has none), as the explosion computes it: then the page computes it along the path and a
    /// shared sub-tree need not carry the figures of each of its places.
    bool ExtendedFollowsQuantities() const
    {
        for (std::size_t row = 0; row < m_children.size(); ++row) {
            for (const std::size_t child : m_children[row]) {
                const double *value = std::get_if<double>(&CellAt(child, m_extended));
                if (value == nullptr) {
                    continue;
                }
                const double *parent = std::get_if<double>(&CellAt(row, m_extended));
                const double *quantity = std::get_if<double>(&CellAt(child, m_quantity));
                if (parent == nullptr || *value != *parent * (quantity ? *quantity : 0.0)) {
                    return false;
                }
            }
        }
        return true;
    }

    int StringIndex(const std::string &text)
    {
        const auto [at, added] = m_stringIndex.emplace(text, int(m_strings.size()));
        if (added) {
            m_strings.push_back(text);
        }
        return at->second;
    }

    /// The record of `row`, whose children have theirs: [2 × children + loop, children...,
    /// cells...], text cells as indexes into the strings (0: none or empty), numbers as numbers, a
    /// text in a column of numbers as [index]; trailing empty cells left out. Identical records are
    /// one.
    int Record(std::size_t row, const std::vector<int> &records)
    {
        const std::vector<Cell> &cells = Cells(row);
        const std::string id = CellText(CellAt(row, m_id));
        const bool loop =
            m_note >= 0 &&
            CellText(CellAt(row, m_note)).find(StructureWalk::LoopNote(id)) != std::string::npos;
        std::string record = "[" + std::to_string(2 * m_children[row].size() + (loop ? 1 : 0));
        for (const std::size_t child : m_children[row]) {
            record += "," + std::to_string(records[child]);
        }
        std::string values;
        std::size_t kept = record.size();
        for (std::size_t c = 0; c < cells.size() && c < m_report.columns.size(); ++c) {
            if (int(c) == m_level) {
                continue;
            }
            values += ',';
            const Cell &cell = cells[c];
            const bool numeric = m_report.columns[c].numeric;
            if (int(c) == m_extended && m_derived) {
                values += std::holds_alternative<double>(cell) ? "1" : "0";
            } else if (const double *number = std::get_if<double>(&cell); number && numeric) {
                AppendJsonNumber(values, *number);
            } else if (std::holds_alternative<std::monostate>(cell) ||
                       (!numeric && CellText(cell).empty())) {
                values += numeric ? "null" : "0";
                continue;
            } else {
                const int index = StringIndex(CellText(cell));
                values += numeric ? "[" + std::to_string(index) + "]" : std::to_string(index);
            }
            record += values;
            values.clear();
            kept = record.size();
        }
        record.resize(kept);
        record += ']';
        const auto [at, added] = m_recordIndex.emplace(record, int(m_records.size()));
        if (added) {
            m_records.push_back(std::move(record));
        }
        return at->second;
    }

    const Report &m_report;
    int m_quantity = -1;
    int m_extended = -1;
    int m_level = -1;
    int m_id = 0;
    int m_note = -1;
    int m_levels = -1;
    bool m_derived = false;
    bool m_leftOut = false;
    std::vector<std::size_t> m_tops;
    std::vector<std::vector<std::size_t>> m_children;
    std::vector<std::string> m_strings;
    std::unordered_map<std::string, int> m_stringIndex;
    std::vector<std::string> m_records;
    std::unordered_map<std::string, int> m_recordIndex;
};

std::string Units(double units)
{
    return units == 1 ? std::string() : " for " + CellText(units) + " units";
}

}  // namespace

void WriteHtmlPieceList(const Report &report, std::ostream &out,
                        const HtmlPieceListOptions &options)
{
    CheckNumbers(report);
    PageData data(report, options.levels);
    const std::string date = options.date.empty() ? Today() : options.date;
    const std::string heading = report.title + Units(report.units);
    std::string subtitle = report.source.empty() ? "" : report.source + " \xC2\xB7 ";
    subtitle += date + " \xC2\xB7 Vantorel " VANTOREL_VERSION;
    std::string page = PieceListPage;
    std::size_t at = 0;
    at = Replace(
        page, at, "{{title}}",
        HtmlEscaped(heading + (report.source.empty() ? "" : " \xE2\x80\x94 " + report.source)));
    at = Replace(page, at, "{{heading}}", HtmlEscaped(heading));
    at = Replace(page, at, "{{subtitle}}", HtmlEscaped(subtitle));
    at = Replace(page, at, "{{pictures}}",
                 Symbol(HierarchyPicture, "picture-manufactured") +
                     Symbol(GearPicture, "picture-purchased") +
                     Symbol(DrillPicture, "picture-operation"));
    Replace(page, at, "{{data}}", data.Json());
    out << page;
}

}  // namespace reports
