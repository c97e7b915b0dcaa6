/*
 * Finds the chain of components that decides how long a part takes to make. Compute walks the
 * structure depth first on its own stack of Frames; a finished frame becomes a ChainStep and
 * offers its chain to its parent, which keeps the one with the longest lead time. Operation times
 * come from the PlanCache and are summed once per plan. CriticalPath reports the chain from its
 * lowest part up, while CriticalPathLines gives line positions from the top down.
 */
#include "CriticalPath.h"

#include <unordered_map>

#include "LineQuantity.h"
#include "PlanCache.h"
#include "ReportCatalogue.h"
#include "TimeText.h"
#include "ado/Translatable.h"
#include "model/TPart.h"
#include "model/UserAction.h"

namespace reports {

namespace {

// The values index the cells of a row, so their order must match report.columns in CriticalPath.
enum CriticalColumn {
    Level,
    Id,
    Description,
    Quantity,
    Extended,
    OwnTime,
    LeadTime,
    Note,
    ColumnCount
};

/// A plan's operations as the lead time counts them: own time = setup + cycle x units.
struct PlanTime
{
    double setup = 0;
    double cycle = 0;
};

/// One place of the deciding chain.
struct ChainStep
{
    std::string id;
    std::size_t line = 0;
    Cell quantity;
    double extended = 0;
    double own = 0;
    double lead = 0;
    std::string note;
    bool uncertain = false;
};

// A part whose lines are still being walked, with the best component chain so far, lowest part
// first. Compute fills the top's frame by position, so the member order matters.
struct Frame
{
    std::string id;
    std::size_t line = 0;
    Cell quantity;
    double extended = 0;
    bool uncertain = false;
    std::string note;
    std::size_t next = 0;
    // Below 0, so that a first component with a lead time of 0 still enters the chain.
    double bestLead = -1;
    std::vector<ChainStep> bestChain;
};

// problems and bare cover the plans of all finished places, also off the chain; countedAsZero
// looks at the chain alone.
struct Result
{
    std::vector<ChainStep> chain;
    std::vector<std::string> problems;
    int bare = 0;
    bool loop = false;
    bool limited = false;
    bool countedAsZero = false;
};

Result Compute(PlanCache &cache, const std::string &part, const ReportOptions &options)
{
    Result result;
    const TimeUnit unit = options.bareUnit;
    std::unordered_map<std::string, PlanTime> times;
    // Sums are kept per plan, so a part met in many places adds its problems and bare texts only
    // once.
    auto timeOf = [&](const std::string &plan) -> const PlanTime & {
        auto found = times.find(plan);
        if (found != times.end()) {
            return found->second;
        }
        PlanTime time;
        for (const Operation &op : cache.Operations(plan)) {
            const std::string where = "Operation " + op.id + " of plan " + op.plan + ": ";
            if (!op.loopNote.empty()) {
                result.problems.push_back(where + op.loopNote + " Left out.");
                continue;
            }
            if (op.noSetupTable) {
                result.problems.push_back(where +
                                          "no setup table for its type; setup counted as 0.");
            }
            // Setup and cycle time are treated alike: an invalid text adds a problem and no time,
            // an empty one adds nothing silently, a bare number is added and also counted in
            // result.bare.
            for (const auto &[text, what, sum] :
                 {std::tuple{&op.setup, "setup time", &time.setup},
                  std::tuple{&op.step, "cycle time", &time.cycle}}) {
                const TimeText parsed = TimeText::Parse(*text, unit);
                if (parsed.kind() == TimeText::Kind::Invalid) {
                    result.problems.push_back(where + what + " \"" + *text +
                                              "\" is not a time; counted as 0.");
                } else if (parsed.kind() != TimeText::Kind::Empty) {
                    result.bare += parsed.kind() == TimeText::Kind::Bare ? 1 : 0;
                    *sum += parsed.In(unit);
                }
            }
        }
        return times.emplace(plan, time).first->second;
    };

    // How often a part is on the current path, not in the whole structure: a part used under two
    // parents is back at 0 when met again, and is walked again.
    std::unordered_map<std::string, int> onPath;
    std::vector<Frame> stack;
    stack.push_back({part, 0, Cell(), options.units, false, {}, 0, -1, {}});
    onPath[part] = 1;
    std::int64_t places = 1;
    const std::int64_t limit = TPart::MaxObjectsPerLoad();
    while (!stack.empty()) {
        Frame &frame = stack.back();
        const std::vector<ComponentLine> &lines = cache.Lines(frame.id);
        // Once limited is set no further line is opened, but the frames on the stack are still
        // finished below, so the result has a chain.
        if (frame.next < lines.size() && !result.limited) {
            const std::size_t index = frame.next++;
            const ComponentLine &line = lines[index];
            if (onPath[line.material] > 0) {
                result.loop = true;
                continue;
            }
            // The top is place 1, so with a limit of 3 the third component met stops the walk.
            if (++places > limit) {
                result.limited = true;
                continue;
            }
            if (options.progress && places % 4096 == 0) {
                options.progress(places);
            }
            Frame child;
            child.id = line.material;
            child.line = index;
            child.quantity = line.quantity.value ? Cell(*line.quantity.value) : Cell();
            child.extended = frame.extended * line.quantity.Counted();
            // Inherited, since a quantity counted as 0 makes the extended quantities below it 0
            // too; the note stays on the line itself.
            child.uncertain = frame.uncertain || !line.quantity.value;
            if (!line.quantity.value) {
                child.note = line.quantity.problem + ", counted as 0";
            }
            ++onPath[child.id];
            stack.push_back(std::move(child));  // invalidates `frame`
            continue;
        }
        const PlanTime &time = timeOf(frame.id);
        ChainStep step;
        step.id = frame.id;
        step.line = frame.line;
        step.quantity = frame.quantity;
        step.extended = frame.extended;
        // Setup counts once per place, whatever the quantity: setup 30 and cycle time 2 for 10
        // units (5 of the parent, 2 in each) give 50.
        step.own = time.setup + time.cycle * frame.extended;
        // Components are made side by side, so only the longest counts: leads of 40 and 25 before
        // an own time of 50 give 90, not 115. The max turns the starting -1 into 0 for a part
        // without components.
        step.lead = step.own + std::max(frame.bestLead, 0.0);
        step.note = frame.note;
        step.uncertain = frame.uncertain;
        // Moved out before pop_back destroys the frame; adding the part after its components keeps
        // the top last.
        std::vector<ChainStep> chain = std::move(frame.bestChain);
        chain.push_back(std::move(step));
        --onPath[frame.id];
        stack.pop_back();
        if (stack.empty()) {
            result.chain = std::move(chain);
            for (const ChainStep &place : result.chain) {
                result.countedAsZero = result.countedAsZero || place.uncertain;
            }
            break;
        }
        Frame &parent = stack.back();
        // Strictly greater, so that of equal lead times the first line's chain stays.
        if (chain.back().lead > parent.bestLead) {
            parent.bestLead = chain.back().lead;
            parent.bestChain = std::move(chain);
        }
    }
    return result;
}

}  // namespace

Report CriticalPath(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
                    const ReportOptions &options)
{
    const UserAction read(connection);
    PlanCache cache(connection);
    const Result result = Compute(cache, part, options);
    const TimeUnit unit = options.bareUnit;
    const std::string unitName = TimeText::UnitName(unit);

    Report report;
    report.name = ReportName(ReportKind::CriticalPath);
    report.title = ReportTitle(ReportKind::CriticalPath, part);
    report.part = part;
    report.units = options.units;
    report.treeColumn = Id;
    report.columns = {{VANTOREL_TEXT("Reports", "Level"), true},
                      {VANTOREL_TEXT("Reports", "ID"), false},
                      {VANTOREL_TEXT("Reports", "Description"), false},
                      {VANTOREL_TEXT("Reports", "Quantity"), true},
                      {VANTOREL_TEXT("Reports", "Extended quantity"), true},
                      {"Own time (" + unitName + ")", true},
                      {"Lead time (" + unitName + ")", true},
                      {VANTOREL_TEXT("Reports", "Note"), false}};
    const std::size_t count = result.chain.size();
    for (std::size_t i = 0; i < count; ++i) {
        const ChainStep &step = result.chain[i];
        Row row;
        // The top is last in the chain and gets level 0; three places give levels 2, 1, 0.
        row.level = static_cast<int>(count - 1 - i);
        row.cells.resize(ColumnCount);
        row.cells[Level] = static_cast<double>(row.level);
        row.cells[Id] = step.id;
        row.cells[Description] = cache.Description(step.id);
        row.cells[Quantity] = step.quantity;
        row.cells[Extended] = step.extended;
        row.cells[OwnTime] = step.own;
        row.cells[LeadTime] = step.lead;
        row.cells[Note] = step.note;
        report.rows.push_back(std::move(row));
    }
    report.notes.push_back(
        VANTOREL_TEXT("Reports",
                      "Model: each sub-assembly is made before its parent, the components of a "
                      "part side by side."));
    report.notes.push_back(
        VANTOREL_TEXT("Reports",
                      "A part's own time: its operations' setup times plus cycle time times the "
                      "units needed there."));
    report.notes.push_back(VANTOREL_TEXT(
        "Reports", "Its lead time: the own time after the longest lead time of its components."));
    report.notes.push_back(
        "The rows: the chain that decides the lead time, from a part without "
        "components up to " +
        part + " (of equal lead times the first line's).");
    report.notes.push_back(std::string("Times are in ") + TimeText::UnitWord(unit) +
                           "; a number without a unit is taken as " + TimeText::UnitWord(unit) +
                           " (" + std::to_string(result.bare) + " such time texts).");
    if (result.loop) {
        report.notes.push_back(
            VANTOREL_TEXT("Reports",
                          "The structure holds a loop: a line leading back to a part on its path "
                          "was not followed."));
    }
    if (result.limited) {
        report.notes.push_back("The walk stopped at " + std::to_string(TPart::MaxObjectsPerLoad()) +
                               " places; the lead time is incomplete.");
    }
    if (result.countedAsZero) {
        report.notes.push_back(LineQuantity::CountedAsZeroNote());
    }
    // Includes plans off the chain, because a time counted as 0 there may have kept a longer chain
    // from being chosen.
    for (const std::string &problem : result.problems) {
        report.notes.push_back(problem);
    }
    read.Check();
    return report;
}

std::vector<std::size_t> CriticalPathLines(const std::shared_ptr<ado::Connection> &connection,
                                           const std::string &part, const ReportOptions &options)
{
    const UserAction read(connection);
    PlanCache cache(connection);
    const Result result = Compute(cache, part, options);
    std::vector<std::size_t> lines;
    // Starts at the place just under the top, whose own line number means nothing, and ends at
    // chain[0].
    for (std::size_t i = result.chain.size(); i-- > 1;) {
        lines.push_back(result.chain[i - 1].line);
    }
    read.Check();
    return lines;
}

}  // namespace reports
