#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "LineQuantity.h"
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
    PartRef Intern(const std::string &id);
    /// The number of `id` when it was interned; std::nullopt otherwise.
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
    };

    /// Whether `plan` has BOM lines (one query for all plans, on first use).
    bool HasLines(const std::string &plan);

    StructureReader m_reader;
    TextArena m_texts;
    // A deque, so that a part stays where it is as others are added.
    std::deque<Part> m_parts;
    FlatMap<std::string_view, PartRef, TextHash> m_index;
    std::size_t m_lineCount = 0;
    std::optional<std::unordered_set<std::string>> m_plansWithLines;
    std::unordered_map<std::string, std::vector<ComponentLine>> m_lines;
    std::unordered_map<std::string, std::vector<Operation>> m_operations;
    std::unordered_map<std::string, std::string> m_descriptions;
    std::unordered_map<std::string, double> m_onHand;
};

}  // namespace reports
