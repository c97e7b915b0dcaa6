#include "StructureReader.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <new>
#include <stdexcept>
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

/// A job step with identifier `id` from the values of its row after the identifier: `value(0)`
/// DESCR, 1 NEXTJSID, 2 TYPE, 3 STEPEXP, then the resource columns up to `columns`; a value is a
/// field value or an optional one (no value: as a lookup that read none).
template <typename ValueAt>
JobStepRow StepOf(std::string id, int columns, ValueAt value)
{
    JobStepRow step;
    step.id = std::move(id);
    step.description = lookup::TrimmedText(value(0));
    step.next = lookup::TrimmedText(value(1));
    step.type = lookup::Int16(value(2));
    step.step = lookup::TrimmedText(value(3));
    for (int column = 4; column < columns; ++column) {
        std::string resource = lookup::TrimmedText(value(column));
        if (!resource.empty()) {
            step.resources.push_back(std::move(resource));
        }
    }
    return step;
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
        const ado::FieldValue id =
            MainModule::NullToDefault(row.ValueAt(0), ado::FieldValue::FromText({}));
        steps.push_back(StepOf(id.ToText().value_or(std::string()), row.ColumnCount() - 1,
                               [&](int column) { return lookup::Value(&row, 1 + column); }));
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
    std::string description = PartDescription(id);
    if (description.empty()) {
        description = MaterialDescription(id);
    }
    return description.empty() ? id : description;
}

std::string StructureReader::PartDescription(const std::string &id) const
{
    return lookup::FirstText(m_connection.get(), part_commands::PartDescription(), {id});
}

std::string StructureReader::MaterialDescription(const std::string &id) const
{
    return lookup::FirstText(m_connection.get(), part_commands::MaterialDescription(), {id});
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

bool StructureReader::ReadWhole(
    const std::string &table, const std::vector<std::string> &columns, std::size_t keys,
    const std::function<void(const std::vector<ado::FieldValue> &row)> &row) const
{
    if (m_connection == nullptr) {
        return false;
    }
    const auto accept = [&](const std::vector<std::string> &types) {
        // A bound text matches exactly the equal texts only in a column of texts.
        for (std::size_t k = 0; k < keys && k < types.size(); ++k) {
            if (types[k] != "JET_TEXT") {
                return false;
            }
        }
        return types.size() == columns.size() &&
               std::none_of(types.begin(), types.end(),
                            [](const std::string &type) { return type.empty(); });
    };
    try {
        return m_connection->ReadWholeTable(
            table, columns, accept, [&](const std::vector<ado::FieldValue> &values) {
                if (values.size() != columns.size()) {
                    throw std::length_error("the whole-table read gave other columns");
                }
                for (std::size_t k = 0; k < keys; ++k) {
                    if (!values[k].IsText()) {
                        return;  // no text parameter finds a Null or a binary key
                    }
                }
                row(values);
            });
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const std::exception &) {
        // A missing table, a failed read: the lookups by key answer (and a failure to read the
        // file is the consistent read's to report).
        return false;
    }
}

bool StructureReader::ReadAllPlanLines(
    const std::function<void(const std::string &plan, PlanLine &&line)> &row) const
{
    namespace t = schema::bom000;
    return ReadWhole(t::Table, {t::ProcPlanId, t::MaterialId, t::Quantity}, 1,
                     [&](const std::vector<ado::FieldValue> &values) {
                         std::string material = lookup::TrimmedText(values[1]);
                         if (!material.empty()) {
                             row(values[0].Text(), {std::move(material), values[2]});
                         }
                     });
}

bool StructureReader::ReadAllFirstJobSteps(
    const std::function<void(const std::string &plan, std::string &&first)> &row) const
{
    namespace t = schema::procpln000;
    return ReadWhole(t::Table, {t::ProcPlanId, t::FirstJs}, 1,
                     [&](const std::vector<ado::FieldValue> &values) {
                         row(values[0].Text(), lookup::TrimmedText(values[1]));
                     });
}

bool StructureReader::ReadAllJobSteps(
    const std::function<void(const std::string &plan, JobStepRow &&step)> &row) const
{
    namespace t = schema::jobstep000;
    std::vector<std::string> columns = {t::ProcPlanId, t::JsId, t::Descr,
                                        t::NextJsId,   t::Type, t::StepExp};
    for (const char *resource : t::ResourceColumns) {
        columns.emplace_back(resource);
    }
    // JSID as a key too: the chain takes the first row of an identifier, and only in a column
    // of texts are the rows of equal identifiers delivered in the order stored.
    return ReadWhole(t::Table, columns, 2, [&](const std::vector<ado::FieldValue> &values) {
        // As PlanJobSteps turns a row (its columns one further on here). The rows left out, of
        // a Null JSID, are the chain's step "" of PlanJobSteps, which no chain ever reaches.
        row(values[0].Text(),
            StepOf(values[1].Text(), static_cast<int>(values.size()) - 2,
                   [&](int column) -> const ado::FieldValue & { return values[2 + column]; }));
    });
}

bool StructureReader::ReadAllSetupTimes(
    std::int16_t type, const std::function<void(const std::string &plan, const std::string &jobStep,
                                                std::string &&setup)> &row) const
{
    namespace s = schema::setup;
    return ReadWhole(schema::SetupTable(type), {s::ProcPlanId, s::JsId, s::StimExp}, 2,
                     [&](const std::vector<ado::FieldValue> &values) {
                         row(values[0].Text(), values[1].Text(), lookup::TrimmedText(values[2]));
                     });
}

bool StructureReader::ReadAllPartDescriptions(
    const std::function<void(const std::string &id, std::string &&description)> &row) const
{
    namespace t = schema::part000;
    return ReadWhole(t::Table, {t::PartId, t::Descr}, 1,
                     [&](const std::vector<ado::FieldValue> &values) {
                         row(values[0].Text(), lookup::TrimmedText(values[1]));
                     });
}

bool StructureReader::ReadAllMaterials(
    const std::function<void(const std::string &id, std::string &&description, double onHand)> &row)
    const
{
    namespace t = schema::matl001;
    return ReadWhole(t::Table, {t::MaterialId, t::Descr, t::QuOnHand}, 1,
                     [&](const std::vector<ado::FieldValue> &values) {
                         row(values[0].Text(), lookup::TrimmedText(values[1]),
                             lookup::Number(values[2]));
                     });
}
