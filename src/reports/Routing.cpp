/*
 * Totals the operations, setup time and run time of a part's structure per resource. Occurrences
 * first works out how many places each plan is followed at and with what extended quantity; the
 * job steps of each plan are then read from the PlanCache shared with it, and every step is added
 * to the total of each distinct resource it names. Rows are made only after all plans have been
 * summed, in the order the resources were first met. Counters and problem texts gathered on the
 * way become the report's notes.
 */
#include "Routing.h"

#include <algorithm>
#include <unordered_map>

#include "LineQuantity.h"
#include "Occurrences.h"
#include "ReportCatalogue.h"
#include "TimeText.h"
#include "ado/Translatable.h"
#include "model/UserAction.h"

namespace reports {

namespace {

// The order must match the list given to report.columns in Routing, since cells are filled by
// these indexes; ColumnCount stays last because it sizes each row.
enum RoutingColumn { Resource, Operations, Setup, Run, NotParsed, Note, ColumnCount };

// Running sums of one resource. Setup and run are already in the report's unit, so they go into
// the cells without conversion.
struct ResourceTotal
{
    double operations = 0;
    double setup = 0;
    double run = 0;
    // Counts time texts per step, at most two, and isn't multiplied by places: an operation at 3
    // places with both texts unreadable adds 3 to operations but 2 here.
    double notParsed = 0;
    bool uncertain = false;
};

}  // namespace

Report Routing(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
               const ReportOptions &options)
{
    // Opened before the first read and checked after the last one, so that one consistent read
    // covers the explosion and the job steps.
    const UserAction read(connection);
    PlanCache cache(connection);
    const Occurrences occurrences = Occurrences::Compute(cache, part, options);
    const TimeUnit unit = options.bareUnit;
    const std::string unitName = TimeText::UnitName(unit);

    Report report;
    report.name = ReportName(ReportKind::Routing);
    report.title = ReportTitle(ReportKind::Routing, part);
    report.part = part;
    report.units = options.units;
    report.columns = {{VANTOREL_TEXT("Reports", "Resource"), false},
                      {VANTOREL_TEXT("Reports", "Operations"), true},
                      {"Setup time (" + unitName + ")", true},
                      {"Run time (" + unitName + ")", true},
                      {VANTOREL_TEXT("Reports", "Not parsed"), true},
                      {VANTOREL_TEXT("Reports", "Note"), false}};

    // The map has no useful iteration order, so this list keeps the resources as first met and
    // decides the order of the rows.
    std::vector<std::string> order;
    std::unordered_map<std::string, ResourceTotal> totals;
    std::vector<std::string> problems;
    int bare = 0;
    int withoutSetupTable = 0;
    std::string firstWithoutSetupTable;
    for (const std::string &id : occurrences.Order()) {
        const PartOccurrence &occurrence = occurrences.Of(id);
        // A plan followed nowhere would add only zeros, yet its resources would still get rows and
        // its bad texts would still be noted.
        if (occurrence.followedPlaces == 0) {
            continue;
        }
        for (const Operation &op : cache.Operations(id)) {
            // Skipped before anything is counted, so such a step affects neither the sums nor the
            // setup table count.
            if (!op.loopNote.empty()) {
                problems.push_back("Operation " + op.id + " of plan " + op.plan + ": " +
                                   op.loopNote + " Left out.");
                continue;
            }
            // The increment runs for every operation without a setup table, while the body runs
            // just for the first one, which the note names as an example.
            if (op.noSetupTable && withoutSetupTable++ == 0) {
                firstWithoutSetupTable = "operation " + op.id + " of plan " + op.plan;
            }
            std::vector<std::string> resources = op.resources;
            if (resources.empty()) {
                resources.emplace_back(VANTOREL_TEXT("Reports", "(none)"));
            }
            // A resource named twice in one job step still does the step once.
            std::vector<std::string> distinct;
            for (const std::string &resource : resources) {
                if (std::find(distinct.begin(), distinct.end(), resource) == distinct.end()) {
                    distinct.push_back(resource);
                }
            }
            // Parsed once per operation, outside the resource loop, so that a bad or bare text is
            // noted or counted once however many resources share the step.
            const TimeText setup = TimeText::Parse(op.setup, unit);
            const TimeText cycle = TimeText::Parse(op.step, unit);
            int notParsed = 0;
            for (const auto &[time, text, what] :
                 {std::tuple{&setup, &op.setup, VANTOREL_TEXT("Reports", "setup time")},
                  std::tuple{&cycle, &op.step, VANTOREL_TEXT("Reports", "cycle time")}}) {
                if (time->kind() == TimeText::Kind::Invalid) {
                    ++notParsed;
                    problems.push_back("Operation " + op.id + " of plan " + op.plan + ": " + what +
                                       " \"" + *text + "\" is not a time; left out of the sums.");
                } else if (time->kind() == TimeText::Kind::Bare) {
                    ++bare;
                }
            }
            for (const std::string &resource : distinct) {
                auto [entry, added] = totals.try_emplace(resource);
                if (added) {
                    order.push_back(resource);
                }
                ResourceTotal &total = entry->second;
                // A step with two resources counts in full for both, so adding up the rows can
                // give more than the number of steps done.
                total.operations += occurrence.followedPlaces;
                // Other kinds carry no usable time and add nothing; the operation itself is still
                // counted above.
                if (setup.kind() == TimeText::Kind::WithUnit ||
                    setup.kind() == TimeText::Kind::Bare) {
                    // Setup goes by places and run time by quantity. With 2 followed places, an
                    // extended quantity of 20, a setup of 30 min and a cycle of 1.5 min, setup
                    // grows by 60 and run by 30 when the unit is minutes.
                    total.setup += setup.In(unit) * occurrence.followedPlaces;
                }
                if (cycle.kind() == TimeText::Kind::WithUnit ||
                    cycle.kind() == TimeText::Kind::Bare) {
                    total.run += cycle.In(unit) * occurrence.followedExtended;
                }
                total.notParsed += notParsed;
                total.uncertain = total.uncertain || occurrence.uncertain;
            }
        }
    }
    bool countedAsZero = false;
    for (const std::string &resource : order) {
        // Finds an existing entry, as a name enters the order list only when its total is created.
        const ResourceTotal &total = totals[resource];
        countedAsZero = countedAsZero || total.uncertain;
        Row row;
        row.cells.resize(ColumnCount);
        row.cells[Resource] = resource;
        row.cells[Operations] = total.operations;
        row.cells[Setup] = total.setup;
        row.cells[Run] = total.run;
        row.cells[NotParsed] = total.notParsed;
        row.cells[Note] = std::string(
            total.uncertain
                ? VANTOREL_TEXT("Reports",
                                "run time includes Null or non-number quantities, counted as 0")
                : "");
        report.rows.push_back(std::move(row));
    }
    report.notes.push_back(std::string("Times are in ") + TimeText::UnitWord(unit) +
                           "; a number without a unit is taken as " + TimeText::UnitWord(unit) +
                           " (" + std::to_string(bare) + " such time texts).");
    if (occurrences.HasLoop()) {
        report.notes.push_back(VANTOREL_TEXT(
            "Reports",
            "The structure holds a loop: the plans below a part that stands above itself were "
            "not counted at that place."));
    }
    if (occurrences.Limited()) {
        report.notes.push_back(VANTOREL_TEXT(
            "Reports", "The count stopped at the load limit; the totals are incomplete."));
    }
    if (withoutSetupTable > 0) {
        report.notes.push_back(
            withoutSetupTable == 1
                ? "The " + firstWithoutSetupTable +
                      " has no setup table for its job step type; its setup time is not counted."
                : std::to_string(withoutSetupTable) +
                      " operations have no setup table for their job step type (the first: " +
                      firstWithoutSetupTable + "); their setup time is not counted.");
    }
    if (countedAsZero) {
        report.notes.push_back(LineQuantity::CountedAsZeroNote());
    }
    // Appended after the general notes, so that a long list of single operations doesn't push
    // those down.
    for (std::string &problem : problems) {
        report.notes.push_back(std::move(problem));
    }
    read.Check();
    return report;
}

}  // namespace reports
