/*
 * Gathers what a report needs to know of parts and plans, fetching each piece on first use and
 * keeping it under a small part number. The accessors by text intern their identifier and go on to
 * those by number, which look in the part's entry first, then in a table read whole, then ask the
 * reader by key. Each lookup by key is counted on its table's WholeTableRead, which decides when
 * the whole table is to be read instead. A whole read that fails drops what it had gathered, so
 * that lookups by key carry on as if it had not been tried. Operations build on this in turn: a
 * plan's first step, its step rows and the setup times are combined into one chain. ExpectWalk is
 * of use before the other calls of a walk, as it tells the tables how many keys to expect.
 */
#include "PlanCache.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "model/StructureWalk.h"
#include "model/TPart.h"
#include "schema/Schema.h"

namespace reports {

namespace {

// Shared by every part without a first job step. Its address also marks such a part as read, since
// a null operations pointer means not yet read.
const std::vector<Operation> kNoOperations;

/// The text kept for `part` by a whole read; empty for a part beyond what it kept.
std::string_view KeptText(const std::vector<const char *> &texts, PartRef part)
{
    return part < texts.size() ? TextArena::Counted(texts[part]) : std::string_view();
}

/// Makes `values` long enough for `part` and every part numbered so far.
template <typename Value>
void Reach(std::vector<Value> &values, PartRef part, std::size_t parts, Value empty = Value())
{
    // Growing to the number of parts, not just to `part`, saves a resize for each new number: with
    // 10 parts known, asking an empty vector for part 3 makes it 10 long. A resize moves the
    // elements, so a reference taken before the call may dangle after it.
    if (part >= values.size()) {
        values.resize(std::max<std::size_t>(std::size_t(part) + 1, parts), empty);
    }
}

// Up to so many job steps of a plan (or of a chain), a step is found by looking at each.
constexpr std::size_t kLinearSteps = 16;

}  // namespace

// Holds views only, so whatever owns the texts and the resource array must outlive the Chain call:
// m_texts and m_stepResources after a whole read, the locals of ReadOperations after a lookup by
// key.
struct PlanCache::StepView
{
    std::string_view id;
    std::string_view description;
    std::string_view next;
    std::string_view step;
    const std::string_view *resources = nullptr;
    std::size_t resourceCount = 0;
    std::int16_t type = 0;
};

// The multiplier is odd, so different plan numbers give different products, and the same job step
// text under two plans does not get the same hash.
std::size_t PlanCache::SetupKeyHash::operator()(const SetupKey &key) const
{
    return std::hash<std::string_view>()(key.jobStep) ^
           (std::size_t(key.plan) * std::size_t(0x9E3779B97F4A7C15ULL));
}

// The connection is copied into m_connection before it is moved into m_reader. This relies on
// m_connection being declared first in the class: with the two members swapped there, m_connection
// would be left empty.
PlanCache::PlanCache(std::shared_ptr<ado::Connection> connection)
    : m_connection(connection),
      m_reader(std::move(connection)),
      m_linesTable(schema::bom000::Table),
      m_firstStepTable(schema::procpln000::Table),
      m_stepTable(schema::jobstep000::Table),
      m_partTable(schema::part000::Table),
      m_materialTable(schema::matl001::Table)
{
}

PartRef PlanCache::Intern(std::string_view id)
{
    if (const PartRef *found = m_index.Find(id); found != nullptr) {
        return *found;
    }
    // The number is the index the new entry is about to get, so it must be taken before the entry
    // is added.
    const auto part = static_cast<PartRef>(m_parts.size());
    // The entry and the index both hold views, so they must be given the arena's copy: the
    // caller's text may be gone after the call.
    const std::string_view name = m_texts.Keep(id);
    m_parts.emplace_back().name = name;
    m_index.Insert(name, part);
    return part;
}

std::optional<PartRef> PlanCache::Find(const std::string &id) const
{
    if (const PartRef *found = m_index.Find(id); found != nullptr) {
        return *found;
    }
    return std::nullopt;
}

// Saves a hash lookup for each row that has the key of the row before it. Rows need not be sorted
// for the result to be right; a changed key is simply interned again.
PartRef PlanCache::KeyOf(const std::string &text, KeyRun &run)
{
    if (!run.any || text != run.text) {
        run.part = Intern(text);
        // Points at the interned name, not at `text`, which the reader may reuse for the next row.
        run.text = m_parts[run.part].name;
        run.any = true;
    }
    return run.part;
}

bool PlanCache::HasLines(Part &entry)
{
    // Set before the query runs, so that it is asked once whatever it gives. Interning the plans
    // can add parts while `entry` is held, which is fine as a deque keeps its elements in place
    // when growing at the end.
    if (!m_plansWithLinesRead) {
        // One query tells which plans have lines, so that the many parts without any
        // (purchased materials) cost no query of their own.
        m_plansWithLinesRead = true;
        for (const std::string &plan : m_reader.PlansWithLines()) {
            m_parts[Intern(plan)].hasLines = true;
        }
    }
    return entry.hasLines;
}

const std::vector<PartLine> &PlanCache::LinesOf(PartRef part)
{
    Part &entry = m_parts[part];  // a deque's element: it stays where it is as parts are added
    if (entry.linesRead) {
        return entry.lines;
    }
    // The whole read may fail, so Read() is asked again below; this part is then looked up by key
    // within the same call.
    if (!m_linesTable.Read() && m_linesTable.Due(m_connection.get())) {
        ReadLines();
    }
    if (!m_linesTable.Read()) {
        std::vector<PartLine> lines;
        // A part without lines is given an empty list with no query for it and nothing counted as
        // covered.
        if (HasLines(entry)) {
            std::vector<PlanLine> read = m_reader.PlanLines(std::string(entry.name));
            m_linesTable.Covered(read.size());
            lines.reserve(read.size());
            for (PlanLine &line : read) {
                // Serials run on over all plans and over both ways of reading: if the first plan
                // read has 3 lines, they get 0, 1 and 2, and the next plan starts at 3.
                lines.push_back({Intern(line.material), static_cast<std::uint32_t>(m_lineCount++),
                                 LineQuantity::From(line.quantity)});
            }
        }
        entry.lines = std::move(lines);
    }
    // Read whole: the part's lines are there already, or it has none.
    entry.linesRead = true;
    return entry.lines;
}

// Fills the lines of every plan in the table but leaves linesRead unset; LinesOf sets it when a
// part is first asked for. Serials given out by a read that then fails are not used again, so
// LineCount may exceed the number of lines held.
bool PlanCache::ReadLines()
{
    std::vector<PartRef> filled;
    KeyRun run;
    const bool read = m_reader.ReadAllPlanLines([&](const std::string &plan, PlanLine &&line) {
        Part &entry = m_parts[KeyOf(plan, run)];
        // Callers may hold a reference to this list and keep data by its serials, so it must be
        // neither extended nor renumbered.
        if (entry.linesRead) {
            return;  // looked up by key before
        }
        // An empty list means the plan's first row in this read, so a plan is noted once even when
        // its rows are scattered. The list of plans tells what to undo on failure without touching
        // lines that were looked up by key.
        if (entry.lines.empty()) {
            filled.push_back(run.part);
        }
        const PartRef material = Intern(line.material);
        entry.lines.push_back({material, static_cast<std::uint32_t>(m_lineCount++),
                               LineQuantity::From(line.quantity)});
    });
    for (const PartRef plan : filled) {
        std::vector<PartLine> &lines = m_parts[plan].lines;
        if (read) {
            lines.shrink_to_fit();  // kept for the report's life
        } else {
            lines = {};  // looked up by key again
        }
    }
    read ? m_linesTable.SetRead() : m_linesTable.SetFailed();
    return read;
}

const std::vector<Operation> &PlanCache::OperationsOf(PartRef part)
{
    Part &entry = m_parts[part];
    if (entry.operations == nullptr) {
        entry.operations = &ReadOperations(entry, part);
    }
    return *entry.operations;
}

const std::vector<Operation> &PlanCache::Operations(const std::string &plan)
{
    return OperationsOf(Intern(plan));
}

// Gives an empty text for a plan without job steps, which ReadOperations takes as the sign to ask
// nothing more.
std::string PlanCache::FirstJobStep(Part &entry, PartRef part)
{
    if (!m_firstStepTable.Read() && m_firstStepTable.Due(m_connection.get())) {
        ReadFirstJobSteps();
    }
    if (m_firstStepTable.Read()) {
        return std::string(KeptText(m_firstSteps, part));
    }
    std::string first = m_reader.FirstJobStep(std::string(entry.name));
    m_firstStepTable.Covered(1);
    return first;
}

bool PlanCache::ReadFirstTexts(bool (StructureReader::*readAll)(const TextRows &) const,
                               std::vector<const char *> &texts, WholeTableRead &table)
{
    // A flag apart from the text lets a first row with an empty text still shut out later rows of
    // the same key.
    std::vector<bool> seen;
    KeyRun run;
    const bool read = (m_reader.*readAll)([&](const std::string &key, std::string &&text) {
        const PartRef part = KeyOf(key, run);
        Reach(seen, part, m_parts.size(), false);
        if (seen[part]) {
            return;  // the lookup gives the first row
        }
        seen[part] = true;
        Reach(texts, part, m_parts.size(), static_cast<const char *>(nullptr));
        texts[part] = m_texts.KeepCounted(text);
    });
    // Partial answers must go: a key the read had not reached would otherwise look like one
    // without a row.
    if (!read) {
        texts = {};
    }
    read ? table.SetRead() : table.SetFailed();
    return read;
}

bool PlanCache::ReadFirstJobSteps()
{
    return ReadFirstTexts(&StructureReader::ReadAllFirstJobSteps, m_firstSteps, m_firstStepTable);
}

// Keeps the rows of all plans in one vector and links those of the same plan by index, in the
// order read. Indexes are used because the vector moves its elements as it grows.
bool PlanCache::ReadJobSteps()
{
    KeyRun run;
    const bool read = m_reader.ReadAllJobSteps([&](const std::string &plan, JobStepRow &&step) {
        const PartRef part = KeyOf(plan, run);
        // The plan now being asked for has no operations set yet, so its own rows are kept.
        if (m_parts[part].operations != nullptr) {
            return;  // its chain is made already
        }
        // Rows are numbered in 32 bits and kNoRow marks the end of a list, so a row must not get
        // that number itself.
        if (m_stepRows.size() >= kNoRow) {
            throw std::length_error("too many job steps to number");
        }
        StepRow row;
        row.id = m_texts.Keep(step.id);
        row.description = m_texts.Keep(step.description);
        row.next = m_texts.Keep(step.next);
        row.step = m_texts.Keep(step.step);
        row.type = step.type;
        // The resources of all rows stand in one vector, and a row holds its start and count:
        // after a first row with 2 resources, the next starts at 2.
        row.resources = static_cast<std::uint32_t>(m_stepResources.size());
        row.resourceCount = static_cast<std::uint32_t>(step.resources.size());
        for (const std::string &resource : step.resources) {
            m_stepResources.push_back(m_texts.Keep(resource));
        }
        const auto at = static_cast<std::uint32_t>(m_stepRows.size());
        m_stepRows.push_back(row);
        Reach(m_stepsOfPlan, part, m_parts.size());
        StepsOfPlan &of = m_stepsOfPlan[part];
        // The first row of a plan starts its list; a later one is hung on the last, so the list
        // keeps the order of the rows and adding takes the same time however long it is.
        if (of.last == kNoRow) {
            of.first = at;
        } else {
            m_stepRows[of.last].nextOfPlan = at;
        }
        of.last = at;
    });
    if (!read) {
        m_stepRows = {};
        m_stepResources = {};
        m_stepsOfPlan = {};
    }
    read ? m_stepTable.SetRead() : m_stepTable.SetFailed();
    return read;
}

const std::vector<Operation> &PlanCache::ReadOperations(Part &entry, PartRef part)
{
    const std::string plan(entry.name);
    std::string first = FirstJobStep(entry, part);
    // Parts without a chain leave here, before the job step table is asked or counted, which is
    // why that table is told to expect plans and not parts.
    if (first.empty()) {
        return kNoOperations;
    }
    std::vector<StepView> rows;
    std::vector<JobStepRow> byKey;
    std::vector<std::string_view> resources;
    if (!m_stepTable.Read() && m_stepTable.Due(m_connection.get())) {
        ReadJobSteps();
    }
    if (m_stepTable.Read()) {
        // A part numbered after the whole read may lie beyond the end, which means it has no rows.
        if (part < m_stepsOfPlan.size()) {
            for (std::uint32_t at = m_stepsOfPlan[part].first; at != kNoRow;
                 at = m_stepRows[at].nextOfPlan) {
                const StepRow &row = m_stepRows[at];
                // The pointer into m_stepResources stays good while the chain is made, because
                // that vector is filled by ReadJobSteps alone, which Chain does not call.
                rows.push_back({row.id, row.description, row.next, row.step,
                                m_stepResources.data() + row.resources, row.resourceCount,
                                row.type});
            }
        }
    } else {
        byKey = m_reader.PlanJobSteps(plan);
        m_stepTable.Covered(byKey.size());
        std::size_t count = 0;
        for (const JobStepRow &step : byKey) {
            count += step.resources.size();
        }
        // Without the reserve, adding a later step's resources could move the vector and leave the
        // pointers of earlier rows dangling.
        resources.reserve(count);  // the views below point into it
        for (const JobStepRow &step : byKey) {
            const std::string_view *at = resources.data() + resources.size();
            resources.insert(resources.end(), step.resources.begin(), step.resources.end());
            rows.push_back({step.id, step.description, step.next, step.step, at,
                            step.resources.size(), step.type});
        }
    }
    // Adding to the end of a deque leaves the earlier chains in place, so the pointers kept in the
    // parts' entries stay good.
    m_chains.push_back(Chain(part, plan, std::move(first), rows));
    return m_chains.back();
}

// Follows `next` from step to step until it is empty, a step has no row, or a step comes round
// again. Steps A, B and back to A give three operations, A, B and A, the last with the loop note.
// The texts are copied into the operations, so the rows may go afterwards.
std::vector<Operation> PlanCache::Chain(PartRef part, const std::string &plan, std::string current,
                                        const std::vector<StepView> &rows)
{
    // A step is its identifier's first row, as a lookup reads it.
    FlatMap<std::string_view, std::uint32_t, TextHash> byId;
    if (rows.size() > kLinearSteps) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            byId.Insert(rows[i].id, static_cast<std::uint32_t>(i));
        }
    }
    const auto rowOf = [&](std::string_view id) -> const StepView * {
        if (rows.size() > kLinearSteps) {
            const std::uint32_t *found = byId.Find(id);
            return found != nullptr ? &rows[*found] : nullptr;
        }
        const auto found = std::find_if(rows.begin(), rows.end(),
                                        [&](const StepView &row) { return row.id == id; });
        return found != rows.end() ? &*found : nullptr;
    };
    std::vector<Operation> chain;
    std::unordered_set<std::string> seenMany;
    // Whether `id` is in the chain already (to be added next when not).
    const auto seen = [&](const std::string &id) {
        if (chain.size() < kLinearSteps) {
            return std::any_of(chain.begin(), chain.end(),
                               [&](const Operation &op) { return op.id == id; });
        }
        if (seenMany.empty()) {
            for (const Operation &op : chain) {
                seenMany.insert(op.id);
            }
        }
        return !seenMany.insert(id).second;
    };
    while (!current.empty()) {
        Operation op;
        op.plan = plan;
        op.id = current;
        std::string next;
        if (const StepView *row = rowOf(current); row != nullptr) {
            op.description = row->description;
            op.step = row->step;
            op.resources.assign(row->resources, row->resources + row->resourceCount);
            for (const std::string &resource : op.resources) {
                op.resourceList += (op.resourceList.empty() ? "" : ", ") + resource;
            }
            // No value means there is no setup table for the type, while an empty text means the
            // table gave no time. Both leave op.setup empty, so noSetupTable tells them apart.
            const std::optional<std::string> setup = SetupTime(row->type, part, plan, current);
            op.noSetupTable = !setup.has_value();
            op.setup = setup.value_or(std::string());
            next = row->next;
        } else {
            // A step without a row has type 0, as TProc::Setup reads it.
            const std::optional<std::string> setup = SetupTime(0, part, plan, current);
            op.noSetupTable = !setup.has_value();
            op.setup = setup.value_or(std::string());
        }
        // The repeated step is added in full, with its description and setup, before the chain
        // ends; without this exit a loop would run forever.
        if (seen(current)) {
            op.loopNote = StructureWalk::ChainLoopNote(plan, current);
            chain.push_back(std::move(op));
            break;
        }
        chain.push_back(std::move(op));
        current = std::move(next);
    }
    chain.shrink_to_fit();  // kept for the report's life, one per plan
    return chain;
}

// Each job step type has a setup table of its own, so each has its own read state here, made when
// the type is first met.
std::optional<std::string> PlanCache::SetupTime(std::int16_t type, PartRef part,
                                                const std::string &plan, const std::string &jobStep)
{
    auto table = std::find_if(m_setupTables.begin(), m_setupTables.end(),
                              [&](const SetupTable &known) { return known.type == type; });
    if (table == m_setupTables.end()) {
        m_setupTables.push_back({type, WholeTableRead(schema::SetupTable(type)), {}});
        // Adding to a deque invalidates its iterators, so the one to the new element is taken
        // afresh.
        table = m_setupTables.end() - 1;
        // ExpectWalk can tell only the tables already known, so a table made later is given the
        // expected number of plans here.
        table->read.Expect(m_expectedPlans);
    }
    if (!table->read.Read() && table->read.Due(m_connection.get())) {
        ReadSetupTimes(*table);
    }
    if (table->read.Read()) {
        const std::string_view *found = table->times.Find({part, jobStep});
        // After a whole read the table is known to exist, so a missing row gives an empty text and
        // not std::nullopt.
        return std::string(found != nullptr ? *found : std::string_view());
    }
    std::optional<std::string> setup = m_reader.SetupTime(type, plan, jobStep);
    table->read.Covered(1);
    return setup;
}

bool PlanCache::ReadSetupTimes(SetupTable &table)
{
    KeyRun run;
    const bool read = m_reader.ReadAllSetupTimes(
        table.type, [&](const std::string &plan, const std::string &jobStep, std::string &&setup) {
            const PartRef part = KeyOf(plan, run);
            if (table.times.Find({part, jobStep}) != nullptr) {
                return;  // the lookup gives the first row
            }
            // The job step in the key is a view as well, so it is kept in the arena; the lookup
            // above can do with the row's own text.
            table.times.Insert({part, m_texts.Keep(jobStep)}, m_texts.Keep(setup));
        });
    if (!read) {
        table.times = {};
    }
    read ? table.read.SetRead() : table.read.SetFailed();
    return read;
}

// After a lookup by key the result is a view of `kept`, so it holds only until `kept` is changed
// or destroyed.
std::string_view PlanCache::PartDescription(const Part &entry, PartRef part, std::string &kept)
{
    if (!m_partTable.Read() && m_partTable.Due(m_connection.get())) {
        ReadPartDescriptions();
    }
    if (m_partTable.Read()) {
        return KeptText(m_partDescriptions, part);
    }
    kept = m_reader.PartDescription(std::string(entry.name));
    m_partTable.Covered(1);
    return kept;
}

std::string_view PlanCache::MaterialDescription(const Part &entry, PartRef part, std::string &kept)
{
    if (!m_materialTable.Read() && m_materialTable.Due(m_connection.get())) {
        ReadMaterials();
    }
    if (m_materialTable.Read()) {
        return KeptText(m_materialDescriptions, part);
    }
    kept = m_reader.MaterialDescription(std::string(entry.name));
    m_materialTable.Covered(1);
    return kept;
}

bool PlanCache::ReadPartDescriptions()
{
    return ReadFirstTexts(&StructureReader::ReadAllPartDescriptions, m_partDescriptions,
                          m_partTable);
}

// One row gives both the description and the stock, so a whole read started for either serves
// both, and the two stay from the same first row.
bool PlanCache::ReadMaterials()
{
    std::vector<bool> seen;
    KeyRun run;
    const bool read = m_reader.ReadAllMaterials(
        [&](const std::string &id, std::string &&description, double onHand) {
            const PartRef part = KeyOf(id, run);
            Reach(seen, part, m_parts.size(), false);
            if (seen[part]) {
                return;  // the lookups give the first row
            }
            seen[part] = true;
            Reach(m_materialDescriptions, part, m_parts.size(), static_cast<const char *>(nullptr));
            Reach(m_materialOnHand, part, m_parts.size(), 0.0);
            m_materialDescriptions[part] = m_texts.KeepCounted(description);
            m_materialOnHand[part] = onHand;
        });
    if (!read) {
        m_materialDescriptions = {};
        m_materialOnHand = {};
    }
    read ? m_materialTable.SetRead() : m_materialTable.SetFailed();
    return read;
}

std::string_view PlanCache::DescriptionOf(PartRef part)
{
    Part &entry = m_parts[part];
    if (!entry.descriptionRead) {
        // TPart::Description's two lookups: PART000, else MATL001, else the identifier.
        std::string kept;
        std::string_view description = PartDescription(entry, part, kept);
        // Reusing `kept` for the second lookup is harmless here, as it happens only when the first
        // gave nothing.
        if (description.empty()) {
            description = MaterialDescription(entry, part, kept);
        }
        if (description.empty()) {
            entry.description = entry.name;
        } else {
            // A view of a whole read's text stays; one of a lookup's answer is kept.
            entry.description =
                description.data() == kept.data() ? m_texts.Keep(description) : description;
        }
        entry.descriptionRead = true;
    }
    return entry.description;
}

double PlanCache::OnHandOf(PartRef part)
{
    Part &entry = m_parts[part];
    if (!entry.onHandRead) {
        if (!m_materialTable.Read() && m_materialTable.Due(m_connection.get())) {
            ReadMaterials();
        }
        if (m_materialTable.Read()) {
            // Parts numbered within the vector but without a row hold the 0.0 it was filled with,
            // the same as those beyond its end.
            entry.onHand = part < m_materialOnHand.size() ? m_materialOnHand[part] : 0.0;
        } else {
            entry.onHand = m_reader.QuantityOnHand(std::string(entry.name));
            m_materialTable.Covered(1);
        }
        entry.onHandRead = true;
    }
    return entry.onHand;
}

// Only the last walk is remembered. Another top or depth goes through the structure again, though
// lines already read are not read twice.
void PlanCache::ExpectWalk(PartRef top, int levels)
{
    if (m_walkExpected == std::make_pair(top, levels)) {
        return;
    }
    m_walkExpected = std::make_pair(top, levels);
    // Breadth first, each part at the least depth it is reached at: the parts a walk cut at
    // `levels` expands, without counting a shared part twice.
    constexpr std::uint32_t kUnseen = 0xFFFFFFFFU;
    std::vector<std::uint32_t> depth;
    // The reference holds only until the next call, which may enlarge the vector; the loop below
    // therefore copies the depth of the part it expands.
    const auto depthOf = [&](PartRef part) -> std::uint32_t & {
        Reach(depth, part, m_parts.size(), kUnseen);
        return depth[part];
    };
    // A limit of zero or less counts as 1, and as the top alone fills that, no part is then
    // expanded.
    const auto limit =
        static_cast<std::uint64_t>(std::max<std::int64_t>(TPart::MaxObjectsPerLoad(), 1));
    std::vector<PartRef> reached{top};
    std::uint64_t plans = 0;
    depthOf(top) = 0;
    for (std::size_t at = 0; at < reached.size() && reached.size() < limit; ++at) {
        const std::uint32_t d = depthOf(reached[at]);
        // With levels 2, the top and the parts at depth 1 are expanded, and those at depth 2 are
        // counted but their lines not read. Because the search is breadth first, a part found at
        // depth 1 and again at depth 3 stays at 1 and is expanded.
        if (levels >= 0 && d >= static_cast<std::uint32_t>(levels)) {
            continue;
        }
        const std::vector<PartLine> &lines = LinesOf(reached[at]);
        // Counts the expanded parts that have lines; parts at the last level are left out, as
        // whether they have lines is not asked.
        plans += lines.empty() ? 0 : 1;
        for (const PartLine &line : lines) {
            std::uint32_t &seen = depthOf(line.material);
            if (seen == kUnseen) {
                seen = d + 1;
                reached.push_back(line.material);
            }
        }
    }
    // Every part's first step, description and stock is looked up; only plans have steps.
    for (WholeTableRead *table : {&m_firstStepTable, &m_partTable, &m_materialTable}) {
        table->Expect(reached.size());
    }
    // The largest number of any walk so far is kept, so a small walk after a large one does not
    // lower what the step and setup tables expect.
    m_expectedPlans = std::max(m_expectedPlans, plans);
    m_stepTable.Expect(m_expectedPlans);
    for (SetupTable &table : m_setupTables) {
        table.read.Expect(m_expectedPlans);
    }
}

// Keeps a second copy with the names as strings, made once per plan. The returned reference stays
// good as more plans are added, since an unordered_map does not move its elements.
const std::vector<ComponentLine> &PlanCache::Lines(const std::string &plan)
{
    auto found = m_lines.find(plan);
    if (found == m_lines.end()) {
        std::vector<ComponentLine> lines;
        for (const PartLine &line : LinesOf(Intern(plan))) {
            lines.push_back({std::string(Name(line.material)), line.quantity});
        }
        found = m_lines.emplace(plan, std::move(lines)).first;
    }
    return found->second;
}

const std::string &PlanCache::Description(const std::string &id)
{
    auto found = m_descriptions.find(id);
    if (found == m_descriptions.end()) {
        // DescriptionOf gives a view while this must return a reference to a string, so a copy is
        // kept per identifier.
        found = m_descriptions.emplace(id, std::string(DescriptionOf(Intern(id)))).first;
    }
    return found->second;
}

double PlanCache::OnHand(const std::string &id)
{
    return OnHandOf(Intern(id));
}

}  // namespace reports
