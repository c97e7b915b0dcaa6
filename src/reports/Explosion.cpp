#include "Explosion.h"

#include "LevelCut.h"
#include "LineQuantity.h"
#include "PlanCache.h"
#include "ReportCatalogue.h"
#include "ado/Translatable.h"
#include "model/StructureWalk.h"
#include "model/TPart.h"
#include "model/UserAction.h"

namespace reports {

namespace {

enum ExplosionColumn {
    Level,
    Kind,
    Id,
    Description,
    Quantity,
    Extended,
    OnHand,
    Setup,
    Cycle,
    Resources,
    Note,
    ColumnCount
};

std::string Joined(const std::vector<std::string> &texts)
{
    std::string joined;
    for (const std::string &text : texts) {
        joined += (joined.empty() ? "" : ", ") + text;
    }
    return joined;
}

void AddNote(Row &row, const std::string &note)
{
    std::string *text = std::get_if<std::string>(&row.cells[Note]);
    if (text == nullptr) {
        row.cells[Note] = note;
    } else {
        *text += (text->empty() ? "" : "; ") + note;
    }
}

}  // namespace

Report Explode(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
               const ReportOptions &options)
{
    Report report;
    ReportRows rows(report);
    ExplodeTo(connection, part, options, report, rows);
    return report;
}

void ExplodeTo(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
               const ReportOptions &options, Report &report, RowSink &sink)
{
    const UserAction read(connection);
    PlanCache cache(connection);
    report.name = ReportName(ReportKind::Explode);
    report.title = ReportTitle(ReportKind::Explode, part);
    report.part = part;
    report.units = options.units;
    report.treeColumn = Id;
    report.columns = {{VANTOREL_TEXT("Reports", "Level"), true},
                      {VANTOREL_TEXT("Reports", "Kind"), false},
                      {VANTOREL_TEXT("Reports", "ID"), false},
                      {VANTOREL_TEXT("Reports", "Description"), false},
                      {VANTOREL_TEXT("Reports", "Quantity"), true},
                      {VANTOREL_TEXT("Reports", "Extended quantity"), true},
                      {VANTOREL_TEXT("Reports", "On hand"), true},
                      {VANTOREL_TEXT("Reports", "Setup time"), false},
                      {VANTOREL_TEXT("Reports", "Cycle time"), false},
                      {VANTOREL_TEXT("Reports", "Resources"), false},
                      {VANTOREL_TEXT("Reports", "Note"), false}};
    sink.Begin(report);
    std::size_t rowCount = 0;
    auto add = [&](Row &&row) {
        sink.Add(std::move(row));
        return rowCount++;
    };

    auto partRow = [&](const std::string &id, int level) {
        Row row;
        row.level = level;
        row.cells.resize(ColumnCount);
        row.cells[Level] = static_cast<double>(level);
        const bool manufactured =
            !cache.Lines(id).empty() || (options.operations && !cache.Operations(id).empty());
        row.cells[Kind] = std::string(manufactured ? VANTOREL_TEXT("Reports", "manufactured")
                                                   : VANTOREL_TEXT("Reports", "purchased"));
        row.cells[Id] = id;
        row.cells[Description] = cache.Description(id);
        row.cells[OnHand] = cache.OnHand(id);
        row.cells[Note] = std::string();
        return row;
    };

    // The order, the loops and the limit by the rules of the piece list's load, so that the
    // explosion lists the nodes of the window's tree in its order with its notes.
    const std::int64_t limit = TPart::MaxObjectsPerLoad();
    StructureWalk walk(part, limit);
    const std::string limitNote = StructureWalk::LimitNote(part, limit);
    auto addOperations = [&](const std::string &id, int level, std::size_t ownerRow) {
        if (!options.operations || walk.Stopped()) {
            return;
        }
        for (const Operation &op : cache.Operations(id)) {
            if (!walk.Take()) {
                sink.AddNote(ownerRow, Note, limitNote);
                return;
            }
            Row row;
            row.level = level;
            row.cells.resize(ColumnCount);
            row.cells[Level] = static_cast<double>(level);
            row.cells[Kind] = std::string(VANTOREL_TEXT("Reports", "operation"));
            row.cells[Id] = op.id;
            row.cells[Description] = op.description;
            row.cells[Setup] = op.setup;
            row.cells[Cycle] = op.step;
            row.cells[Resources] = Joined(op.resources);
            row.cells[Note] = std::string();
            if (op.noSetupTable) {
                AddNote(row, VANTOREL_TEXT("Reports", "no setup table"));
            }
            if (!op.loopNote.empty()) {
                AddNote(row, op.loopNote);
            }
            add(std::move(row));
        }
    };

    struct Frame
    {
        // The top or a line's material in the cache, alive as long as the report.
        const std::string *id;
        std::size_t row;
        double extended;
        int level;
        std::size_t next = 0;
    };
    std::vector<Frame> stack;
    bool anyCut = false;
    // A part at the last level asked for is listed, its lines and operations not: marked cut.
    auto cutHere = [&](const std::string &id, int level, Row &row) {
        if (options.levels < 0 || level < options.levels) {
            return false;
        }
        if (!cache.Lines(id).empty() || (options.operations && !cache.Operations(id).empty())) {
            AddNote(row, LevelCut::Note(options.levels));
            anyCut = true;
        }
        return true;
    };
    Row top = partRow(part, 0);
    top.cells[Extended] = options.units;
    const bool topCut = cutHere(part, 0, top);
    const std::size_t topRow = add(std::move(top));
    if (!topCut) {
        stack.push_back({&part, topRow, options.units, 0});
    }
    std::int64_t steps = 0;
    bool countedAsZero = false;
    while (!stack.empty()) {
        Frame &frame = stack.back();
        const std::vector<ComponentLine> &lines = cache.Lines(*frame.id);
        if (frame.next == lines.size() || walk.Stopped()) {
            const Frame done = frame;
            stack.pop_back();
            walk.Leave(*done.id);
            addOperations(*done.id, done.level + 1, done.row);
            continue;
        }
        const ComponentLine &line = lines[frame.next++];
        if (options.progress && ++steps % 4096 == 0) {
            options.progress(steps);
        }
        if (!walk.Take()) {
            sink.AddNote(frame.row, Note, limitNote);
            continue;
        }
        const double extended = frame.extended * line.quantity.Counted();
        const int level = frame.level + 1;
        Row row = partRow(line.material, level);
        row.cells[Extended] = extended;
        if (line.quantity.value) {
            row.cells[Quantity] = *line.quantity.value;
        } else {
            AddNote(row, line.quantity.problem);
            countedAsZero = true;
        }
        bool followed = walk.Enter(line.material);
        if (!followed) {
            AddNote(row, StructureWalk::LoopNote(line.material));
        } else if (cutHere(line.material, level, row)) {
            walk.Leave(line.material);
            followed = false;
        }
        const std::size_t added = add(std::move(row));
        if (followed) {
            stack.push_back({&line.material, added, extended, level});
        }
    }
    if (walk.Stopped()) {
        report.notes.push_back("The explosion stopped at " +
                               std::to_string(TPart::MaxObjectsPerLoad()) +
                               " parts and operations; the rows after that are missing.");
    }
    if (anyCut) {
        report.notes.push_back(LevelCut::ReportNote(options.levels));
    }
    if (countedAsZero) {
        report.notes.push_back(LineQuantity::CountedAsZeroNote());
    }
    read.Check();
}

}  // namespace reports
