/*
 * Walks a part's piece list depth first with its own stack instead of recursion and hands each row
 * to a Visitor. A part's row comes first, then its lines with all below them, then its operations,
 * added when its frame is popped. Run counts rows against a load limit, follows no part that is
 * already on the current path and stops at the level asked for. What it met on the way becomes the
 * report's notes.
 */
#include "ExplosionWalk.h"

#include <algorithm>

#include "LevelCut.h"
#include "ado/Translatable.h"
#include "model/StructureWalk.h"
#include "model/TPart.h"

namespace reports {

namespace {

/// Appends `note` to the notes of a row as the Note column joins them.
void AddNote(std::string &notes, std::string_view note)
{
    if (!notes.empty()) {
        notes += "; ";
    }
    notes += note;
}

}  // namespace

ExplosionWalk::ExplosionWalk(PlanCache &cache, const std::string &top, const ReportOptions &options)
    : m_cache(cache), m_top(top), m_options(options)
{
}

// Operations are looked up only when they are walked and the part has no lines, so a part with
// operations alone counts as purchased when options.operations is off.
bool ExplosionWalk::Manufactured(PartRef part)
{
    return !m_cache.LinesOf(part).empty() ||
           (m_options.operations && !m_cache.OperationsOf(part).empty());
}

void ExplosionWalk::Run(Visitor &visitor, bool progress)
{
    // Run may be called again on the same walk; without this the notes would double.
    m_notes.clear();
    const ReportOptions &options = m_options;
    std::size_t rowCount = 0;
    std::string note;
    Node node;
    auto give = [&]() {
        // The view is set only now because `note` may have moved while it was being built. It
        // holds until the next row clears `note`, so a visitor that needs it longer must copy it.
        node.note = note;
        visitor.Row(node);
        return rowCount++;
    };

    // The order, the loops and the limit by the rules of the piece list's load, so that the
    // explosion lists the nodes of the window's tree in its order with its notes. The path is
    // kept by part number (StructureWalk keeps it by text): the same parts, without hashing
    // a text per node.
    const std::int64_t limit = TPart::MaxObjectsPerLoad();
    StructureWalk walk(m_top, limit);
    const std::string limitNote = StructureWalk::LimitNote(m_top, limit);
    std::vector<std::int32_t> onPath;
    auto pathOf = [&](PartRef part) -> std::int32_t & {
        // Parts are still being interned during the walk, so a reference can lie beyond the
        // present size. New entries start at 0, not on the path.
        if (part >= onPath.size()) {
            onPath.resize(std::max<std::size_t>(m_cache.PartCount(), part + 1), 0);
        }
        return onPath[part];
    };
    auto enter = [&](PartRef part) {
        std::int32_t &count = pathOf(part);
        // Already on the path means a loop. A part used in two separate branches is followed in
        // both, since leave() clears its count in between.
        if (count != 0) {
            return false;
        }
        ++count;
        return true;
    };
    auto leave = [&](PartRef part) {
        std::int32_t &count = pathOf(part);
        if (count > 0) {
            --count;
        }
    };

    auto addOperations = [&](PartRef part, int level, std::size_t ownerRow) {
        if (!options.operations || walk.Stopped()) {
            return;
        }
        for (const Operation &op : m_cache.OperationsOf(part)) {
            if (!walk.Take()) {
                visitor.Note(ownerRow, limitNote);
                return;
            }
            node = Node();
            node.level = level;
            node.part = part;
            node.operation = &op;
            note.clear();
            if (op.noSetupTable) {
                AddNote(note, VANTOREL_TEXT("Reports", "no setup table"));
            }
            if (!op.loopNote.empty()) {
                AddNote(note, op.loopNote);
            }
            give();
        }
    };

    struct Frame
    {
        PartRef part;
        std::size_t row;
        double extended;
        int level;
        std::size_t next = 0;
    };
    std::vector<Frame> stack;
    bool anyCut = false;
    // A part at the last level asked for is listed, its lines and operations not: marked cut.
    auto cutHere = [&](PartRef part, int level) {
        // Negative levels mean no limit. With levels 1 the top (level 0) is opened and its lines
        // (level 1) are listed but not opened; with 0 the top stands alone. The note goes only to
        // parts that have something to hide.
        if (options.levels < 0 || level < options.levels) {
            return false;
        }
        if (Manufactured(part)) {
            AddNote(note, LevelCut::Note(options.levels));
            anyCut = true;
        }
        return true;
    };
    const PartRef top = m_cache.Intern(m_top);
    m_cache.ExpectWalk(top, options.levels);
    // Puts the top on the path without enter(), so that a line leading back to it is caught as a
    // loop.
    pathOf(top) = 1;
    node = Node();
    node.part = top;
    node.extended = options.units;
    node.manufactured = Manufactured(top);
    note.clear();
    const bool topCut = cutHere(top, 0);
    const std::size_t topRow = give();
    if (!topCut) {
        stack.push_back({top, topRow, options.units, 0});
    }
    std::int64_t steps = 0;
    bool countedAsZero = false;
    while (!stack.empty()) {
        Frame &frame = stack.back();
        const std::vector<PartLine> &lines = m_cache.LinesOf(frame.part);
        // Once the walk has stopped, the remaining frames are popped without further rows, as
        // addOperations also returns at once.
        if (frame.next == lines.size() || walk.Stopped()) {
            // A copy, because pop_back destroys the frame that the next two calls still need.
            const Frame done = frame;
            stack.pop_back();
            leave(done.part);
            addOperations(done.part, done.level + 1, done.row);
            continue;
        }
        const PartLine &line = lines[frame.next++];
        if (progress && options.progress && ++steps % 4096 == 0) {
            options.progress(steps);
        }
        if (!walk.Take()) {
            // The refused line gets no row, so the note goes to the parent's row, given earlier.
            visitor.Note(frame.row, limitNote);
            continue;
        }
        // With 10 units, a line of 2 gives 20 and a line of 3 below it gives 60. An unusable
        // quantity counts as 0 and makes everything beneath it 0.
        const double extended = frame.extended * line.quantity.Counted();
        const int level = frame.level + 1;
        node = Node();
        node.level = level;
        node.part = line.material;
        node.line = &line;
        node.extended = extended;
        node.manufactured = Manufactured(line.material);
        note.clear();
        if (!line.quantity.value) {
            AddNote(note, line.quantity.problem);
            countedAsZero = true;
        }
        bool followed = enter(line.material);
        if (!followed) {
            AddNote(note, StructureWalk::LoopNote(m_cache.Name(line.material)));
        } else if (cutHere(line.material, level)) {
            // No frame will be pushed for this part, so nothing else would take it off the path,
            // and its next occurrence would look like a loop.
            leave(line.material);
            followed = false;
        }
        const std::size_t added = give();
        if (followed) {
            stack.push_back({line.material, added, extended, level});  // invalidates `frame`
        }
    }
    if (walk.Stopped()) {
        m_notes.push_back("The explosion stopped at " + std::to_string(TPart::MaxObjectsPerLoad()) +
                          " parts and operations; the rows after that are missing.");
    }
    if (anyCut) {
        m_notes.push_back(LevelCut::ReportNote(options.levels));
    }
    if (countedAsZero) {
        m_notes.push_back(LineQuantity::CountedAsZeroNote());
    }
}

}  // namespace reports
