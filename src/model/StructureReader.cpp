#include "StructureReader.h"

#include <exception>
#include <mutex>
#include <unordered_set>

#include "Lookup.h"
#include "PartCommands.h"
#include "ado/Recordset.h"
#include "schema/Schema.h"
#include "start/MainModule.h"

namespace {

const std::string &PlanLinesCommand()
{
    namespace t = schema::bom000;
    static const std::string command =
        lookup::Select({t::MaterialId, t::Quantity}, t::Table, {t::ProcPlanId}, false);
    return command;
}

const std::string &AllLinesCommand()
{
    namespace t = schema::bom000;
    static const std::string command =
        lookup::Select({t::ProcPlanId, t::MaterialId, t::Quantity}, t::Table, {}, false);
    return command;
}

const std::string &PlansWithLinesCommand()
{
    namespace t = schema::bom000;
    static const std::string command =
        std::string("SELECT DISTINCT ") + t::ProcPlanId + " FROM " + t::Table;
    return command;
}

const std::string &JobStepsCommand()
{
    namespace t = schema::jobstep000;
    static const std::string command = [] {
        std::vector<std::string> columns = {t::JsId, t::Descr, t::NextJsId, t::Type, t::StepExp};
        for (const char *resource : t::ResourceColumns) {
            columns.emplace_back(resource);
        }
        return lookup::Select(columns, t::Table, {t::ProcPlanId}, false);
    }();
    return command;
}

const std::string &HasLinesCommand()
{
    namespace t = schema::bom000;
    static const std::string command =
        lookup::Select({t::ProcPlanId}, t::Table, {t::ProcPlanId}, true);
    return command;
}

const std::string &HasPartCommand()
{
    namespace t = schema::part000;
    static const std::string command = lookup::Select({t::PartId}, t::Table, {t::PartId}, true);
    return command;
}

const std::string &HasMaterialCommand()
{
    namespace t = schema::matl001;
    static const std::string command =
        lookup::Select({t::MaterialId}, t::Table, {t::MaterialId}, true);
    return command;
}

/// The setup lookup of a job step type: one lasting text per type, since the action's answers
/// know a command by its address.
const std::string &SetupCommand(std::int16_t type)
{
    static std::mutex guard;
    static std::unordered_map<std::int16_t, std::string> commands;
    const std::lock_guard<std::mutex> lock(guard);
    auto found = commands.find(type);
    if (found == commands.end()) {
        namespace s = schema::setup;
        found = commands
                    .emplace(type, lookup::Select({s::StimExp}, schema::SetupTable(type),
                                                  {s::ProcPlanId, s::JsId}, true))
                    .first;
    }
    return found->second;
}

/// Steps through every row of a result, calling `row` with it; stops quietly when a move fails.
template <typename RowFunction>
void ForEachRow(const std::shared_ptr<ado::Recordset> &result, RowFunction row)
{
    if (!result) {
        return;
    }
    try {
        for (; !result->Eof(); result->MoveNext()) {
            row(*result);
        }
    } catch (const std::exception &) {
        // A result holds its rows itself; a failed move only ends the rows early.
    }
}

}  // namespace

StructureReader::StructureReader(std::shared_ptr<ado::Connection> connection)
    : m_connection(std::move(connection))
{
}

std::shared_ptr<ado::Recordset> StructureReader::Run(
    const std::string &command, const std::vector<std::string> &parameters) const
{
    return lookup::Run(m_connection.get(), command, parameters);
}

std::vector<PlanLine> StructureReader::PlanLines(const std::string &plan) const
{
    std::vector<PlanLine> lines;
    ForEachRow(Run(PlanLinesCommand(), {plan}), [&](const ado::Recordset &row) {
        std::string material = lookup::TrimmedText(lookup::Value(&row, 0));
        if (!material.empty()) {
            lines.push_back({std::move(material), row.ValueAt(1)});
        }
    });
    return lines;
}

std::unordered_map<std::string, std::vector<UsingLine>> StructureReader::AllUses() const
{
    std::unordered_map<std::string, std::vector<UsingLine>> uses;
    ForEachRow(Run(AllLinesCommand(), {}), [&](const ado::Recordset &row) {
        const ado::FieldValue plan =
            MainModule::NullToDefault(row.ValueAt(0), ado::FieldValue::FromText({}));
        std::string planText = plan.ToText().value_or(std::string());
        std::string material = lookup::TrimmedText(lookup::Value(&row, 1));
        if (!material.empty() && !planText.empty()) {
            uses[std::move(material)].push_back({std::move(planText), row.ValueAt(2)});
        }
    });
    return uses;
}

std::unordered_set<std::string> StructureReader::PlansWithLines() const
{
    std::unordered_set<std::string> plans;
    ForEachRow(Run(PlansWithLinesCommand(), {}), [&](const ado::Recordset &row) {
        const ado::FieldValue &plan = row.ValueAt(0);
        if (plan.IsText()) {
            plans.insert(plan.Text());
        }
    });
    return plans;
}

std::string StructureReader::FirstJobStep(const std::string &plan) const
{
    return lookup::FirstText(m_connection.get(), part_commands::FirstJobStep(), {plan});
}

std::vector<JobStepRow> StructureReader::PlanJobSteps(const std::string &plan) const
{
    std::vector<JobStepRow> steps;
    ForEachRow(Run(JobStepsCommand(), {plan}), [&](const ado::Recordset &row) {
        JobStepRow step;
        const ado::FieldValue id =
            MainModule::NullToDefault(row.ValueAt(0), ado::FieldValue::FromText({}));
        step.id = id.ToText().value_or(std::string());
        step.description = lookup::TrimmedText(lookup::Value(&row, 1));
        step.next = lookup::TrimmedText(lookup::Value(&row, 2));
        step.type = lookup::Int16(lookup::Value(&row, 3));
        step.step = lookup::TrimmedText(lookup::Value(&row, 4));
        for (int column = 5; column < row.ColumnCount(); ++column) {
            std::string resource = lookup::TrimmedText(lookup::Value(&row, column));
            if (!resource.empty()) {
                step.resources.push_back(std::move(resource));
            }
        }
        steps.push_back(std::move(step));
    });
    return steps;
}

std::optional<std::string> StructureReader::SetupTime(std::int16_t type, const std::string &plan,
                                                      const std::string &jobStep) const
{
    const std::string &command = SetupCommand(type);
    if (m_connection == nullptr) {
        return std::nullopt;
    }
    if (const auto known = m_setupTables.find(type); known != m_setupTables.end()) {
        if (!known->second) {
            return std::nullopt;
        }
        return lookup::FirstText(m_connection.get(), command, {plan, jobStep});
    }
    std::shared_ptr<ado::Recordset> result;
    try {
        result = m_connection->Execute(command, {plan, jobStep});
    } catch (const std::exception &) {
        // No setup table of this type (or it could not be read, which the report's consistency
        // check then reports).
        m_setupTables[type] = false;
        return std::nullopt;
    }
    m_setupTables[type] = true;
    return lookup::TrimmedText(lookup::Value(result.get()));
}

std::string StructureReader::Description(const std::string &id) const
{
    // TPart::Description's two lookups, without creating a part for every distinct identifier
    // of a report. Through the action's answers: a report of many identifiers then reads the
    // tables in bulk.
    std::string description =
        lookup::FirstText(m_connection.get(), part_commands::PartDescription(), {id});
    if (description.empty()) {
        description =
            lookup::FirstText(m_connection.get(), part_commands::MaterialDescription(), {id});
    }
    return description.empty() ? id : description;
}

double StructureReader::QuantityOnHand(const std::string &id) const
{
    return lookup::Number(
        lookup::FirstValue(m_connection.get(), part_commands::QuantityOnHand(), {id}));
}

bool StructureReader::Knows(const std::string &id) const
{
    for (const std::string *command :
         {&HasLinesCommand(), &HasPartCommand(), &HasMaterialCommand()}) {
        const std::shared_ptr<ado::Recordset> result = Run(*command, {id});
        if (result && !result->Eof()) {
            return true;
        }
    }
    return false;
}
