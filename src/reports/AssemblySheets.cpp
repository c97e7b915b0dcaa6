/*
 * Turns the rows of an explosion into one workbook sheet for each distinct manufactured part whose
 * lines are listed. Of reads the tree from the row levels alone, copies a part's direct lines into
 * a report of its own and goes on to the next row, so nested parts get their sheets too. The names
 * come last: SheetNames takes all the part IDs at once and answers in the same order, and Of
 * matches names to sheets by index.
 */
#include "AssemblySheets.h"

#include <unordered_set>

namespace reports {

namespace {

constexpr std::size_t kSheetNameCharacters = 31;

/// `text` cut to at most `characters` code points.
std::string CutTo(const std::string &text, std::size_t characters)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // The count rises only at a byte that begins a code point, so the cut never falls inside a
        // UTF-8 sequence. With "Öl2" and 2 characters, the '2' at byte 3 finds the count at 2 and
        // "Öl" is returned.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && count++ == characters) {
            return text.substr(0, at);
        }
    }
    return text;
}

/// The text with the letters of ASCII and Latin-1 (À...Þ, not ×) in lower case: Excel compares
/// sheet names without case.
std::string Folded(const std::string &text)
{
    std::string folded = text;
    for (std::size_t at = 0; at < folded.size(); ++at) {
        const auto c = static_cast<unsigned char>(folded[at]);
        if (c >= 'A' && c <= 'Z') {
            folded[at] = static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xC3 && at + 1 < folded.size()) {
            // In UTF-8 these letters are 0xC3 and a second byte, and the lower case letter lies
            // 0x20 higher in that byte: Ä is C3 84, ä is C3 A4.
            const auto next = static_cast<unsigned char>(folded[at + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) {
                folded[at + 1] = static_cast<char>(next + 0x20);
            }
            ++at;
        }
    }
    return folded;
}

}  // namespace

std::vector<std::string> AssemblySheets::SheetNames(const std::vector<std::string> &parts,
                                                    const std::vector<std::string> &taken)
{
    std::unordered_set<std::string> used;
    for (const std::string &name : taken) {
        // Kept in folded form, because the names below are looked up folded: "Report" must also
        // stop a part called "report".
        used.insert(Folded(name));
    }
    std::vector<std::string> names;
    for (const std::string &part : parts) {
        std::string base;
        for (const char c : part) {
            const auto byte = static_cast<unsigned char>(c);
            // Bytes of 0x80 and above pass unchanged, so letters outside ASCII stay whole.
            base += (std::string(":\\/?*[]").find(c) != std::string::npos || byte < 0x20 ||
                     byte == 0x7f)
                        ? '_'
                        : c;
        }
        if (!base.empty() && base.front() == '\'') {
            base.front() = '_';
        }
        if (base.empty()) {
            base = "Part";
        }
        std::string name;
        // Ends because each number makes another name and `used` is finite. A second "Pump" fails
        // at n = 1 and becomes "Pump (2)"; a base of 31 characters is cut to 27 for the same
        // suffix.
        for (int n = 1;; ++n) {
            const std::string suffix = n == 1 ? "" : " (" + std::to_string(n) + ")";
            name = CutTo(base, kSheetNameCharacters - suffix.size());
            // Tested after the cut, which can bring an apostrophe from inside the base to the end.
            if (!name.empty() && name.back() == '\'') {
                name.back() = '_';
            }
            name += suffix;
            if (used.insert(Folded(name)).second) {
                break;
            }
        }
        names.push_back(name);
    }
    return names;
}

std::vector<XlsxSheet> AssemblySheets::Of(const Report &explosion)
{
    const int levelColumn = explosion.ColumnIndex("Level");
    const int kindColumn = explosion.ColumnIndex("Kind");
    const int idColumn = explosion.ColumnIndex("ID");
    const int extendedColumn = explosion.ColumnIndex("Extended quantity");
    std::vector<std::size_t> kept;
    Report shape;
    shape.name = explosion.name;
    for (std::size_t c = 0; c < explosion.columns.size(); ++c) {
        if (static_cast<int>(c) != levelColumn && static_cast<int>(c) != extendedColumn) {
            kept.push_back(c);
            shape.columns.push_back(explosion.columns[c]);
        }
    }
    shape.treeColumn = -1;

    std::vector<std::string> parts;
    std::vector<XlsxSheet> sheets;
    std::unordered_set<std::string> seen;
    const std::vector<Row> &rows = explosion.rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (CellText(rows[r].cells[static_cast<std::size_t>(kindColumn)]) != "manufactured") {
            continue;
        }
        const std::string id = CellText(rows[r].cells[static_cast<std::size_t>(idColumn)]);
        // The lines of a part follow it directly, one level deeper. A place without them does not
        // enter `seen`, so a later place that lists the lines still gives the part its sheet.
        if (seen.count(id) != 0 || r + 1 == rows.size() || rows[r + 1].level != rows[r].level + 1) {
            continue;  // a part seen before, or one whose lines are not listed here
        }
        seen.insert(id);
        XlsxSheet sheet;
        sheet.report = shape;
        sheet.report.title = "Lines of " + id;
        sheet.report.part = id;
        // The sub-tree is the run of deeper rows, of which only the direct lines are taken: with
        // levels 1, 2, 3, 2, 1 the first row gets the two rows of level 2.
        for (std::size_t child = r + 1; child < rows.size() && rows[child].level > rows[r].level;
             ++child) {
            if (rows[child].level != rows[r].level + 1) {
                continue;
            }
            Row line;
            for (const std::size_t c : kept) {
                line.cells.push_back(rows[child].cells[c]);
            }
            sheet.report.rows.push_back(std::move(line));
        }
        parts.push_back(id);
        sheets.push_back(std::move(sheet));
    }
    // Names the parts may not take: a part with the ID "notes" gets the sheet "notes (2)".
    const std::vector<std::string> names = SheetNames(parts, {"Report", "Notes", "History"});
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        sheets[s].name = names[s];
    }
    return sheets;
}

}  // namespace reports
