/*
 * Finds how many units of a part the stock allows by computing the needs for one unit, dividing
 * the stock of each material by its need and taking the smallest result. The materials are sorted
 * by that result, so the first one holds the answer and the rows come out with the limiting
 * materials on top. The row loop also collects the IDs named in the first note, which is why the
 * notes are written after it. Everything read from the database lies between the opening of `read`
 * and its check at the end.
 */
#include "Buildable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "Occurrences.h"
#include "ReportCatalogue.h"
#include "ado/Translatable.h"
#include "model/TPart.h"
#include "model/UserAction.h"

namespace reports {

namespace {

enum BuildableColumn { Id, Description, Need, OnHand, Allows, Shortage, Note, ColumnCount };

/// The most lines with a quantity that is not counted that the notes name one by one.
constexpr std::size_t kNamedUncounted = 20;

/// floor(onHand / need), with a quotient a rounding error below a whole number taken as that
/// number (0.3 / 0.1 allows 3); 0 for a stock of 0 or below.
double UnitsAllowed(double onHand, double need)
{
    // Written as a negation so that a stock that is not a number also gives 0.
    if (!(onHand > 0)) {
        return 0;
    }
    const double quotient = std::floor(onHand / need);
    // Tries the next whole number with a tiny tolerance. For 0.3 / 0.1 the floor is 2, but 3 * 0.1
    // is within the tolerance of 0.3, so 3 is returned; for 0.25 / 0.1 it stays at 2.
    return (quotient + 1) * need <= onHand * (1 + 1e-12) ? quotient + 1 : quotient;
}

struct Material
{
    std::string id;
    double need = 0;
    double onHand = 0;
    // Empty when the need is not above 0, which means no limit and is different from 0 units.
    std::optional<double> allows;
    // Points into the Occurrences held by Buildable, which must live as long as the list of
    // materials.
    const PartOccurrence *occurrence = nullptr;
};

}  // namespace

Report Buildable(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
                 const ReportOptions &options)
{
    const UserAction read(connection);
    PlanCache cache(connection);
    ReportOptions perUnit = options;
    // The needs are wanted for one unit and over the whole structure, whatever the caller's
    // options say. The caller's number of units comes back only in the report's units, a column
    // heading and the shortage.
    perUnit.units = 1;
    perUnit.levels = -1;
    const Occurrences occurrences = Occurrences::Compute(cache, part, perUnit);

    Report report;
    report.name = ReportName(ReportKind::Buildable);
    report.title = ReportTitle(ReportKind::Buildable, part);
    report.part = part;
    report.units = options.units;
    report.columns = {{VANTOREL_TEXT("Reports", "ID"), false},
                      {VANTOREL_TEXT("Reports", "Description"), false},
                      {VANTOREL_TEXT("Reports", "Need per unit"), true},
                      {VANTOREL_TEXT("Reports", "On hand"), true},
                      {VANTOREL_TEXT("Reports", "Units it allows"), true},
                      {"Shortage for " + CellText(options.units) + " units", true},
                      {VANTOREL_TEXT("Reports", "Note"), false}};

    std::vector<Material> materials;
    std::vector<std::string> uncounted;
    for (const std::string &id : occurrences.Order()) {
        const PartOccurrence &occurrence = occurrences.Of(id);
        // A part with lines is no material and gets no row; its lines are looked through only for
        // quantities that could not be counted.
        if (occurrence.hasLines) {
            for (const ComponentLine &line : cache.Lines(id)) {
                if (!line.quantity.value) {
                    uncounted.push_back(id + " -> " + line.material + ": " + line.quantity.problem);
                }
            }
            continue;
        }
        Material material;
        material.id = id;
        material.need = occurrence.extended;
        material.onHand = cache.OnHand(id);
        material.occurrence = &occurrence;
        // Keeps a need of 0 out of the division.
        if (material.need > 0) {
            material.allows = UnitsAllowed(material.onHand, material.need);
        }
        materials.push_back(std::move(material));
    }
    // Materials without a limit count as infinite and go to the end. The sort is stable, so equal
    // ones keep the order in which the occurrences gave them.
    std::stable_sort(materials.begin(), materials.end(), [](const Material &a, const Material &b) {
        const double infinity = std::numeric_limits<double>::infinity();
        return a.allows.value_or(infinity) < b.allows.value_or(infinity);
    });
    // After the sort the first material has the smallest value. If it has none, no other has one
    // either, and the result is empty as it is without materials.
    const std::optional<double> buildable =
        materials.empty() ? std::nullopt : materials.front().allows;

    std::string limiting;
    for (const Material &material : materials) {
        Row row;
        row.cells.resize(ColumnCount);
        row.cells[Id] = material.id;
        row.cells[Description] = cache.Description(material.id);
        row.cells[Need] = material.need;
        row.cells[OnHand] = material.onHand;
        if (material.allows) {
            row.cells[Allows] = *material.allows;
        }
        // With a need of 2.5, 10 units and 20 on hand, 5 are missing; a surplus shows as 0.
        row.cells[Shortage] = std::max(0.0, material.need * options.units - material.onHand);
        std::string note;
        auto add = [&note](const std::string &text) { note += (note.empty() ? "" : "; ") + text; };
        // The exact comparison is enough, since `buildable` is a copy of one of these values.
        // Several materials can share it, and then all of them are marked and named.
        if (material.allows && material.allows == buildable) {
            add(VANTOREL_TEXT("Reports", "limits"));
            limiting += (limiting.empty() ? "" : ", ") + material.id;
        }
        if (!material.allows) {
            add(VANTOREL_TEXT("Reports", "no counted need: sets no limit"));
        }
        if (material.occurrence->uncertain) {
            add(VANTOREL_TEXT(
                "Reports",
                "below a Null or non-number quantity at some place, counted as 0 there"));
        }
        if (material.occurrence->loop) {
            add(VANTOREL_TEXT("Reports", "loop: closes a loop at some place, not followed there"));
        }
        row.cells[Note] = note;
        report.rows.push_back(std::move(row));
    }

    if (buildable) {
        report.notes.push_back("The stock allows " + CellText(*buildable) + " units of " + part +
                               "; limited by " + limiting + ".");
    } else {
        report.notes.push_back("No material of " + part +
                               " has a counted need: the stock sets no limit.");
    }
    if (!uncounted.empty()) {
        std::string list;
        // With 23 such lines the first 20 are named and the text ends in "and 3 more".
        for (std::size_t i = 0; i < uncounted.size() && i < kNamedUncounted; ++i) {
            list += (i == 0 ? "" : "; ") + uncounted[i];
        }
        if (uncounted.size() > kNamedUncounted) {
            list += "; and " + std::to_string(uncounted.size() - kNamedUncounted) + " more";
        }
        report.notes.push_back(
            "Quantities that are Null or not a number were counted as 0, "
            "never as a limit: " +
            list + ".");
    }
    if (occurrences.HasLoop()) {
        report.notes.push_back(VANTOREL_TEXT(
            "Reports",
            "The structure holds a loop: needs were counted place by place, and the lines below "
            "a part that stands above itself were not followed."));
    }
    if (occurrences.Limited()) {
        report.notes.push_back("The count stopped at " +
                               std::to_string(TPart::MaxObjectsPerLoad()) +
                               " places; the needs are incomplete, and so is the limit.");
    }
    // Comes after the last read from the cache, so that a failed read throws here instead of
    // giving a report made of partial data.
    read.Check();
    return report;
}

}  // namespace reports
