/*
 * Compares the structures of two parts, which may lie in two databases, and reports what was
 * added, removed or changed. Compare builds a Side for each and then either sets the totals per ID
 * against each other or, line by line, has WalkSide list each structure as nodes in tree order and
 * LineComparison pair these from the tops down. Both walks must be complete before the pairing,
 * which steps over sub-trees by their node counts. Nodes and path links point into the Sides, so
 * these must outlive the pairing. The finished report is plain rows, which ComparisonDiffers and
 * WriteComparisonText read back by column name.
 */
#include "Compare.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "LineQuantity.h"
#include "Occurrences.h"
#include "PlanCache.h"
#include "ReportCatalogue.h"
#include "ReportFormats.h"
#include "ado/Translatable.h"
#include "model/StructureWalk.h"
#include "model/TPart.h"
#include "model/UserAction.h"

namespace reports {

namespace {

// Indexes of the cells in a row of the comparison by line. The order must be that of the columns
// listed in Compare; LColumnCount stays last, as it gives the row its size.
enum LineColumn {
    LChange,
    LLevel,
    LKind,
    LId,
    LQuantity,
    LDescription,
    LField,
    LBefore,
    LAfter,
    LNodes,
    LPath,
    LNote,
    LColumnCount
};

// The same for the summarized comparison, whose columns are listed in CompareSummaries.
enum SummaryColumn {
    SChange,
    SKind,
    SId,
    SDescription,
    SBefore,
    SAfter,
    SDifference,
    SShortageBefore,
    SShortageAfter,
    SNote,
    SColumnCount
};

// The Change column's words, the same in every file; the window shows them translated.
const std::string Added = VANTOREL_TEXT("Reports", "added");
const std::string Removed = VANTOREL_TEXT("Reports", "removed");
const std::string Changed = VANTOREL_TEXT("Reports", "changed");

/// What a side says of one distinct part, read once however often the part occurs.
struct PartInfo
{
    /// Its plan's lines, read for the part itself: the many purchased materials of a large
    /// structure then cost no entries of the cache's own.
    std::vector<ComponentLine> lines;
    /// Its plan's operations (in the side's PlanCache) when they are walked, else nullptr.
    const std::vector<Operation> *operations = nullptr;
    std::string description;
    double onHand = 0;
    // Has lines or operations. When operations are not walked, a part that has only operations
    // counts as purchased.
    bool manufactured = false;
    /// The part of each of its lines, found at the first place where the lines are followed.
    std::vector<PartInfo *> children;
    // A flag of its own, since `children` also stays empty for a part without lines.
    bool childrenFound = false;
};

/// One node of a side's structure, in tree order: a node's sub-tree is the `count` nodes from
/// it on.
struct SideNode
{
    // Points to the text in the side, in a component line or in an operation; the node owns
    // nothing, so copying nodes is cheap.
    const std::string *id = nullptr;
    const PartInfo *part = nullptr;       // nullptr for operations
    const ComponentLine *line = nullptr;  // nullptr for the top and for operations
    const Operation *op = nullptr;        // non-null for an operation
    bool loop = false;                    // closes a loop: listed, not followed
    bool limit = false;                   // the walk stopped at the load limit below it
    std::int32_t level = 0;
    // Includes the node itself. It stays 1 for operations and for places not followed; WalkSide
    // sets the others when it leaves the part.
    std::uint32_t count = 1;

    const std::string &Description() const
    {
        // A node that is not an operation must have a part here, unlike in the two methods below,
        // which accept none.
        return op != nullptr ? op->description : part->description;
    }
    bool Manufactured() const { return part != nullptr && part->manufactured; }
    double OnHand() const { return part != nullptr ? part->onHand : 0; }
};

/// One side of a comparison: its database, its part and the nodes walked.
struct Side
{
    std::shared_ptr<ado::Connection> connection;
    std::string part;
    std::string name;
    PlanCache cache;
    // Keyed by views of the IDs in `part` and in the parts' own lines, which stay in place.
    std::unordered_map<std::string_view, PartInfo> parts;
    std::vector<SideNode> nodes;
    bool stopped = false;
    // Empty until Info first needs it, then the IDs of the plans that have lines, asked for once
    // per side.
    std::optional<std::unordered_set<std::string>> plansWithLines;

    // Members are initialized in the order of their declaration: `c` is copied and read for the
    // name before `cache` moves it away, so `cache` must stay declared after `connection` and
    // `name`.
    Side(std::shared_ptr<ado::Connection> c, std::string p)
        : connection(c), part(std::move(p)), name(SideName(*c)), cache(std::move(c))
    {
    }

    /// The part `id` (a text that stays in place), read at its first sight. Reads as
    /// PlanCache's Lines, Operations, Description and OnHand do, keeping the answers in the
    /// part's own entry instead of the cache's maps, and asking for a plan's lines or operations
    /// only where the plan has any.
    PartInfo &Info(const std::string &id, bool operations)
    {
        // Lets an entry say "asked, and there are none", where nullptr means that operations were
        // not asked for. It is static because entries keep a pointer to it.
        static const std::vector<Operation> noOperations;
        // Growing the map does not move its entries, so the PartInfo pointers kept in nodes and
        // children stay valid. The key is only a view of `id`, hence the demand that the text
        // stays in place.
        auto [found, added] = parts.try_emplace(id);
        PartInfo &info = found->second;
        if (added) {
            const StructureReader &reader = cache.Reader();
            if (!plansWithLines) {
                plansWithLines = reader.PlansWithLines();
            }
            if (plansWithLines->count(id) != 0) {
                std::vector<PlanLine> read = reader.PlanLines(id);
                // The list is filled here once and not changed again: nodes point to its lines,
                // and the map's keys view the material IDs in them.
                info.lines.reserve(read.size());
                for (PlanLine &line : read) {
                    info.lines.push_back(
                        {std::move(line.material), LineQuantity::From(line.quantity)});
                }
            }
            if (operations) {
                // The first job step is a lookup kept for the action: the cache's own read of
                // it below is answered from there.
                info.operations =
                    reader.FirstJobStep(id).empty() ? &noOperations : &cache.Operations(id);
            }
            // Needs the lines and operations read above.
            info.manufactured =
                !info.lines.empty() || (info.operations != nullptr && !info.operations->empty());
            info.description = reader.Description(id);
            info.onHand = reader.QuantityOnHand(id);
        }
        return info;
    }

    /// The parts of the lines of `info`, found once.
    const std::vector<PartInfo *> &Children(PartInfo &info, bool operations)
    {
        // Info does not call this method, so reading goes one level at a time and a part that
        // stands below itself cannot cause endless recursion.
        if (!info.childrenFound) {
            info.childrenFound = true;
            info.children.reserve(info.lines.size());
            for (const ComponentLine &line : info.lines) {
                // One entry per line, in the order of the lines, because WalkSide uses the same
                // index for both lists. A part used on two lines appears twice, with the same
                // pointer.
                info.children.push_back(&Info(line.material, operations));
            }
        }
        return info.children;
    }
};

std::string Joined(const std::vector<std::string> &texts)
{
    std::string joined;
    for (const std::string &text : texts) {
        joined += (joined.empty() ? "" : ", ") + text;
    }
    return joined;
}

/// The resources as a set: distinct, sorted.
std::vector<std::string> ResourceSet(const std::vector<std::string> &resources)
{
    std::vector<std::string> set = resources;
    std::sort(set.begin(), set.end());
    // std::unique removes only equal neighbours, so the sort has to come first: B, A, B becomes A,
    // B.
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
}

void Progress(const ReportOptions &options, std::int64_t &steps)
{
    // Reports once in 4096 steps. Without a progress function the steps are not counted at all.
    if (options.progress && ++steps % 4096 == 0) {
        options.progress(steps);
    }
}

/// Walks the side's structure as the explosion does (StructureWalk's rules), within one
/// consistent read, and keeps every node.
void WalkSide(Side &side, const ReportOptions &options, std::int64_t &steps)
{
    // Each side has its own read, since the two may lie in different databases; it is opened
    // before the first question and checked after the last.
    const UserAction read(side.connection);
    StructureWalk walk(side.part, TPart::MaxObjectsPerLoad());
    std::vector<SideNode> &nodes = side.nodes;
    // Adds a part's operations as its last children. It runs when the part is left, after the
    // sub-trees of its component lines and before its count is taken.
    auto addOperations = [&](const PartInfo &info, int level, std::size_t owner) {
        if (info.operations == nullptr || walk.Stopped()) {
            return;
        }
        for (const Operation &op : *info.operations) {
            if (!walk.Take()) {
                // The operation that no longer fits is not listed, so the mark goes to the part
                // that owns it.
                nodes[owner].limit = true;
                return;
            }
            SideNode node;
            node.id = &op.id;
            node.op = &op;
            node.level = level;
            nodes.push_back(node);
        }
    };
    // A part whose lines are being followed, with the next line to take. `node` is an index and
    // not a pointer, because the list of nodes moves its elements when it grows. The explicit
    // stack keeps deep structures off the call stack.
    struct Frame
    {
        const std::string *id;
        PartInfo *info;
        std::size_t node;
        std::size_t next = 0;
    };
    std::vector<Frame> stack;
    PartInfo &top = side.Info(side.part, options.operations);
    // The top gets no Take or Enter here: `walk` was given its ID at construction. Leave is still
    // called for it when its frame is done.
    SideNode root;
    root.id = &side.part;
    root.part = &top;
    nodes.push_back(root);
    stack.push_back({&side.part, &top, 0});
    while (!stack.empty()) {
        Frame &frame = stack.back();
        const std::vector<ComponentLine> &lines = frame.info->lines;
        // When the walk has stopped, the remaining frames are still taken off one by one, so that
        // each listed part gets its count.
        if (frame.next == lines.size() || walk.Stopped()) {
            // Copied because pop_back destroys what `frame` refers to.
            const Frame done = frame;
            stack.pop_back();
            walk.Leave(*done.id);
            addOperations(*done.info, nodes[done.node].level + 1, done.node);
            // The nodes added since the part itself are its sub-tree: a part at index 3 with 8
            // nodes listed by now counts 5. The operations must be in the list already.
            nodes[done.node].count = static_cast<std::uint32_t>(nodes.size() - done.node);
            continue;
        }
        // Fetched before `next` is advanced in the following statement, as both must use the same
        // index.
        PartInfo *child = side.Children(*frame.info, options.operations)[frame.next];
        const ComponentLine &line = lines[frame.next++];
        Progress(options, steps);
        if (!walk.Take()) {
            // The part whose line did not fit is marked, so its note says that something below it
            // is missing.
            nodes[frame.node].limit = true;
            continue;
        }
        SideNode node;
        node.id = &line.material;
        node.part = child;
        node.line = &line;
        node.level = nodes[frame.node].level + 1;
        // Enter refuses a part that already stands above this place. The node is kept and marked
        // as a loop, but gets no frame, so it stays without children.
        const bool followed = walk.Enter(line.material);
        node.loop = !followed;
        nodes.push_back(node);
        if (followed) {
            stack.push_back({&line.material, child, nodes.size() - 1});  // invalidates `frame`
        }
    }
    side.stopped = walk.Stopped();
    read.Check();
}

Cell QuantityCell(const SideNode &node)
{
    // The top and the operations have no quantity and give an empty cell. A quantity that is not a
    // number gives the text of its problem.
    if (node.line == nullptr) {
        return {};
    }
    if (node.line->quantity.value) {
        return *node.line->quantity.value;
    }
    return node.line->quantity.problem;
}

/// The notes of the structure at the node: a loop, the load limit, an operation's own.
std::string StructureNote(const Side &side, const SideNode &node)
{
    // Leaves out a quantity's problem on purpose: Pair compares this text between the sides, and
    // the problem is compared there as part of the quantity.
    std::string note;
    auto add = [&note](const std::string &text) { note += (note.empty() ? "" : "; ") + text; };
    if (node.op != nullptr) {
        if (node.op->noSetupTable) {
            add(VANTOREL_TEXT("Reports", "no setup table"));
        }
        if (!node.op->loopNote.empty()) {
            add(node.op->loopNote);
        }
    }
    if (node.loop) {
        add(StructureWalk::LoopNote(*node.id));
    }
    if (node.limit) {
        add(StructureWalk::LimitNote(side.part, TPart::MaxObjectsPerLoad()));
    }
    return note;
}

// Joins both for display: the quantity's problem first, then the notes of the structure.
std::string RowNote(const Side &side, const SideNode &node)
{
    std::string note;
    if (node.line != nullptr && !node.line->quantity.value) {
        note = node.line->quantity.problem;
    }
    const std::string structure = StructureNote(side, node);
    if (!structure.empty()) {
        note += (note.empty() ? "" : "; ") + structure;
    }
    return note;
}

std::string KindText(const SideNode &node)
{
    if (node.op != nullptr) {
        return VANTOREL_TEXT("Reports", "operation");
    }
    return node.Manufactured() ? VANTOREL_TEXT("Reports", "manufactured")
                               : VANTOREL_TEXT("Reports", "purchased");
}

/// The children of node `at`, in tree order, with their place among their parent's children
/// of the same kind and ID.
struct Child
{
    bool operation;
    std::string_view id;
    // Counted from 1 among siblings of the same kind and ID, so that repeated lines can be told
    // apart.
    int occurrence;
    std::uint32_t index;
};

/// Fills `children` (emptied first, its room kept for the next node) and `order` (room only).
void Children(const std::vector<SideNode> &nodes, std::uint32_t at, std::vector<Child> &children,
              std::vector<std::size_t> &order)
{
    children.clear();
    const std::uint32_t end = at + nodes[at].count;
    // Jumps over each child's sub-tree by its count, so only direct children are seen. For a node
    // at 0 with 6 nodes and a first child of 3, the visit goes from 1 to 4 and on from there.
    for (std::uint32_t child = at + 1; child < end; child += nodes[child].count) {
        children.push_back({nodes[child].op != nullptr, *nodes[child].id, 1, child});
    }
    if (children.size() > 1) {
        // The indexes are sorted instead of the children: these keep their tree order while equal
        // keys become neighbours.
        order.resize(children.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const Child &x = children[a];
            const Child &y = children[b];
            if (x.operation != y.operation) {
                return x.operation < y.operation;
            }
            if (x.id != y.id) {
                return x.id < y.id;
            }
            // The index decides last, so equal children are numbered in tree order.
            return x.index < y.index;
        });
        for (std::size_t i = 1; i < order.size(); ++i) {
            Child &previous = children[order[i - 1]];
            Child &current = children[order[i]];
            if (previous.operation == current.operation && previous.id == current.id) {
                // Siblings A, B, A get the occurrences 1, 1 and 2.
                current.occurrence = previous.occurrence + 1;
            }
        }
    }
}

// With the occurrence in the key, the second A under a part can match only the second A on the
// other side.
bool SameKey(const Child &a, const Child &b)
{
    return a.operation == b.operation && a.id == b.id && a.occurrence == b.occurrence;
}

bool SameQuantity(const SideNode &x, const SideNode &y)
{
    // Two tops are alike here, as neither has a line; a node with a line differs from one without.
    if (x.line == nullptr || y.line == nullptr) {
        return (x.line == nullptr) == (y.line == nullptr);
    }
    // Numbers are compared exactly, without tolerance. Two quantities that are not numbers are
    // equal only when their problems read the same.
    return x.line->quantity.value == y.line->quantity.value &&
           x.line->quantity.problem == y.line->quantity.problem;
}

class LineComparison
{
public:
    // Keeps references only, so the sides, the options and the report must outlive the object.
    LineComparison(const Side &x, const Side &y, const ReportOptions &options, Report &report)
        : m_x(x), m_y(y), m_options(options), m_report(report)
    {
    }

    void Run()
    {
        // A pair of nodes still to be compared, or a node that one side alone has. At least one of
        // `x` and `y` is a valid index.
        struct Task
        {
            std::int64_t x;     // -1: none (added)
            std::int64_t y;     // -1: none (removed)
            std::int64_t path;  // in m_links
        };
        std::vector<Task> tasks;
        // The paths below the tops are the same on both sides; they start with X's part.
        m_links.push_back({-1, false, m_x.part, 1});
        // The two tops are paired without looking at their IDs, which is how two different parts
        // can be compared.
        tasks.push_back({0, 0, 0});
        std::int64_t steps = 0;
        // Each node's buffers, kept from one node to the next so that a million nodes cost no
        // million allocations.
        std::vector<Child> xs;
        std::vector<Child> ys;
        std::vector<std::size_t> order;
        std::vector<std::int64_t> matchOfY;
        std::vector<bool> xMatched;
        std::vector<Task> ordered;
        std::vector<std::size_t> nextMatched;
        while (!tasks.empty()) {
            // Taken as a copy, since the stack changes below.
            Task task = tasks.back();
            tasks.pop_back();
            Progress(m_options, steps);
            if (task.y < 0) {
                // One row stands for the whole sub-tree; the nodes below are only counted, not
                // listed.
                Whole(Removed, m_x, m_x.nodes[static_cast<std::size_t>(task.x)], task.path);
                continue;
            }
            if (task.x < 0) {
                Whole(Added, m_y, m_y.nodes[static_cast<std::size_t>(task.y)], task.path);
                continue;
            }
            const auto xi = static_cast<std::uint32_t>(task.x);
            const auto yi = static_cast<std::uint32_t>(task.y);
            // The pair's own rows are written before its children are put on the stack, so a
            // parent stands above its lines.
            Pair(m_x.nodes[xi], m_y.nodes[yi], task.path);

            // The children in Y's order, each X child only in X just before the Y children
            // that stand before the first Y child matched to an X child after it, so that a
            // removed line stands where it stood, before what was added in its place.
            Children(m_x.nodes, xi, xs, order);
            Children(m_y.nodes, yi, ys, order);
            matchOfY.assign(ys.size(), -1);
            xMatched.assign(xs.size(), false);
            Match(xs, ys, matchOfY, xMatched);
            ordered.clear();
            // The first X child not yet passed. flushX moves it forward and gives a removal for
            // each child it passes that has no match.
            std::size_t nextX = 0;
            auto flushX = [&](std::size_t upTo) {
                for (; nextX < upTo; ++nextX) {
                    if (!xMatched[nextX]) {
                        ordered.push_back({xs[nextX].index, -1, ChildPath(task.path, xs[nextX])});
                    }
                }
            };
            // For each Y child, the X index matched by it or by the first matched Y child after
            // it, or xs.size() if there is none. With A, B, C before and A, D, C after, this gives
            // 0, 2, 2 and the final 3: at D, B is flushed first, so the order is A, B removed, D
            // added, C.
            nextMatched.assign(ys.size() + 1, xs.size());
            for (std::size_t j = ys.size(); j-- > 0;) {
                nextMatched[j] =
                    matchOfY[j] >= 0 ? static_cast<std::size_t>(matchOfY[j]) : nextMatched[j + 1];
            }
            for (std::size_t j = 0; j < ys.size(); ++j) {
                flushX(nextMatched[j]);
                if (matchOfY[j] >= 0) {
                    // Matches can cross when lines were reordered. Going from A, B, C to C, A, the
                    // match of A must not set `nextX` back, or B would be listed as removed twice.
                    nextX = std::max(nextX, static_cast<std::size_t>(matchOfY[j]) + 1);
                    ordered.push_back({xs[static_cast<std::size_t>(matchOfY[j])].index, ys[j].index,
                                       ChildPath(task.path, ys[j])});
                } else {
                    ordered.push_back({-1, ys[j].index, ChildPath(task.path, ys[j])});
                }
            }
            // Takes the X children after the last match, and all of them when Y has no children.
            flushX(xs.size());
            // Pushed in reverse, so the first child is taken next and its whole sub-tree is
            // finished before its sibling: the rows come out in tree order.
            for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
                tasks.push_back(*it);
            }
        }
    }

private:
    /// One step of a path, linked to its parent's: a row's path is made as text only when
    /// the row is.
    struct PathLink
    {
        // An index into m_links, or -1 for the first step. An index stays right when the vector
        // grows.
        std::int64_t parent;
        bool operation;
        std::string_view id;
        int occurrence;
    };

    std::int64_t ChildPath(std::int64_t parent, const Child &child)
    {
        m_links.push_back({parent, child.operation, child.id, child.occurrence});
        return static_cast<std::int64_t>(m_links.size()) - 1;
    }

    std::string PathOf(std::int64_t link) const
    {
        std::vector<PathStep> steps;
        // The links lead from the node up to the top, so the steps are turned round before they
        // become text.
        for (; link >= 0; link = m_links[static_cast<std::size_t>(link)].parent) {
            const PathLink &step = m_links[static_cast<std::size_t>(link)];
            steps.push_back({step.operation, std::string(step.id), step.occurrence});
        }
        std::reverse(steps.begin(), steps.end());
        return PathText(steps);
    }

    static void Match(const std::vector<Child> &xs, const std::vector<Child> &ys,
                      std::vector<std::int64_t> &matchOfY, std::vector<bool> &xMatched)
    {
        // Few children are compared pair by pair and many through a hash map: 8 by 8 is still done
        // directly, 9 by 8 is not. Both ways give the same matches, because a key occurs only once
        // among the children of a node.
        if (xs.size() * ys.size() <= 64) {
            for (std::size_t j = 0; j < ys.size(); ++j) {
                for (std::size_t i = 0; i < xs.size(); ++i) {
                    if (!xMatched[i] && SameKey(xs[i], ys[j])) {
                        xMatched[i] = true;
                        matchOfY[j] = static_cast<std::int64_t>(i);
                        break;
                    }
                }
            }
            return;
        }
        struct KeyHash
        {
            std::size_t operator()(const Child &c) const
            {
                // Built from the same three fields that SameKey compares, so equal keys have equal
                // hashes. A field added to one must not make this untrue.
                return std::hash<std::string_view>()(c.id) ^
                       (static_cast<std::size_t>(c.occurrence) * 0x9e3779b97f4a7c15ULL) ^
                       (c.operation ? 1u : 0u);
            }
        };
        struct KeyEqual
        {
            bool operator()(const Child &a, const Child &b) const { return SameKey(a, b); }
        };
        std::unordered_map<Child, std::size_t, KeyHash, KeyEqual> byKey;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            byKey.emplace(xs[i], i);
        }
        for (std::size_t j = 0; j < ys.size(); ++j) {
            if (const auto found = byKey.find(ys[j]); found != byKey.end()) {
                xMatched[found->second] = true;
                matchOfY[j] = static_cast<std::int64_t>(found->second);
            }
        }
    }

    Row NewRow(const std::string &change, const Side &side, const SideNode &node,
               const std::string &path)
    {
        Row row;
        // Set beside the Level cell because WriteComparisonText indents by it.
        row.level = node.level;
        row.cells.resize(LColumnCount);
        row.cells[LChange] = change;
        row.cells[LLevel] = static_cast<double>(node.level);
        row.cells[LKind] = KindText(node);
        row.cells[LId] = *node.id;
        row.cells[LQuantity] = QuantityCell(node);
        row.cells[LDescription] = node.Description();
        row.cells[LPath] = path;
        row.cells[LNote] = RowNote(side, node);
        return row;
    }

    void Whole(const std::string &change, const Side &side, const SideNode &node, std::int64_t link)
    {
        Row row = NewRow(change, side, node, PathOf(link));
        // Includes the node itself, so a single line counts 1.
        row.cells[LNodes] = static_cast<double>(node.count);
        m_report.rows.push_back(std::move(row));
    }

    void Pair(const SideNode &x, const SideNode &y, std::int64_t link)
    {
        // Shows at the end whether any difference was written for this pair.
        const std::size_t first = m_report.rows.size();
        std::optional<std::string> path;
        // Adds one row per field that differs, so a pair can give several. The other cells show
        // the state of Y, and the path text is made once for all of them.
        auto field = [&](const char *name, Cell before, Cell after) {
            if (!path) {
                path = PathOf(link);
            }
            Row row = NewRow(Changed, m_y, y, *path);
            row.cells[LField] = std::string(name);
            row.cells[LBefore] = std::move(before);
            row.cells[LAfter] = std::move(after);
            m_report.rows.push_back(std::move(row));
        };
        // Both nodes are of the same kind here: they are the two tops or were matched by a key
        // that contains the kind. Testing `y` is therefore enough for `x` too.
        if (y.op == nullptr) {
            if (!SameQuantity(x, y)) {
                field(VANTOREL_TEXT("Reports", "Quantity"), QuantityCell(x), QuantityCell(y));
            }
            // The description, the kind and the stock belong to the part, so a difference in them
            // gives a row at each matched place of the part.
            if (x.Description() != y.Description()) {
                field(VANTOREL_TEXT("Reports", "Description"), x.Description(), y.Description());
            }
            if (x.Manufactured() != y.Manufactured()) {
                field(VANTOREL_TEXT("Reports", "Kind"), KindText(x), KindText(y));
            }
            if (x.OnHand() != y.OnHand()) {
                field(VANTOREL_TEXT("Reports", "On hand"), x.OnHand(), y.OnHand());
            }
        } else {
            const Operation &before = *x.op;
            const Operation &after = *y.op;
            if (before.description != after.description) {
                field(VANTOREL_TEXT("Reports", "Description"), before.description,
                      after.description);
            }
            if (before.setup != after.setup) {
                field(VANTOREL_TEXT("Reports", "Setup time"), before.setup, after.setup);
            }
            if (before.step != after.step) {
                field(VANTOREL_TEXT("Reports", "Cycle time"), before.step, after.step);
            }
            // Equal lists are equal sets: most operations need no sorted copies.
            if (before.resources != after.resources &&
                ResourceSet(before.resources) != ResourceSet(after.resources)) {
                // Shows the lists as they stand, in their own order. A changed order alone does
                // not get here: A, B and B, A are the same set.
                field(VANTOREL_TEXT("Reports", "Resources"), Joined(before.resources),
                      Joined(after.resources));
            }
        }
        // Catches a loop, a load limit or an operation's remark that only one side has, or that
        // reads differently.
        const std::string noteBefore = StructureNote(m_x, x);
        const std::string noteAfter = StructureNote(m_y, y);
        if (noteBefore != noteAfter) {
            field(VANTOREL_TEXT("Reports", "Note"), noteBefore, noteAfter);
        }
        // A pair without differences is listed only on request, with an empty Change cell, by
        // which the readers of the report know it as unchanged.
        if (m_report.rows.size() == first && m_options.all) {
            m_report.rows.push_back(NewRow(std::string(), m_y, y, PathOf(link)));
        }
    }

    const Side &m_x;
    const Side &m_y;
    const ReportOptions &m_options;
    Report &m_report;
    std::vector<PathLink> m_links;
};

/// What a side's summarized totals give one ID.
struct Total
{
    // Has no lines of its own. Only materials have a shortage; for the others it stays 0.
    bool material = false;
    std::string description;
    double total = 0;
    double shortage = 0;
    std::string note;
};

struct SideTotals
{
    // The IDs in the order the occurrences give them, which the map beside it does not keep.
    std::vector<std::string> order;
    std::unordered_map<std::string, Total> totals;
    bool loop = false;
    bool limited = false;
};

SideTotals Summarized(Side &side, const ReportOptions &options)
{
    const UserAction read(side.connection);
    const Occurrences occurrences = Occurrences::Compute(side.cache, side.part, options);
    SideTotals result;
    result.loop = occurrences.HasLoop();
    result.limited = occurrences.Limited();
    for (const std::string &id : occurrences.Order()) {
        const PartOccurrence &occurrence = occurrences.Of(id);
        Total total;
        // Judged by lines alone, unlike the kind in the comparison by line, where operations also
        // make a part manufactured.
        total.material = !occurrence.hasLines;
        total.description = side.cache.Description(id);
        total.total = occurrence.extended;
        if (total.material) {
            // A need of 12 with 5 on hand gives 7; with 20 on hand it gives 0, not a negative
            // shortage.
            total.shortage = std::max(0.0, occurrence.extended - side.cache.OnHand(id));
        }
        if (occurrence.uncertain) {
            total.note =
                VANTOREL_TEXT("Reports", "includes Null or non-number quantities, counted as 0");
        }
        if (occurrence.loop) {
            total.note +=
                std::string(total.note.empty() ? "" : "; ") + VANTOREL_TEXT("Reports", "loop");
        }
        if (occurrence.limit) {
            total.note += std::string(total.note.empty() ? "" : "; ") +
                          VANTOREL_TEXT("Reports", "load limit");
        }
        result.order.push_back(id);
        result.totals.emplace(id, std::move(total));
    }
    read.Check();
    return result;
}

void CompareSummaries(Side &x, Side &y, const ReportOptions &options, Report &report)
{
    report.columns = {{VANTOREL_TEXT("Reports", "Change"), false},
                      {VANTOREL_TEXT("Reports", "Kind"), false},
                      {VANTOREL_TEXT("Reports", "ID"), false},
                      {VANTOREL_TEXT("Reports", "Description"), false},
                      {VANTOREL_TEXT("Reports", "Before"), true},
                      {VANTOREL_TEXT("Reports", "After"), true},
                      {VANTOREL_TEXT("Reports", "Difference"), true},
                      {VANTOREL_TEXT("Reports", "Shortage before"), true},
                      {VANTOREL_TEXT("Reports", "Shortage after"), true},
                      {VANTOREL_TEXT("Reports", "Note"), false}};
    const SideTotals before = Summarized(x, options);
    const SideTotals after = Summarized(y, options);
    // The IDs of the first side keep their order, and those that only the second side has follow
    // at the end.
    std::vector<std::string> order = before.order;
    for (const std::string &id : after.order) {
        if (before.totals.count(id) == 0) {
            order.push_back(id);
        }
    }
    std::vector<Row> materials;
    std::vector<Row> manufactured;
    for (const std::string &id : order) {
        const auto b = before.totals.find(id);
        const auto a = after.totals.find(id);
        const Total *was = b != before.totals.end() ? &b->second : nullptr;
        const Total *is = a != after.totals.end() ? &a->second : nullptr;
        // Each ID comes from at least one of the two sides, so `was` is set when `is` is not. A
        // removed part is thus described as it was before.
        const Total &shown = is != nullptr ? *is : *was;
        std::string change;
        if (was == nullptr) {
            change = Added;
        } else if (is == nullptr) {
            change = Removed;
        } else if (was->total != is->total || was->shortage != is->shortage ||
                   was->material != is->material) {
            // A different description or note alone does not make a change here; only totals,
            // shortages and the kind do.
            change = Changed;
        }
        if (change.empty() && !options.all) {
            continue;
        }
        Row row;
        row.cells.resize(SColumnCount);
        row.cells[SChange] = change;
        row.cells[SKind] = std::string(shown.material ? VANTOREL_TEXT("Reports", "material")
                                                      : VANTOREL_TEXT("Reports", "manufactured"));
        row.cells[SId] = id;
        row.cells[SDescription] = shown.description;
        // A side that lacks the part shows an empty cell, while the difference counts it as 0: a
        // part added with a total of 4 shows nothing, 4 and 4.
        row.cells[SBefore] = was != nullptr ? Cell(was->total) : Cell();
        row.cells[SAfter] = is != nullptr ? Cell(is->total) : Cell();
        row.cells[SDifference] =
            (is != nullptr ? is->total : 0) - (was != nullptr ? was->total : 0);
        // Left empty where the part is not a material on that side, so that a stored 0 is not
        // shown as "nothing missing".
        if (was != nullptr && was->material) {
            row.cells[SShortageBefore] = was->shortage;
        }
        if (is != nullptr && is->material) {
            row.cells[SShortageAfter] = is->shortage;
        }
        row.cells[SNote] = shown.note;
        (shown.material ? materials : manufactured).push_back(std::move(row));
    }
    // Materials come first and manufactured parts after them, each group in the common order.
    for (std::vector<Row> *rows : {&materials, &manufactured}) {
        for (Row &row : *rows) {
            report.rows.push_back(std::move(row));
        }
    }
    for (const auto &[side, totals] : {std::pair{&x, &before}, std::pair{&y, &after}}) {
        if (totals->loop) {
            report.notes.push_back(side->name +
                                   ": the structure holds a loop; the lines below a "
                                   "part that stands above itself were not followed.");
        }
        if (totals->limited) {
            report.notes.push_back(side->name + ": the count stopped at " +
                                   std::to_string(TPart::MaxObjectsPerLoad()) +
                                   " places; the totals are incomplete.");
        }
    }
}

// The characters that carry meaning in a path, with the backslash itself. PathText escapes them
// wherever they stand in an ID.
bool Escaped(char c)
{
    return c == '/' || c == '#' || c == '@' || c == '\\';
}

}  // namespace

// Writes '@' before an operation and '#' with the number from the second occurrence on. The part
// A, the second line B/1 below it and its operation 10 become A/B\/1#2/@10.
std::string PathText(const std::vector<PathStep> &steps)
{
    std::string text;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const PathStep &step = steps[i];
        if (i > 0) {
            text += '/';
        }
        if (step.operation) {
            text += '@';
        }
        for (const char c : step.id) {
            if (Escaped(c)) {
                text += '\\';
            }
            text += c;
        }
        if (step.occurrence > 1) {
            text += '#' + std::to_string(step.occurrence);
        }
    }
    return text;
}

// The reverse of PathText, one character at a time. The result is empty for an empty text and also
// for one that is not a valid path.
std::vector<PathStep> ParsePath(const std::string &text)
{
    std::vector<PathStep> steps;
    if (text.empty()) {
        return steps;
    }
    PathStep step;
    // Set once a '#' was read in the current step; from then on it collects the digits up to the
    // next '/' or the end.
    std::optional<std::string> occurrence;
    bool atStart = true;
    auto finish = [&]() -> bool {
        if (occurrence) {
            // Nine digits at most keep std::stoi within the range of int, and the test for digits
            // keeps it from throwing. "A#" and "A#2x" are refused here.
            if (occurrence->empty() || occurrence->size() > 9 ||
                occurrence->find_first_not_of("0123456789") != std::string::npos) {
                return false;
            }
            step.occurrence = std::stoi(*occurrence);
            // PathText writes no number for a first occurrence, so "#1" is refused.
            if (step.occurrence < 2) {
                return false;
            }
        }
        steps.push_back(std::move(step));
        step = PathStep();
        occurrence.reset();
        atStart = true;
        return true;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            // A backslash needs a character after it and cannot stand in an occurrence number.
            if (i + 1 == text.size() || occurrence) {
                return {};
            }
            // The escaped character goes into the ID without being looked at, so '/' or '#' loses
            // its meaning there.
            step.id += text[++i];
        } else if (c == '/') {
            if (!finish()) {
                return {};
            }
            // Skips the line at the end of the loop, which would undo the `atStart` that finish()
            // has just set for the new step.
            continue;
        } else if (c == '@' && atStart) {
            step.operation = true;
        } else if (c == '#' && !occurrence) {
            // A second '#' in the same step falls through to the digits and is refused by
            // finish().
            occurrence.emplace();
        } else if (occurrence) {
            *occurrence += c;
        } else {
            step.id += c;
        }
        atStart = false;
    }
    // The last step has no '/' after it and must be closed here.
    if (!finish()) {
        return {};
    }
    return steps;
}

std::string SideName(const ado::Connection &connection)
{
    // A server's name comes first; otherwise it is the file name without its folders, so
    // "data/plant.db" gives "plant.db".
    if (!connection.ServerName().empty()) {
        return connection.ServerName();
    }
    const std::string &path = connection.DataSource();
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Report Compare(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
               const ReportOptions &options)
{
    // What the options leave out is taken from the first side: the same database, the same part,
    // or both.
    const std::shared_ptr<ado::Connection> other =
        options.withConnection ? options.withConnection : connection;
    const std::string otherPart = options.withPart.empty() ? part : options.withPart;
    Side x(connection, part);
    Side y(other, otherPart);

    Report report;
    report.name = ReportName(ReportKind::Compare);
    report.part = part;
    report.units = options.units;
    report.title = ComparisonTitle(*connection, part, *other, otherPart);
    report.notes.push_back("Before: " + part + " in " + connection->DataSource() +
                           "; after: " + otherPart + " in " + other->DataSource() + ".");
    // The summarized report returns early. It has no Path column, and WriteComparisonText tells
    // the two kinds apart by that.
    if (options.summarized) {
        report.notes.push_back("Summarized totals for " + CellText(options.units) + " units.");
        CompareSummaries(x, y, options, report);
        return report;
    }
    report.treeColumn = LId;
    report.columns = {{VANTOREL_TEXT("Reports", "Change"), false},
                      {VANTOREL_TEXT("Reports", "Level"), true},
                      {VANTOREL_TEXT("Reports", "Kind"), false},
                      {VANTOREL_TEXT("Reports", "ID"), false},
                      {VANTOREL_TEXT("Reports", "Quantity"), true},
                      {VANTOREL_TEXT("Reports", "Description"), false},
                      {VANTOREL_TEXT("Reports", "Field"), false},
                      {VANTOREL_TEXT("Reports", "Before"), false},
                      {VANTOREL_TEXT("Reports", "After"), false},
                      {VANTOREL_TEXT("Reports", "Nodes"), true},
                      {VANTOREL_TEXT("Reports", "Path"), false},
                      {VANTOREL_TEXT("Reports", "Note"), false}};
    // Goes through both walks, so the progress of the second continues from the first;
    // LineComparison starts its own count.
    std::int64_t steps = 0;
    WalkSide(x, options, steps);
    WalkSide(y, options, steps);
    LineComparison(x, y, options, report).Run();
    for (const Side *side : {&x, &y}) {
        if (side->stopped) {
            report.notes.push_back(side->name + ": the walk stopped at " +
                                   std::to_string(TPart::MaxObjectsPerLoad()) +
                                   " parts and operations; the nodes after that are missing.");
        }
    }
    return report;
}

std::string ComparisonTitle(const ado::Connection &x, const std::string &part,
                            const ado::Connection &y, const std::string &otherPart)
{
    return "Comparison of " + part + " in " + SideName(x) + " with " + otherPart + " in " +
           SideName(y);
}

bool ComparisonDiffers(const Report &report)
{
    // A report without this column is not a comparison and counts as without differences.
    const int change = report.ColumnIndex("Change");
    if (change < 0) {
        return false;
    }
    return std::any_of(report.rows.begin(), report.rows.end(), [change](const Row &row) {
        // Rows listed only because all were asked for have an empty Change cell and do not count
        // as a difference.
        return !CellText(row.cells[static_cast<std::size_t>(change)]).empty();
    });
}

void WriteComparisonText(const Report &report, std::ostream &out)
{
    CheckNumbers(report);
    // Columns are found by name because the two kinds of comparison have different ones; a column
    // that is missing reads as empty text.
    auto cell = [&report](const Row &row, const char *name) {
        const int index = report.ColumnIndex(name);
        return index < 0 ? std::string() : CellText(row.cells[static_cast<std::size_t>(index)]);
    };
    // The text is collected whole and written in one go at the end, so an exception on the way
    // leaves `out` untouched.
    std::string text = report.title + ", units: " + CellText(report.units) + "\n";
    int added = 0;
    int removed = 0;
    int changed = 0;
    const bool byLine = report.ColumnIndex("Path") >= 0;
    for (const Row &row : report.rows) {
        const std::string change = cell(row, "Change");
        char mark = ' ';
        if (change == Added) {
            mark = '+';
            ++added;
        } else if (change == Removed) {
            mark = '-';
            ++removed;
        } else if (change == Changed) {
            mark = '~';
            ++changed;
        }
        std::string line(1, mark);
        // Two spaces per level. A negative level is taken as 0, since the cast would otherwise
        // turn it into a huge length.
        line += ' ' + std::string(static_cast<std::size_t>(std::max(row.level, 0)) * 2, ' ');
        line += cell(row, "ID");
        if (byLine) {
            const std::string kind = cell(row, "Kind");
            if (kind == "operation") {
                line += " (operation)";
            }
            // A changed row names the field with its two values; the other rows describe the line
            // itself.
            if (mark == '~') {
                line += "  " + cell(row, "Field") + ": " + cell(row, "Before") + " -> " +
                        cell(row, "After");
            } else {
                const std::string quantity = cell(row, "Quantity");
                if (!quantity.empty()) {
                    line += "  " + quantity + " x";
                }
                line += "  " + cell(row, "Description");
                const std::string nodes = cell(row, "Nodes");
                // A count of 1 is the row's own node and is not mentioned.
                if (!nodes.empty() && nodes != "1") {
                    line += "  (" + nodes + " nodes)";
                }
            }
        } else {
            line += "  " + cell(row, "Kind") + "  " + cell(row, "Before") + " -> " +
                    cell(row, "After") + " (difference " + cell(row, "Difference") + ")";
            const std::string shortageBefore = cell(row, "Shortage before");
            const std::string shortageAfter = cell(row, "Shortage after");
            // Both are empty for a part that is a material on neither side. If only one is, the
            // other value stays blank beside the arrow.
            if (!shortageBefore.empty() || !shortageAfter.empty()) {
                line += ", shortage " + shortageBefore + " -> " + shortageAfter;
            }
        }
        const std::string note = cell(row, "Note");
        if (!note.empty()) {
            line += "  [" + note + "]";
        }
        text += line + "\n";
    }
    for (const std::string &note : report.notes) {
        text += note + "\n";
    }
    // Counts rows, not places: a line with two changed fields counts as two changes, and an added
    // sub-tree of 5 nodes as one addition.
    text += added + removed + changed == 0
                ? std::string("No changes.\n")
                : std::to_string(added) + " added, " + std::to_string(removed) + " removed, " +
                      std::to_string(changed) + " changed.\n";
    out << text;
}

}  // namespace reports
