/*
 * Adds up how much of each distinct part one product, or a mix of products, needs. Each product is
 * exploded on its own by Occurrences with its own units, and the results are merged into one
 * MixTotal per part. All explosions share one PlanCache, so a PartRef means the same part in each
 * of them and can index the vectors of totals. Rows are built only after the last product is
 * merged, since the total, the flags and the choice between material and manufactured depend on
 * all of them.
 */
#include "Summary.h"

#include <algorithm>

#include "LevelCut.h"
#include "LineQuantity.h"
#include "Occurrences.h"
#include "ReportCatalogue.h"
#include "ado/Translatable.h"
#include "model/TPart.h"
#include "model/UserAction.h"

namespace reports {

namespace {

// Fixed positions up to Shortage. Note is the last column only without share columns; with them it
// is the index of the first share.
enum SummaryColumn { Kind, Id, Description, Total, OnHand, Shortage, Note, ColumnCount };

/// One distinct part over the whole mix: its flags, and its total per product.
struct MixTotal
{
    // Only the fields merged in Summarize hold values for the mix; the others, such as
    // followedPlaces, keep their defaults.
    PartOccurrence flags;
    // One entry per product, in the order of the products, filled even when no share columns are
    // shown.
    std::vector<double> shares;
};

// Joins the texts of all flags that are set with "; ", and returns an empty text when none is. The
// levels are needed just for the wording of the cut note.
std::string OccurrenceNote(const PartOccurrence &occurrence, int levels)
{
    std::string note;
    auto add = [&note](const std::string &text) { note += (note.empty() ? "" : "; ") + text; };
    if (occurrence.uncertain) {
        add(VANTOREL_TEXT("Reports", "includes Null or non-number quantities, counted as 0"));
    }
    if (occurrence.loop) {
        add(VANTOREL_TEXT("Reports", "loop: closes a loop at some place, not followed there"));
    }
    if (occurrence.limit) {
        add(VANTOREL_TEXT("Reports", "load limit: the walk stopped below this part"));
    }
    if (occurrence.cut) {
        add(LevelCut::Note(levels));
    }
    return note;
}

/// "PMP-100 (20), VLV-200 (10)".
std::string MixText(const std::vector<ReportOptions::Demand> &demand)
{
    std::string text;
    for (const ReportOptions::Demand &product : demand) {
        text += (text.empty() ? "" : ", ") + product.part + " (" + CellText(product.units) + ")";
    }
    return text;
}

}  // namespace

Report Summarize(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
                 const ReportOptions &options)
{
    const UserAction read(connection);
    PlanCache cache(connection);
    // A mix of one product is that product's own summary.
    const bool mix = options.demand.size() > 1;
    // A given demand replaces both the part and options.units, even when it names a single
    // product. The list therefore has at least one entry, which the calls to front() below rely
    // on.
    const std::vector<ReportOptions::Demand> products =
        !options.demand.empty() ? options.demand
                                : std::vector<ReportOptions::Demand>{{part, options.units}};

    Report report;
    report.name = ReportName(ReportKind::Summary);
    if (mix) {
        // The mix has no one part and no one number of units: the title names them all.
        report.title = ReportTitle(ReportKind::Summary, MixText(products));
    } else {
        report.title = ReportTitle(ReportKind::Summary, products.front().part);
        report.part = products.front().part;
        report.units = products.front().units;
    }
    report.columns = {{VANTOREL_TEXT("Reports", "Kind"), false},
                      {VANTOREL_TEXT("Reports", "ID"), false},
                      {VANTOREL_TEXT("Reports", "Description"), false},
                      {VANTOREL_TEXT("Reports", "Total quantity"), true},
                      {VANTOREL_TEXT("Reports", "On hand"), true},
                      {VANTOREL_TEXT("Reports", "Shortage"), true},
                      {VANTOREL_TEXT("Reports", "Note"), false}};
    if (options.byProduct) {
        for (const ReportOptions::Demand &product : products) {
            // Inserting before the last column keeps Note at the end. With two products the shares
            // take columns 6 and 7, and Note moves from 6 to 8.
            report.columns.insert(report.columns.end() - 1, {"Share of " + product.part, true});
        }
    }

    // By the cache's part numbers: no text hashed per part.
    std::vector<PartRef> order;
    // Indexed by PartRef, like the vector below, so both hold entries for parts of the cache that
    // this report never meets.
    std::vector<MixTotal> totals;
    std::vector<bool> known;
    bool loop = false;
    bool limited = false;
    bool cut = false;
    for (std::size_t p = 0; p < products.size(); ++p) {
        ReportOptions productOptions = options;
        // Everything but the units, such as the levels and the progress callback, is the same for
        // each product.
        productOptions.units = products[p].units;
        const Occurrences occurrences =
            Occurrences::Compute(cache, products[p].part, productOptions);
        loop = loop || occurrences.HasLoop();
        limited = limited || occurrences.Limited();
        cut = cut || occurrences.Cut();
        // The cache may have learned new parts during this explosion. Growing here, before a
        // reference to an entry is taken, keeps the indexes valid and the earlier sums in place.
        if (totals.size() < cache.PartCount()) {
            totals.resize(cache.PartCount());
            known.resize(cache.PartCount(), false);
        }
        for (const PartRef id : occurrences.OrderRefs()) {
            const PartOccurrence &occurrence = occurrences.Of(id);
            MixTotal &total = totals[id];
            // The first product to bring a part fixes its place in the order and sizes its shares.
            // Later ones just add to it, so shares of products without the part stay 0.
            if (!known[id]) {
                known[id] = true;
                order.push_back(id);
                total.shares.assign(products.size(), 0.0);
            }
            // Quantities add up while flags stay set once any product sets them. A part needed 20
            // times for one product and 10 times for another gets a total of 30 with shares 20 and
            // 10.
            total.flags.extended += occurrence.extended;
            total.flags.uncertain = total.flags.uncertain || occurrence.uncertain;
            total.flags.loop = total.flags.loop || occurrence.loop;
            total.flags.limit = total.flags.limit || occurrence.limit;
            total.flags.cut = total.flags.cut || occurrence.cut;
            total.flags.hasLines = total.flags.hasLines || occurrence.hasLines;
            total.shares[p] += occurrence.extended;
        }
    }

    // Held back so that materials come first; each group keeps the order of first places.
    std::vector<Row> manufactured;
    bool countedAsZero = false;
    for (const PartRef id : order) {
        const MixTotal &total = totals[id];
        Row row;
        row.cells.resize(report.columns.size());
        const std::size_t note = report.columns.size() - 1;
        row.cells[Id] = std::string(cache.Name(id));
        row.cells[Description] = std::string(cache.DescriptionOf(id));
        row.cells[Total] = total.flags.extended;
        row.cells[note] = OccurrenceNote(total.flags, options.levels);
        if (options.byProduct) {
            for (std::size_t p = 0; p < products.size(); ++p) {
                // Relies on the shares having been inserted where Note stood, in product order.
                row.cells[Note + p] = total.shares[p];
            }
        }
        countedAsZero = countedAsZero || total.flags.uncertain;
        if (total.flags.hasLines) {
            row.cells[Kind] = std::string(VANTOREL_TEXT("Reports", "manufactured"));
            manufactured.push_back(std::move(row));
            // Leaves On hand and Shortage unset for parts with lines of their own.
            continue;
        }
        row.cells[Kind] = std::string(VANTOREL_TEXT("Reports", "material"));
        const double onHand = cache.OnHandOf(id);
        row.cells[OnHand] = onHand;
        // Taken from the total over the whole mix, so stock is set off once and not per product. A
        // total of 12 with 5 on hand gives 7; a total of 3 gives 0, not -2.
        row.cells[Shortage] = std::max(0.0, total.flags.extended - onHand);
        report.rows.push_back(std::move(row));
    }
    for (Row &row : manufactured) {
        report.rows.push_back(std::move(row));
    }
    if (mix) {
        report.notes.push_back("Totals over the mix " + MixText(products) +
                               " (each product with its units).");
    }
    if (loop) {
        report.notes.push_back(VANTOREL_TEXT(
            "Reports",
            "The structure holds a loop: totals were counted place by place, and the lines "
            "below a part that stands above itself were not followed."));
    }
    if (limited) {
        report.notes.push_back("The count stopped at " +
                               std::to_string(TPart::MaxObjectsPerLoad()) +
                               " places; the totals are incomplete.");
    }
    if (cut) {
        report.notes.push_back(LevelCut::ReportNote(options.levels));
    }
    if (countedAsZero) {
        report.notes.push_back(LineQuantity::CountedAsZeroNote());
    }
    // Comes after the last use of the cache, so a read that failed on the way throws here instead
    // of returning a report.
    read.Check();
    return report;
}

}  // namespace reports
