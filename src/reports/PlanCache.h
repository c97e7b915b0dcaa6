#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "LineQuantity.h"
#include "WholeTableRead.h"
#include "model/FlatMap.h"
#include "model/StructureReader.h"
#include "model/TextArena.h"

namespace reports {

/// A component line of a plan with its quantity read for counting.
struct ComponentLine
{
    std::string material;
    LineQuantity quantity;
};

/// One operation of a plan's chain of job steps, as the piece list shows it.
struct Operation
{
    std::string plan;
    std::string id;
    std::string description;
    std::string setup;
    /// The database has no setup table for the job step's type.
    bool noSetupTable = false;
    std::string step;
    std::vector<std::string> resources;
    /// The resources joined by ", ", as the explosion's Resources column shows them.
    std::string resourceList;
    /// Non-empty when this step brings the chain back to a step already in it.
    std::string loopNote;
};

/// A part or material as a PlanCache knows it: 0, 1, 2 ... in the order its identifier was first
/// interned, so that a walk keys what it keeps by a small number instead of hashing the text.
using PartRef = std::uint32_t;

/// A component line of a plan with its component interned.
struct PartLine
{
    PartRef material;
    /// 0, 1, 2 ... over every line the cache has read, for callers that keep something per line.
    std::uint32_t serial;
    LineQuantity quantity;
};

/// What one report has read, so that each plan's lines and operations and each part's
/// description and stock are read once per report however often the part occurs.
///
/// At first each is looked up by its key (StructureReader); a walk that has looked up a large
/// share of a table (see WholeTableRead) has the rest read with the whole table at once
/// (StructureReader's ReadAll members), keyed by part number. The answers are the same either
/// way; a table that cannot be read whole (a key column not of texts, a missing table or
/// column, a failed read) goes on being looked up by key, as before. No member throws but
/// std::bad_alloc: a failed lookup gives its default, and a failure to read the file is
/// reported by the consistent read of the report's UserAction.
class PlanCache
{
public:
    explicit PlanCache(std::shared_ptr<ado::Connection> connection);

    const std::vector<ComponentLine> &Lines(const std::string &plan);
    /// The chain of job steps from the plan's first one, following NEXTJSID; a step that comes
    /// back to one already in the chain ends it and carries a loop note.
    const std::vector<Operation> &Operations(const std::string &plan);
    const std::string &Description(const std::string &id);
    /// MATL001.QUONHAND; 0 when there is no row, it is Null or not a number.
    double OnHand(const std::string &id);

    const StructureReader &Reader() const { return m_reader; }

    /// The number of `id` (exactly as given: no trimming), the same for equal texts; a new one
    /// for a text not seen before. Reads nothing.
    PartRef Intern(const std::string &id) { return Intern(std::string_view(id)); }
    PartRef Intern(std::string_view id);
    /// The number of `id` when it was interned; std::nullopt otherwise. A table read whole
    /// interns its every key.
    std::optional<PartRef> Find(const std::string &id) const;
    /// The identifier interned as `part` (which must be one Intern gave).
    std::string_view Name(PartRef part) const { return m_parts[part].name; }
    /// The numbers given so far: every PartRef is below it.
    std::size_t PartCount() const { return m_parts.size(); }
    /// The lines read so far by LinesOf: every serial is below it.
    std::size_t LineCount() const { return m_lineCount; }

    /// As Lines, with the components interned; read once per part. The list stays where it is
    /// for the cache's life.
    const std::vector<PartLine> &LinesOf(PartRef part);
    /// As Operations; read once per part, the list staying where it is.
    const std::vector<Operation> &OperationsOf(PartRef part);
    /// As Description and OnHand, read once per part.
    std::string_view DescriptionOf(PartRef part);
    double OnHandOf(PartRef part);

    /// Before a walk from `top` that reads, for each distinct part it reaches down to `levels`
    /// below the top (-1: every level), the lines, and maybe the operations, description and
    /// stock: reads the lines of those parts now (as LinesOf, at most as many parts as a load
    /// may hold), and has every other table read whole at its first lookup when the walk is to
    /// look up at least an eighth as many keys as the table has rows (WholeTableRead::Expect:
    /// the parts reached for the first steps, descriptions and stock, the plans among them for
    /// the job steps and setup times).
    /// The answers are the same; only the queries differ. A repeated call for the same walk
    /// does nothing.
    void ExpectWalk(PartRef top, int levels);

private:
    /// What the cache holds of one interned identifier; each piece read on first use. The
    /// texts stand in m_texts: no allocation each, and they go all at once.
    struct Part
    {
        std::string_view name;
        std::vector<PartLine> lines;
        const std::vector<Operation> *operations = nullptr;
        std::string_view description;
        double onHand = 0;
        bool linesRead = false;
        bool descriptionRead = false;
        bool onHandRead = false;
        /// A PROCPLANID of BOM000 (PlansWithLines), once that was read.
        bool hasLines = false;
    };
    /// What a setup table read whole gives, by plan and job step.
    struct SetupKey
    {
        PartRef plan = 0;
        std::string_view jobStep;
        bool operator==(const SetupKey &other) const
        {
            return plan == other.plan && jobStep == other.jobStep;
        }
    };
    struct SetupKeyHash
    {
        std::size_t operator()(const SetupKey &key) const;
    };
    struct SetupTable
    {
        std::int16_t type;
        WholeTableRead read;
        FlatMap<SetupKey, std::string_view, SetupKeyHash> times;
    };
    /// A JOBSTEP000 row read whole, its texts in m_texts, linked to the next of its plan.
    struct StepRow
    {
        std::string_view id;
        std::string_view description;
        std::string_view next;
        std::string_view step;
        std::uint32_t resources = 0;  // the first in m_stepResources
        std::uint32_t resourceCount = 0;
        std::uint32_t nextOfPlan = kNoRow;
        std::int16_t type = 0;
    };
    struct StepsOfPlan
    {
        std::uint32_t first = kNoRow;
        std::uint32_t last = kNoRow;
    };
    static constexpr std::uint32_t kNoRow = 0xFFFFFFFFU;
    /// A job step row as a chain reads it, by key or read whole.
    struct StepView;

    /// Whether the plan of `part` has BOM lines (one query for all plans, on first use).
    bool HasLines(Part &entry);
    const std::vector<Operation> &ReadOperations(Part &entry, PartRef part);
    /// The chain of the plan of `part` from `first` over its job step rows.
    std::vector<Operation> Chain(PartRef part, const std::string &plan, std::string first,
                                 const std::vector<StepView> &rows);
    std::string FirstJobStep(Part &entry, PartRef part);
    /// What SetupTime gives for the step of the plan of `part`.
    std::optional<std::string> SetupTime(std::int16_t type, PartRef part, const std::string &plan,
                                         const std::string &jobStep);
    /// The description halves of PART000 and MATL001, trimmed; empty for none. A view of
    /// m_texts or of `kept`.
    std::string_view PartDescription(const Part &entry, PartRef part, std::string &kept);
    std::string_view MaterialDescription(const Part &entry, PartRef part, std::string &kept);

    // The whole reads, each true when it gave every answer of its table.
    bool ReadLines();
    bool ReadFirstJobSteps();
    bool ReadJobSteps();
    bool ReadSetupTimes(SetupTable &table);
    bool ReadPartDescriptions();
    using TextRows = std::function<void(const std::string &key, std::string &&text)>;
    /// A whole read of one text per key (`readAll`), each key's first row kept in `texts` by
    /// part number; on failure `texts` is emptied and `table` looked up by key for good.
    bool ReadFirstTexts(bool (StructureReader::*readAll)(const TextRows &) const,
                        std::vector<const char *> &texts, WholeTableRead &table);
    bool ReadMaterials();
    /// The keys of a whole read as it goes: the rows of a plan mostly follow one another.
    struct KeyRun
    {
        std::string_view text;
        PartRef part = 0;
        bool any = false;
    };
    /// The part number of a key of a whole read: interned, the one of the row before when its
    /// text is the same.
    PartRef KeyOf(const std::string &text, KeyRun &run);

    std::shared_ptr<ado::Connection> m_connection;
    StructureReader m_reader;
    TextArena m_texts;
    // A deque, so that a part stays where it is as others are added.
    std::deque<Part> m_parts;
    FlatMap<std::string_view, PartRef, TextHash> m_index;
    std::size_t m_lineCount = 0;
    bool m_plansWithLinesRead = false;
    // The chains of the plans that have job steps; every other part shares kNoOperations.
    std::deque<std::vector<Operation>> m_chains;

    // The tables read whole, or still looked up by key; the answers of those read by part
    // number (none for a number beyond the end: a part interned after the read has no row).
    WholeTableRead m_linesTable;
    WholeTableRead m_firstStepTable;
    WholeTableRead m_stepTable;
    WholeTableRead m_partTable;
    WholeTableRead m_materialTable;
    std::vector<const char *> m_firstSteps;  // TextArena::KeepCounted
    std::vector<StepRow> m_stepRows;
    std::vector<std::string_view> m_stepResources;
    std::vector<StepsOfPlan> m_stepsOfPlan;
    std::deque<SetupTable> m_setupTables;
    std::uint64_t m_expectedPlans = 0;  // for the setup tables, made as their types come
    std::optional<std::pair<PartRef, int>> m_walkExpected;  // the last ExpectWalk's
    std::vector<const char *> m_partDescriptions;           // TextArena::KeepCounted
    std::vector<const char *> m_materialDescriptions;       // TextArena::KeepCounted
    std::vector<double> m_materialOnHand;

    // Of the members by text, kept for the references they give.
    std::unordered_map<std::string, std::vector<ComponentLine>> m_lines;
    std::unordered_map<std::string, std::string> m_descriptions;
};

}  // namespace reports
