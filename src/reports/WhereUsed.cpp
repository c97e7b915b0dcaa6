/*
 * Lists everything that uses a part by walking upward, depth first, through a map of using lines
 * loaded once. A stack of frames holds the walk, the ids on the current path stop loops, and each
 * line taken becomes a row whose extended quantity is multiplied on from the row it came from.
 * Rows are referred to by index, since the row vector grows during the walk. Top totals are filled
 * in afterwards, once the paths have been added up.
 */
#include "WhereUsed.h"

#include <unordered_map>
#include <unordered_set>

#include "LevelCut.h"
#include "LineQuantity.h"
#include "PlanCache.h"
#include "ReportCatalogue.h"
#include "ado/Translatable.h"
#include "model/TPart.h"
#include "model/UserAction.h"

namespace reports {

namespace {

// The order must match report.columns in WhereUsed, because cells are addressed by these values;
// ColumnCount stays last so that it gives the row width.
enum WhereUsedColumn {
    Level,
    Id,
    Description,
    Quantity,
    Extended,
    Top,
    TopTotal,
    Note,
    ColumnCount
};

}  // namespace

Report WhereUsed(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
                 const ReportOptions &options)
{
    // Opened before the first read and checked just before the return, so that the descriptions
    // looked up during the walk are covered as well as the uses.
    const UserAction read(connection);
    PlanCache cache(connection);
    const std::unordered_map<std::string, std::vector<UsingLine>> uses = cache.Reader().AllUses();

    Report report;
    report.name = ReportName(ReportKind::WhereUsed);
    report.title = ReportTitle(ReportKind::WhereUsed, part);
    report.part = part;
    report.units = options.units;
    report.treeColumn = Id;
    report.columns = {{VANTOREL_TEXT("Reports", "Level"), true},
                      {VANTOREL_TEXT("Reports", "ID"), false},
                      {VANTOREL_TEXT("Reports", "Description"), false},
                      {VANTOREL_TEXT("Reports", "Quantity"), true},
                      {VANTOREL_TEXT("Reports", "Extended quantity"), true},
                      {VANTOREL_TEXT("Reports", "Top"), false},
                      {VANTOREL_TEXT("Reports", "Top total"), true},
                      {VANTOREL_TEXT("Reports", "Note"), false}};

    // Null means that no line uses the part. The pointer stays valid for the whole walk, as the
    // map is const and outlives the frames.
    auto usesOf = [&uses](const std::string &id) -> const std::vector<UsingLine> * {
        const auto found = uses.find(id);
        return found == uses.end() ? nullptr : &found->second;
    };
    auto newRow = [&](const std::string &id, int level) {
        Row row;
        row.level = level;
        row.cells.resize(ColumnCount);
        row.cells[Level] = static_cast<double>(level);
        row.cells[Id] = id;
        row.cells[Description] = cache.Description(id);
        row.cells[Note] = std::string();
        return row;
    };
    auto addNote = [](Row &row, const std::string &note) {
        std::string *text = std::get_if<std::string>(&row.cells[Note]);
        if (text == nullptr) {
            row.cells[Note] = note;
        } else {
            *text += (text->empty() ? "" : "; ") + note;
        }
    };

    std::unordered_map<std::string, double> topTotals;
    std::vector<std::size_t> topRows;
    // Only sums here: a part reached by two paths with 6 and 4 gets two top rows, and both show 10
    // after the walk.
    auto markTop = [&](std::size_t rowIndex, const std::string &id, double extended) {
        report.rows[rowIndex].cells[Top] = std::string(VANTOREL_TEXT("Reports", "yes"));
        topTotals[id] += extended;
        topRows.push_back(rowIndex);
    };

    // A part whose users are being listed: `row` is its index in report.rows, `extended` is what
    // its lines multiply, and `next` is the line to take when the walk comes back to it.
    struct Frame
    {
        std::string id;
        std::size_t row;
        double extended;
        int level;
        const std::vector<UsingLine> *lines;
        std::size_t next = 0;
    };
    std::int64_t left = TPart::MaxObjectsPerLoad();
    bool stopped = false;
    std::unordered_multiset<std::string> path;
    std::vector<Frame> stack;
    report.rows.push_back(newRow(part, 0));
    report.rows.back().cells[Extended] = options.units;
    path.insert(part);
    bool anyCut = false;
    // A part at the last level asked for is listed, the parts using it not: marked cut.
    auto cutHere = [&](std::size_t rowIndex, int level) {
        // A negative level count means no limit. With 1, the part itself at level 0 goes on and
        // rows at level 1 are cut.
        if (options.levels < 0 || level < options.levels) {
            return false;
        }
        addNote(report.rows[rowIndex], LevelCut::Note(options.levels));
        anyCut = true;
        return true;
    };
    if (const std::vector<UsingLine> *lines = usesOf(part)) {
        if (!cutHere(0, 0)) {
            stack.push_back({part, 0, options.units, 0, lines});
        }
    }
    std::int64_t steps = 0;
    bool countedAsZero = false;
    while (!stack.empty()) {
        Frame &frame = stack.back();
        // Leaving a part takes it off the path, so that meeting it again on another branch is no
        // loop. After a stop the remaining frames are unwound here too, without listing more
        // lines.
        if (frame.next == frame.lines->size() || stopped) {
            path.erase(path.find(frame.id));
            stack.pop_back();
            continue;
        }
        const UsingLine &line = (*frame.lines)[frame.next++];
        if (options.progress && ++steps % 4096 == 0) {
            options.progress(steps);
        }
        // Tested only when another line is waiting, so a tree with exactly as many lines as the
        // limit ends without the note.
        if (left <= 0) {
            stopped = true;
            addNote(report.rows[frame.row], VANTOREL_TEXT("Reports", "load limit: stopped here"));
            continue;
        }
        --left;
        const LineQuantity quantity = LineQuantity::From(line.quantity);
        // With 2 units, a line of 3 gives 6, and a line of 4 above it gives 24.
        const double extended = frame.extended * quantity.Counted();
        const int level = frame.level + 1;
        Row row = newRow(line.plan, level);
        row.cells[Extended] = extended;
        if (quantity.value) {
            row.cells[Quantity] = *quantity.value;
        } else {
            addNote(row, quantity.problem);
            countedAsZero = true;
        }
        // If A is used in B and B in A, the second A gets a row at level 2 but no frame, which
        // keeps the walk finite.
        const bool loop = path.count(line.plan) != 0;
        if (loop) {
            addNote(row, "loop: " + line.plan + " is already below this place");
        }
        report.rows.push_back(std::move(row));
        const std::size_t rowIndex = report.rows.size() - 1;
        if (loop) {
            continue;
        }
        const std::vector<UsingLine> *above = usesOf(line.plan);
        // Comes before the level cut, so a part that no line uses is marked as a top even at the
        // last level.
        if (above == nullptr) {
            markTop(rowIndex, line.plan, extended);
            continue;
        }
        if (cutHere(rowIndex, level)) {
            continue;
        }
        path.insert(line.plan);
        stack.push_back({line.plan, rowIndex, extended, level, above});  // invalidates `frame`
    }
    if (usesOf(part) == nullptr) {
        report.notes.push_back("No bill-of-materials line uses " + part + ".");
    }
    for (const std::size_t rowIndex : topRows) {
        const std::string &id = std::get<std::string>(report.rows[rowIndex].cells[Id]);
        report.rows[rowIndex].cells[TopTotal] = topTotals[id];
    }
    if (stopped) {
        report.notes.push_back("The tree stopped at " + std::to_string(TPart::MaxObjectsPerLoad()) +
                               " rows; the rows after that are missing and the top totals are "
                               "incomplete.");
    }
    if (anyCut) {
        report.notes.push_back(LevelCut::ReportNote(options.levels));
    }
    if (countedAsZero) {
        report.notes.push_back(LineQuantity::CountedAsZeroNote());
    }
    read.Check();
    return report;
}

}  // namespace reports
