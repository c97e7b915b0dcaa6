/*
 * Finds the job steps that name a resource and works out how much time each takes for the top
 * products that need it. StepsNaming reads the matching rows in one scan, and ResourceKnown uses
 * the same scan just to tell whether there are some. ResourceUse then climbs from each step's plan
 * to the products at the top, and asks the Occurrences of each such product how often and in what
 * quantity the plan is reached from there. Tops are kept per plan and Occurrences per top product,
 * so steps that share them do not compute them again. A UserAction spans the reads and is checked
 * last, before a result is handed back.
 */
#include "ResourceUse.h"

#include <algorithm>
#include <unordered_set>

#include "LineQuantity.h"
#include "Occurrences.h"
#include "ReportCatalogue.h"
#include "TimeText.h"
#include "ado/Translatable.h"
#include "model/Lookup.h"
#include "model/TableScan.h"
#include "model/UserAction.h"
#include "schema/Schema.h"

namespace reports {

namespace {

// Indexes into a row's cells, in the same order as report.columns in ResourceUse; a change to one
// needs the same change in the other. ColumnCount sizes each row and must stay last.
enum ResourceColumn {
    Plan,
    Step,
    Description,
    TopProduct,
    Extended,
    Setup,
    Run,
    Note,
    ColumnCount
};

struct NamingStep
{
    // Plan and id are kept as stored, untrimmed, because they serve as keys for the uses, the
    // occurrences and the setup lookup.
    std::string plan;
    std::string id;
    std::string description;
    std::int16_t type = 0;
    std::string cycle;
};

// Null and empty values give an empty text. Unlike lookup::TrimmedText, blanks are left in place,
// which keeps keys comparable with those of other tables.
std::string StoredText(const ado::FieldValue &value)
{
    return value.IsNull() || value.IsEmpty() ? std::string()
                                             : value.ToText().value_or(std::string());
}

/// Every JOBSTEP000 row naming the resource, in the order stored; one query.
std::vector<NamingStep> StepsNaming(ado::Connection *connection, const std::string &resource)
{
    namespace t = schema::jobstep000;
    std::vector<NamingStep> steps;
    if (connection == nullptr) {
        return steps;
    }
    // The five fixed columns come first and the resource columns from index 5 on; the search below
    // starts at row.begin() + 5 and relies on that.
    std::vector<std::string> columns = {t::ProcPlanId, t::JsId, t::Descr, t::Type, t::StepExp};
    for (const char *column : t::ResourceColumns) {
        columns.emplace_back(column);
    }
    const std::optional<TableScan::Rows> rows = TableScan::Read(*connection, t::Table, columns);
    const std::string wanted = lookup::TrimSpaces(resource);
    for (const auto &row : rows ? *rows : TableScan::Rows()) {
        // One match is enough, so a step naming the resource in two of its columns is still listed
        // once. Both sides are trimmed before they are compared.
        const bool names = std::any_of(row.begin() + 5, row.end(), [&](const auto &value) {
            return lookup::TrimmedText(value) == wanted;
        });
        if (names) {
            steps.push_back({StoredText(row[0]), StoredText(row[1]), lookup::TrimmedText(row[2]),
                             lookup::Int16(row[3]), lookup::TrimmedText(row[4])});
        }
    }
    return steps;
}

}  // namespace

bool ResourceKnown(const std::shared_ptr<ado::Connection> &connection, const std::string &resource)
{
    const UserAction read(connection);
    // A blank name is turned down before the scan, since its trimmed text would equal that of a
    // blank resource column and so match steps that name no resource.
    const bool known =
        !lookup::TrimSpaces(resource).empty() && !StepsNaming(connection.get(), resource).empty();
    read.Check();
    return known;
}

Report ResourceUse(const std::shared_ptr<ado::Connection> &connection, const std::string &resource,
                   const ReportOptions &options)
{
    const UserAction read(connection);
    PlanCache cache(connection);
    const TimeUnit unit = options.bareUnit;
    const std::string unitName = TimeText::UnitName(unit);

    Report report;
    report.name = ReportName(ReportKind::ResourceUse);
    report.title = ReportTitle(ReportKind::ResourceUse, resource);
    report.part = resource;
    report.units = options.units;
    report.columns = {{VANTOREL_TEXT("Reports", "Plan"), false},
                      {VANTOREL_TEXT("Reports", "Step"), false},
                      {VANTOREL_TEXT("Reports", "Description"), false},
                      {VANTOREL_TEXT("Reports", "Top product"), false},
                      {VANTOREL_TEXT("Reports", "Extended quantity"), true},
                      {"Setup time (" + unitName + ")", true},
                      {"Run time (" + unitName + ")", true},
                      {VANTOREL_TEXT("Reports", "Note"), false}};

    const std::vector<NamingStep> steps = StepsNaming(connection.get(), resource);
    const auto uses = cache.Reader().AllUses();
    std::unordered_map<std::string, std::vector<std::string>> topsOf;
    std::unordered_map<std::string, Occurrences> occurrencesOf;
    bool loop = false;
    bool countedAsZero = false;
    int withoutPlan = 0;
    int bare = 0;
    std::int64_t done = 0;
    for (const NamingStep &step : steps) {
        // Counts the step before it is worked on, including steps without a plan. An exception
        // thrown here leaves the function with the report unreturned.
        if (options.progress) {
            options.progress(++done);
        }
        if (lookup::TrimSpaces(step.plan).empty()) {
            ++withoutPlan;
            continue;
        }
        // The climb runs once per plan; a later step of the same plan finds its sorted tops here.
        auto [tops, added] = topsOf.try_emplace(step.plan);
        if (added) {
            // Upward from the plan's part to the parts that no line uses, each part once.
            std::vector<std::string> queue{step.plan};
            std::unordered_set<std::string> seen{step.plan};
            // Goes by index because the queue grows during the loop. If P is used by A and B, and
            // both by C, the queue becomes P, A, B, C and the tops are just C. A plan that no line
            // uses is its own top. The seen set also ends the climb when the structure loops.
            for (std::size_t q = 0; q < queue.size(); ++q) {
                const auto found = uses.find(queue[q]);
                if (found == uses.end()) {
                    tops->second.push_back(queue[q]);
                    continue;
                }
                for (const UsingLine &line : found->second) {
                    if (seen.insert(line.plan).second) {
                        queue.push_back(line.plan);
                    }
                }
            }
            std::sort(tops->second.begin(), tops->second.end());
        }
        // No value means there is no setup table, which gets its own note; it is then parsed as an
        // empty text.
        const std::optional<std::string> setupText =
            cache.Reader().SetupTime(step.type, step.plan, step.id);
        const TimeText setup = TimeText::Parse(setupText.value_or(std::string()), unit);
        const TimeText cycle = TimeText::Parse(step.cycle, unit);
        std::string timeNote;
        auto addNote = [&timeNote](const std::string &text) {
            timeNote += (timeNote.empty() ? "" : "; ") + text;
        };
        if (!setupText) {
            addNote(VANTOREL_TEXT("Reports", "no setup table: setup 0"));
        }
        // Runs once per step, ahead of the loop over tops, so a bare number is counted once
        // however many rows the step yields.
        for (const auto &[time, text, what] :
             {std::tuple{&setup, setupText.value_or(std::string()), "setup time"},
              std::tuple{&cycle, step.cycle, "cycle time"}}) {
            if (time->kind() == TimeText::Kind::Invalid) {
                addNote(std::string(what) + " \"" + text + "\" is no time: 0");
            } else if (time->kind() == TimeText::Kind::Bare) {
                ++bare;
            }
        }
        // Gives the time in the report's unit, which need not be minutes. Kinds other than
        // WithUnit and Bare, such as Invalid, count as 0.
        auto minutes = [unit](const TimeText &time) {
            return time.kind() == TimeText::Kind::WithUnit || time.kind() == TimeText::Kind::Bare
                       ? time.In(unit)
                       : 0.0;
        };
        for (const std::string &top : tops->second) {
            auto found = occurrencesOf.find(top);
            if (found == occurrencesOf.end()) {
                found = occurrencesOf.emplace(top, Occurrences::Compute(cache, top, options)).first;
            }
            const Occurrences &occurrences = found->second;
            loop = loop || occurrences.HasLoop();
            const std::vector<std::string> &reached = occurrences.Order();
            if (std::find(reached.begin(), reached.end(), step.plan) == reached.end()) {
                continue;  // only below a loop's closing place, which is not followed
            }
            const PartOccurrence &place = occurrences.Of(step.plan);
            // Copied for each top, so that a remark on uncertain quantities stays with its own
            // row.
            std::string note = timeNote;
            if (place.uncertain) {
                note += std::string(note.empty() ? "" : "; ") +
                        VANTOREL_TEXT("Reports",
                                      "includes Null or non-number quantities, counted as 0");
                countedAsZero = true;
            }
            Row row;
            row.cells.resize(ColumnCount);
            row.cells[Plan] = step.plan;
            row.cells[Step] = step.id;
            row.cells[Description] = step.description;
            row.cells[TopProduct] = top;
            row.cells[Extended] = place.followedExtended;
            // Setup goes by places, run time by quantity: with a setup of 30, a cycle of 2, 3
            // places and an extended quantity of 12, the row shows 90 and 24.
            row.cells[Setup] = minutes(setup) * place.followedPlaces;
            row.cells[Run] = minutes(cycle) * place.followedExtended;
            row.cells[Note] = note;
            report.rows.push_back(std::move(row));
        }
    }
    report.notes.push_back("One row per job step naming " + resource +
                           " and per top product whose structure reaches the step's plan.");
    report.notes.push_back("Setup time: once per place of the plan's part in " +
                           ado::FieldValue::FromDouble(options.units).ToText().value_or("") +
                           " units of the top product.");
    report.notes.push_back(
        VANTOREL_TEXT("Reports", "Run time: the cycle time times the extended quantity."));
    report.notes.push_back(std::string("Times are in ") + TimeText::UnitWord(unit) +
                           "; a number without a unit is taken as " + TimeText::UnitWord(unit) +
                           " (" + std::to_string(bare) + " such time texts).");
    if (withoutPlan > 0) {
        report.notes.push_back(std::to_string(withoutPlan) +
                               " job steps naming the resource belong to no plan; left out.");
    }
    if (loop) {
        report.notes.push_back(
            VANTOREL_TEXT("Reports",
                          "The structure holds a loop: the places below a part that stands above "
                          "itself were not counted."));
    }
    if (countedAsZero) {
        report.notes.push_back(LineQuantity::CountedAsZeroNote());
    }
    // Comes after the last read, so that a database file that could not be read is reported
    // instead of returning a report with rows missing.
    read.Check();
    return report;
}

}  // namespace reports
