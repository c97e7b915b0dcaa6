/*
 * Loads five product tables into maps once, in the constructor, and answers later questions from
 * those maps alone. Node counts walk the component map recursively and can add the job step chain
 * of each id they meet. Counting throws at a loop, while the problem list catches that and gathers
 * messages instead. A component's id doubles as the plan under which its own lines are looked up,
 * so an id without lines is a leaf.
 */
#include "ProductStructure.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace productgen::test {

namespace {

// Null, an empty text and a text of spaces alone all give an empty string. " 0010 " gives "0010":
// begin is 1, the last non-space is at 4, so 4 characters are taken.
std::string Trimmed(const std::optional<std::string> &value)
{
    if (!value) {
        return {};
    }
    const auto begin = value->find_first_not_of(' ');
    if (begin == std::string::npos) {
        return {};
    }
    return value->substr(begin, value->find_last_not_of(' ') - begin + 1);
}

}  // namespace

ProductStructure::ProductStructure(const TableSet &tables)
{
    const Table &parts = tables.Get("PART000");
    for (const auto &row : parts.rows) {
        const std::string id = Trimmed(row[parts.Column("PARTID")]);
        m_partOrder.push_back(id);
        // Filled together with m_partOrder, so TopLevelParts can use at() on each listed id. For a
        // repeated id, emplace keeps the first plan.
        m_partPlan.emplace(id, Trimmed(row[parts.Column("PROCPLANID")]));
    }
    const Table &materials = tables.Get("MATL001");
    for (const auto &row : materials.rows) {
        m_materials.insert(Trimmed(row[materials.Column("MATERIALID")]));
    }
    const Table &bom = tables.Get("BOM000");
    for (const auto &row : bom.rows) {
        const std::string component = Trimmed(row[bom.Column("MATERIALID")]);
        if (!component.empty()) {
            // Repeated components are kept, because each line is a place of its own in the tree.
            m_components[Trimmed(row[bom.Column("PROCPLANID")])].push_back(component);
        }
    }
    const Table &plans = tables.Get("PROCPLN000");
    for (const auto &row : plans.rows) {
        m_firstStep.emplace(Trimmed(row[plans.Column("PROCPLANID")]),
                            Trimmed(row[plans.Column("FIRSTJS")]));
    }
    const Table &steps = tables.Get("JOBSTEP000");
    for (const auto &row : steps.rows) {
        // An empty next step ends the chain, while an absent key means the plan has no such step;
        // Problems relies on this difference.
        m_nextStep.emplace(std::make_pair(Trimmed(row[steps.Column("PROCPLANID")]),
                                          Trimmed(row[steps.Column("JSID")])),
                           Trimmed(row[steps.Column("NEXTJSID")]));
    }
}

std::int64_t ProductStructure::ChainLength(const std::string &plan) const
{
    const auto first = m_firstStep.find(plan);
    if (first == m_firstStep.end() || first->second.empty()) {
        return 0;
    }
    std::set<std::string> seen;
    std::string step = first->second;
    while (!step.empty()) {
        // The set both stops a loop and gives the result: 0010, 0020, then an empty next step
        // makes 2.
        if (!seen.insert(step).second) {
            throw std::runtime_error("job step chain of " + plan + " loops at " + step);
        }
        const auto next = m_nextStep.find({plan, step});
        // A step without a row ends the chain but has already been counted; reporting it is left
        // to Problems.
        step = next == m_nextStep.end() ? std::string() : next->second;
    }
    return static_cast<std::int64_t>(seen.size());
}

// Memoised depth-first sum: one for the id, plus the count of each component line, plus its job
// steps if wanted. With two lines for B under A and one for M under B, B is 2 and A is 1 + 2 + 2 =
// 5. A memo holds for one value of withOperations only.
std::int64_t ProductStructure::Count(const std::string &id, bool withOperations,
                                     std::map<std::string, std::int64_t> &memo,
                                     std::set<std::string> &open) const
{
    if (const auto known = memo.find(id); known != memo.end()) {
        return known->second;
    }
    // Holds the ids on the path from the root to here, so meeting one again means a cycle.
    if (!open.insert(id).second) {
        throw std::runtime_error("bill of materials of " + id + " contains itself");
    }
    std::int64_t nodes = 1;
    if (const auto lines = m_components.find(id); lines != m_components.end()) {
        for (const auto &component : lines->second) {
            nodes += Count(component, withOperations, memo, open);
        }
    }
    if (withOperations) {
        nodes += ChainLength(id);
    }
    // Without this, a part used on two branches would be taken for a cycle.
    open.erase(id);
    memo.emplace(id, nodes);
    return nodes;
}

std::int64_t ProductStructure::CountNodes(const std::string &partId, bool withOperations) const
{
    std::map<std::string, std::int64_t> memo;
    std::set<std::string> open;
    return Count(partId, withOperations, memo, open);
}

std::vector<std::string> ProductStructure::Problems() const
{
    std::vector<std::string> problems;
    for (const auto &[plan, components] : m_components) {
        for (const auto &component : components) {
            if (m_partPlan.count(component) == 0 && m_materials.count(component) == 0) {
                problems.push_back("BOM000 line of " + plan + " names unknown " + component);
            }
        }
    }
    for (const auto &[plan, first] : m_firstStep) {
        if (first.empty()) {
            continue;
        }
        std::set<std::string> seen;
        for (std::string step = first; !step.empty();) {
            // Looked up before the loop test, so a step that does not exist is reported as
            // missing.
            const auto found = m_nextStep.find({plan, step});
            if (found == m_nextStep.end()) {
                problems.push_back("plan " + plan + " names missing job step " + step);
                break;
            }
            if (!seen.insert(step).second) {
                problems.push_back("job step chain of " + plan + " loops at " + step);
                break;
            }
            step = found->second;
        }
    }
    std::map<std::string, std::int64_t> memo;
    for (const auto &id : m_partOrder) {
        // A fresh set for each part, because a Count that throws leaves its path behind. The memo
        // can be shared, as it receives finished counts only.
        std::set<std::string> open;
        try {
            // Counts without operations, so that chain loops, already reported above, do not turn
            // up again as exceptions.
            Count(id, false, memo, open);
        } catch (const std::runtime_error &error) {
            problems.emplace_back(error.what());
        }
    }
    return problems;
}

std::vector<std::string> ProductStructure::TopLevelParts() const
{
    std::set<std::string> used;
    for (const auto &[plan, components] : m_components) {
        used.insert(components.begin(), components.end());
    }
    std::vector<std::string> top;
    for (const auto &id : m_partOrder) {
        const auto plan = m_partPlan.at(id);
        // A part must have a plan with component lines; one without is left out even when nothing
        // uses it.
        if (!plan.empty() && m_components.count(plan) != 0 && used.count(id) == 0) {
            top.push_back(id);
        }
    }
    return top;
}

std::set<std::string> ProductStructure::SharedSubAssemblies() const
{
    std::map<std::string, std::set<std::string>> parents;
    for (const auto &[plan, components] : m_components) {
        for (const auto &component : components) {
            if (m_components.count(component) != 0) {
                // A set of plans, so two lines for B in the same plan count as one parent.
                // Components without lines of their own never get here.
                parents[component].insert(plan);
            }
        }
    }
    std::set<std::string> shared;
    for (const auto &[component, plans] : parents) {
        if (plans.size() >= 2) {
            shared.insert(component);
        }
    }
    return shared;
}

int ProductStructure::Depth(const std::string &partId) const
{
    std::map<std::string, int> memo;
    // A std::function, so that the lambda can call itself by name. A leaf has depth 1, so A over B
    // over M gives 3.
    std::function<int(const std::string &)> depth = [&](const std::string &id) {
        if (const auto known = memo.find(id); known != memo.end()) {
            return known->second;
        }
        int deepest = 0;
        if (const auto lines = m_components.find(id); lines != m_components.end()) {
            for (const auto &component : lines->second) {
                deepest = std::max(deepest, depth(component));
            }
        }
        memo.emplace(id, deepest + 1);
        return deepest + 1;
    };
    return depth(partId);
}

}  // namespace productgen::test
