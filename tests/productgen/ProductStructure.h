#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TableSet.h"

namespace productgen::test {

/// The links between the product tables, read the way the viewer follows them: components
/// from BOM000 by plan (a part's plan being the part itself), the first job step from
/// PROCPLN000, the chain through JOBSTEP000.NEXTJSID; identifiers trimmed of spaces, Null and
/// empty alike.
class ProductStructure
{
public:
    /// Throws std::out_of_range when a needed table or column is missing.
    explicit ProductStructure(const TableSet &tables);

    /// Nodes of the piece list of partId as the viewer's tree shows it: the part, every
    /// component line below it at every level, and with operations every job step of every
    /// plan met on the way. Throws std::runtime_error on a cyclic bill of materials or job
    /// step chain.
    std::int64_t CountNodes(const std::string &partId, bool withOperations) const;

    /// Broken links, one message each: component identifiers found in neither PART000 nor
    /// MATL001, first job steps and next job steps that name no job step of the plan, chains
    /// that come back to an earlier step, cyclic bills of materials.
    std::vector<std::string> Problems() const;

    /// Parts listed by the part chooser that are no component of anything.
    std::vector<std::string> TopLevelParts() const;

    /// Manufactured parts used on lines of two or more different plans.
    std::set<std::string> SharedSubAssemblies() const;

    /// Levels of the deepest branch below partId, the part itself counted.
    int Depth(const std::string &partId) const;

private:
    std::int64_t Count(const std::string &id, bool withOperations,
                       std::map<std::string, std::int64_t> &memo,
                       std::set<std::string> &open) const;
    /// Job steps of the plan's chain; throws on a loop.
    std::int64_t ChainLength(const std::string &plan) const;

    std::vector<std::string> m_partOrder;
    std::map<std::string, std::string> m_partPlan;  // PARTID -> PROCPLANID
    std::set<std::string> m_materials;
    std::map<std::string, std::vector<std::string>> m_components;           // plan -> component ids
    std::map<std::string, std::string> m_firstStep;                         // plan -> first JSID
    std::map<std::pair<std::string, std::string>, std::string> m_nextStep;  // (plan, JSID)
};

}  // namespace productgen::test
