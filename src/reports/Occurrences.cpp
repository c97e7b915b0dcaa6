/*
 * Adds up, for each part below a top part, its extended quantity and number of places. Compute
 * first tries one pass over the distinct parts, which reads each plan once and hands finished
 * totals from parents to children. A level limit or a loop makes a part's result depend on where
 * it stands, so Walk then visits place by place. Both ways register parts through Entry, whose
 * order of first calls becomes Order().
 */
#include "Occurrences.h"

#include <algorithm>
#include <stdexcept>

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

// Registers the part on its first call, which fixes its position in the order. Don't hold the
// reference across another call: growing the table may move the entries.
PartOccurrence &Occurrences::Entry(PartRef part)
{
    if (part >= m_totals.size()) {
        const std::size_t size = std::max<std::size_t>(m_cache->PartCount(), part + 1);
        m_totals.resize(size);
        m_known.resize(size, false);
    }
    if (!m_known[part]) {
        m_known[part] = true;
        m_order.push_back(part);
    }
    return m_totals[part];
}

void Occurrences::Clear()
{
    m_order.clear();
    m_totals.clear();
    m_known.clear();
    m_names.reset();
}

// The names are built on the first call and kept until Clear, so ask only once the totals are
// complete.
const std::vector<std::string> &Occurrences::Order() const
{
    if (!m_names) {
        std::vector<std::string> names;
        names.reserve(m_order.size());
        for (const PartRef part : m_order) {
            names.emplace_back(m_cache->Name(part));
        }
        m_names = std::move(names);
    }
    return *m_names;
}

const PartOccurrence &Occurrences::Of(PartRef part) const
{
    // The size alone proves nothing: the table is sized for the parts of the whole cache, so
    // m_known decides.
    if (part >= m_known.size() || !m_known[part]) {
        throw std::out_of_range("Occurrences::Of: a part not in the explosion");
    }
    return m_totals[part];
}

const PartOccurrence &Occurrences::Of(const std::string &id) const
{
    const std::optional<PartRef> part = m_cache->Find(id);
    if (!part) {
        throw std::out_of_range("Occurrences::Of: " + id + " is not in the explosion");
    }
    return Of(*part);
}

Occurrences Occurrences::Compute(PlanCache &cache, const std::string &top,
                                 const ReportOptions &options)
{
    Occurrences result(cache);
    cache.ExpectWalk(cache.Intern(top), options.levels);
    // With a level limit the same part can be cut at one place and followed at another, which
    // totals per part can't express.
    if (options.levels >= 0) {
        result.Walk(cache, top, options);
        return result;
    }
    // Depth first over the distinct parts, each plan's lines read once: gives the order of
    // first places (the same as the explosion's, since a part's whole structure is seen when it
    // is first reached), an order from the top down (reversed finishing order) and whether
    // some line leads back to a part on the current path.
    enum class Mark : unsigned char { None, Open, Done };
    std::vector<Mark> marks;
    auto markOf = [&](PartRef part) -> Mark & {
        if (part >= marks.size()) {
            marks.resize(std::max<std::size_t>(cache.PartCount(), part + 1), Mark::None);
        }
        return marks[part];
    };
    std::vector<PartRef> finished;
    struct Frame
    {
        PartRef part;
        std::size_t next = 0;
    };
    std::vector<Frame> stack;
    const PartRef topRef = cache.Intern(top);
    stack.push_back({topRef});
    markOf(topRef) = Mark::Open;
    result.Entry(topRef);
    std::int64_t steps = 0;
    while (!stack.empty()) {
        Frame &frame = stack.back();
        const std::vector<PartLine> &lines = cache.LinesOf(frame.part);
        if (frame.next == lines.size()) {
            markOf(frame.part) = Mark::Done;
            finished.push_back(frame.part);
            stack.pop_back();
            continue;
        }
        const PartRef child = lines[frame.next++].material;
        Progress(options, ++steps);
        Mark &mark = markOf(child);
        if (mark == Mark::None) {
            mark = Mark::Open;
            result.Entry(child);
            stack.push_back({child});  // invalidates `frame`
        } else if (mark == Mark::Open) {
            result.m_loop = true;
        }
    }
    // In a loop no order puts each parent before its children, so the totals are made anew by
    // Walk. Clear empties the entries but leaves m_loop set.
    if (result.m_loop) {
        result.Clear();
        result.Walk(cache, top, options);
        return result;
    }

    for (const PartRef part : result.m_order) {
        result.At(part).hasLines = !cache.LinesOf(part).empty();
    }
    PartOccurrence &root = result.At(topRef);
    root.extended = root.followedExtended = options.units;
    root.places = root.followedPlaces = 1;
    // A part finishes after its children, so in reverse its totals are complete before they are
    // passed on. For 2 units of a top with 3 A and 2 B, where A has 4 B: A gets 6, then B gets 2 ×
    // 2 + 6 × 4 = 28 in 2 places.
    for (auto part = finished.rbegin(); part != finished.rend(); ++part) {
        const PartOccurrence parent = result.At(*part);
        for (const PartLine &line : cache.LinesOf(*part)) {
            PartOccurrence &child = result.At(line.material);
            const double extended = parent.extended * line.quantity.Counted();
            child.extended += extended;
            child.followedExtended += extended;
            child.places += parent.places;
            child.followedPlaces += parent.places;
            // A quantity that can't be counted adds 0 and marks the child, and through it
            // everything below.
            child.uncertain = child.uncertain || parent.uncertain || !line.quantity.value;
        }
    }
    return result;
}

// Needs empty entries, since it adds to them. The time grows with the places, not the parts: two
// lines in an assembly placed three times are six steps.
void Occurrences::Walk(PlanCache &cache, const std::string &top, const ReportOptions &options)
{
    // The explosion's walk, place by place, by the rules TPart::Load follows: a line naming a
    // part on the path above is counted but not followed. The path is kept by part number.
    struct Frame
    {
        PartRef part;
        double extended;
        bool uncertain;
        int level;
        std::size_t next = 0;
    };
    StructureWalk walk(top, TPart::MaxObjectsPerLoad());
    std::vector<std::int32_t> onPath;
    auto pathOf = [&](PartRef part) -> std::int32_t & {
        if (part >= onPath.size()) {
            onPath.resize(std::max<std::size_t>(cache.PartCount(), part + 1), 0);
        }
        return onPath[part];
    };
    auto leave = [&](PartRef part) {
        std::int32_t &count = pathOf(part);
        if (count > 0) {
            --count;
        }
    };
    std::vector<Frame> stack;
    // A place at the last level asked for is counted, its lines not followed.
    auto cutHere = [&](PartRef part, int level, PartOccurrence &occurrence) {
        if (options.levels < 0 || level < options.levels) {
            return false;
        }
        // The lines are looked up even here, because a part without any loses nothing and isn't
        // marked as cut.
        occurrence.hasLines = !cache.LinesOf(part).empty();
        occurrence.cut = occurrence.cut || occurrence.hasLines;
        m_cut = m_cut || occurrence.hasLines;
        return true;
    };
    const PartRef topRef = cache.Intern(top);
    pathOf(topRef) = 1;
    {
        PartOccurrence &root = Entry(topRef);
        root.extended = root.followedExtended = options.units;
        root.places = root.followedPlaces = 1;
        if (cutHere(topRef, 0, root)) {
            return;
        }
    }
    stack.push_back({topRef, options.units, false, 0});
    std::int64_t steps = 0;
    while (!stack.empty()) {
        Frame &frame = stack.back();
        const std::vector<PartLine> &lines = cache.LinesOf(frame.part);
        At(frame.part).hasLines = !lines.empty();
        if (frame.next == lines.size() || walk.Stopped()) {
            leave(frame.part);
            stack.pop_back();
            continue;
        }
        const PartLine &line = lines[frame.next++];
        Progress(options, ++steps);
        // A refused line is not counted at all; the mark goes to the part that holds it.
        if (!walk.Take()) {
            m_limited = true;
            At(frame.part).limit = true;
            continue;
        }
        const double extended = frame.extended * line.quantity.Counted();
        const bool uncertain = frame.uncertain || !line.quantity.value;
        PartOccurrence &child = Entry(line.material);
        child.extended += extended;
        child.places += 1;
        child.uncertain = child.uncertain || uncertain;
        std::int32_t &onPathCount = pathOf(line.material);
        // If A has 2 B and B has 1 A, one unit of A ends with extended 3 in 2 places, but
        // followedExtended 1 in 1 place.
        if (onPathCount != 0) {
            child.loop = true;
            continue;
        }
        ++onPathCount;
        child.followedExtended += extended;
        child.followedPlaces += 1;
        const int level = frame.level + 1;
        if (cutHere(line.material, level, child)) {
            // No frame is pushed that would do this on its way out; without it the part's next
            // place would pass for a loop.
            leave(line.material);
            continue;
        }
        stack.push_back({line.material, extended, uncertain, level});  // invalidates `frame`
    }
}

}  // namespace reports
