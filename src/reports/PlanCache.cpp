#include "PlanCache.h"

#include <unordered_set>

#include "model/StructureWalk.h"

namespace reports {

PlanCache::PlanCache(std::shared_ptr<ado::Connection> connection) : m_reader(std::move(connection))
{
}

const std::vector<ComponentLine> &PlanCache::Lines(const std::string &plan)
{
    auto found = m_lines.find(plan);
    if (found == m_lines.end()) {
        std::vector<ComponentLine> lines;
        const bool hasLines = HasLines(plan);
        for (PlanLine &line : hasLines ? m_reader.PlanLines(plan) : std::vector<PlanLine>()) {
            lines.push_back({std::move(line.material), LineQuantity::From(line.quantity)});
        }
        found = m_lines.emplace(plan, std::move(lines)).first;
    }
    return found->second;
}

bool PlanCache::HasLines(const std::string &plan)
{
    if (!m_plansWithLines) {
        // One query tells which plans have lines, so that the many parts without any
        // (purchased materials) cost no query of their own.
        m_plansWithLines = m_reader.PlansWithLines();
    }
    return m_plansWithLines->count(plan) != 0;
}

PartRef PlanCache::Intern(const std::string &id)
{
    if (const PartRef *found = m_index.Find(id); found != nullptr) {
        return *found;
    }
    const auto part = static_cast<PartRef>(m_parts.size());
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

const std::vector<PartLine> &PlanCache::LinesOf(PartRef part)
{
    Part &entry = m_parts[part];
    if (!entry.linesRead) {
        // Read into a list of its own first: interning may add parts, never moving this one.
        std::vector<PartLine> lines;
        const std::string name(entry.name);
        if (HasLines(name)) {
            for (PlanLine &line : m_reader.PlanLines(name)) {
                lines.push_back({Intern(line.material), static_cast<std::uint32_t>(m_lineCount++),
                                 LineQuantity::From(line.quantity)});
            }
        }
        entry.lines = std::move(lines);
        entry.linesRead = true;
    }
    return entry.lines;
}

const std::vector<Operation> &PlanCache::OperationsOf(PartRef part)
{
    Part &entry = m_parts[part];
    if (entry.operations == nullptr) {
        entry.operations = &Operations(std::string(entry.name));
    }
    return *entry.operations;
}

std::string_view PlanCache::DescriptionOf(PartRef part)
{
    Part &entry = m_parts[part];
    if (!entry.descriptionRead) {
        entry.description = m_texts.Keep(m_reader.Description(std::string(entry.name)));
        entry.descriptionRead = true;
    }
    return entry.description;
}

double PlanCache::OnHandOf(PartRef part)
{
    Part &entry = m_parts[part];
    if (!entry.onHandRead) {
        entry.onHand = m_reader.QuantityOnHand(std::string(entry.name));
        entry.onHandRead = true;
    }
    return entry.onHand;
}

const std::vector<Operation> &PlanCache::Operations(const std::string &plan)
{
    auto found = m_operations.find(plan);
    if (found != m_operations.end()) {
        return found->second;
    }
    std::vector<Operation> chain;
    std::string current = m_reader.FirstJobStep(plan);
    if (!current.empty()) {
        std::unordered_map<std::string, const JobStepRow *> byId;
        const std::vector<JobStepRow> steps = m_reader.PlanJobSteps(plan);
        for (const JobStepRow &step : steps) {
            byId.emplace(step.id, &step);  // the first row of a pair, as a lookup reads it
        }
        std::unordered_set<std::string> seen;
        while (!current.empty()) {
            Operation op;
            op.plan = plan;
            op.id = current;
            const auto row = byId.find(current);
            std::string next;
            if (row != byId.end()) {
                const JobStepRow &step = *row->second;
                op.description = step.description;
                op.step = step.step;
                op.resources = step.resources;
                const std::optional<std::string> setup =
                    m_reader.SetupTime(step.type, plan, current);
                op.noSetupTable = !setup.has_value();
                op.setup = setup.value_or(std::string());
                next = step.next;
            } else {
                // A step without a row has type 0, as TProc::Setup reads it.
                const std::optional<std::string> setup = m_reader.SetupTime(0, plan, current);
                op.noSetupTable = !setup.has_value();
                op.setup = setup.value_or(std::string());
            }
            if (!seen.insert(current).second) {
                op.loopNote = StructureWalk::ChainLoopNote(plan, current);
                chain.push_back(std::move(op));
                break;
            }
            chain.push_back(std::move(op));
            current = next;
        }
    }
    return m_operations.emplace(plan, std::move(chain)).first->second;
}

const std::string &PlanCache::Description(const std::string &id)
{
    auto found = m_descriptions.find(id);
    if (found == m_descriptions.end()) {
        found = m_descriptions.emplace(id, m_reader.Description(id)).first;
    }
    return found->second;
}

double PlanCache::OnHand(const std::string &id)
{
    auto found = m_onHand.find(id);
    if (found == m_onHand.end()) {
        found = m_onHand.emplace(id, m_reader.QuantityOnHand(id)).first;
    }
    return found->second;
}

}  // namespace reports
