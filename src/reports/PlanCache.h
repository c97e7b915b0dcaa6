#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "LineQuantity.h"
#include "model/StructureReader.h"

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

private:
    StructureReader m_reader;
    std::optional<std::unordered_set<std::string>> m_plansWithLines;
    std::unordered_map<std::string, std::vector<ComponentLine>> m_lines;
    std::unordered_map<std::string, std::vector<Operation>> m_operations;
    std::unordered_map<std::string, std::string> m_descriptions;
    std::unordered_map<std::string, double> m_onHand;
};

}  // namespace reports
