#include "Occurrences.h"

#include "model/StructureWalk.h"
#include "model/TPart.h"

namespace reports {

namespace {

constexpr std::int64_t ProgressEvery = 4096;

void Progress(const ReportOptions &options, std::int64_t steps)
{
    if (options.progress && steps % ProgressEvery == 0) {
        options.progress(steps);
    }
}

}  // namespace

PartOccurrence &Occurrences::Entry(const std::string &id)
{
    auto [entry, added] = m_totals.try_emplace(id);
    if (added) {
        m_order.push_back(id);
    }
    return entry->second;
}

Occurrences Occurrences::Compute(PlanCache &cache, const std::string &top,
                                 const ReportOptions &options)
{
    Occurrences result;
    if (options.levels >= 0) {
        result.Walk(cache, top, options);
        return result;
    }
    // Depth first over the distinct parts, each plan's lines read once: gives the order of
    // first places (the same as the explosion's, since a part's whole structure is seen when it
    // is first reached), an order from the top down (reversed finishing order) and whether
    // some line leads back to a part on the current path.
    enum class Mark { Open, Done };
    std::unordered_map<std::string, Mark> marks;
    std::vector<std::string> finished;
    struct Frame
    {
        std::string id;
        std::size_t next = 0;
    };
    std::vector<Frame> stack;
    stack.push_back({top});
    marks.emplace(top, Mark::Open);
    result.Entry(top);
    std::int64_t steps = 0;
    while (!stack.empty()) {
        Frame &frame = stack.back();
        const std::vector<ComponentLine> &lines = cache.Lines(frame.id);
        if (frame.next == lines.size()) {
            marks[frame.id] = Mark::Done;
            finished.push_back(frame.id);
            stack.pop_back();
            continue;
        }
        const std::string &child = lines[frame.next++].material;
        Progress(options, ++steps);
        const auto mark = marks.find(child);
        if (mark == marks.end()) {
            marks.emplace(child, Mark::Open);
            result.Entry(child);
            stack.push_back({child});  // invalidates `frame`
        } else if (mark->second == Mark::Open) {
            result.m_loop = true;
        }
    }
    if (result.m_loop) {
        result.m_totals.clear();
        result.m_order.clear();
        result.Walk(cache, top, options);
        return result;
    }

    for (const std::string &id : result.m_order) {
        result.m_totals[id].hasLines = !cache.Lines(id).empty();
    }
    PartOccurrence &root = result.m_totals[top];
    root.extended = root.followedExtended = options.units;
    root.places = root.followedPlaces = 1;
    for (auto id = finished.rbegin(); id != finished.rend(); ++id) {
        const PartOccurrence parent = result.m_totals[*id];
        for (const ComponentLine &line : cache.Lines(*id)) {
            PartOccurrence &child = result.m_totals[line.material];
            const double extended = parent.extended * line.quantity.Counted();
            child.extended += extended;
            child.followedExtended += extended;
            child.places += parent.places;
            child.followedPlaces += parent.places;
            child.uncertain = child.uncertain || parent.uncertain || !line.quantity.value;
        }
    }
    return result;
}

void Occurrences::Walk(PlanCache &cache, const std::string &top, const ReportOptions &options)
{
    // The explosion's walk, place by place, by the rules TPart::Load follows: a line naming a
    // part on the path above is counted but not followed.
    struct Frame
    {
        const std::string *id;  // the top or a line's material in the cache
        double extended;
        bool uncertain;
        int level;
        std::size_t next = 0;
    };
    StructureWalk walk(top, TPart::MaxObjectsPerLoad());
    std::vector<Frame> stack;
    // A place at the last level asked for is counted, its lines not followed.
    auto cutHere = [&](const std::string &id, int level, PartOccurrence &occurrence) {
        if (options.levels < 0 || level < options.levels) {
            return false;
        }
        occurrence.hasLines = !cache.Lines(id).empty();
        occurrence.cut = occurrence.cut || occurrence.hasLines;
        m_cut = m_cut || occurrence.hasLines;
        return true;
    };
    {
        PartOccurrence &root = Entry(top);
        root.extended = root.followedExtended = options.units;
        root.places = root.followedPlaces = 1;
        if (cutHere(top, 0, root)) {
            return;
        }
    }
    stack.push_back({&top, options.units, false, 0});
    std::int64_t steps = 0;
    while (!stack.empty()) {
        Frame &frame = stack.back();
        const std::vector<ComponentLine> &lines = cache.Lines(*frame.id);
        m_totals[*frame.id].hasLines = !lines.empty();
        if (frame.next == lines.size() || walk.Stopped()) {
            walk.Leave(*frame.id);
            stack.pop_back();
            continue;
        }
        const ComponentLine &line = lines[frame.next++];
        Progress(options, ++steps);
        if (!walk.Take()) {
            m_limited = true;
            m_totals[*frame.id].limit = true;
            continue;
        }
        const double extended = frame.extended * line.quantity.Counted();
        const bool uncertain = frame.uncertain || !line.quantity.value;
        PartOccurrence &child = Entry(line.material);
        child.extended += extended;
        child.places += 1;
        child.uncertain = child.uncertain || uncertain;
        if (!walk.Enter(line.material)) {
            child.loop = true;
            continue;
        }
        child.followedExtended += extended;
        child.followedPlaces += 1;
        const int level = frame.level + 1;
        if (cutHere(line.material, level, child)) {
            walk.Leave(line.material);
            continue;
        }
        stack.push_back({&line.material, extended, uncertain, level});  // invalidates `frame`
    }
}

}  // namespace reports
