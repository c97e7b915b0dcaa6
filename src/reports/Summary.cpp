#include "Summary.h"

#include <algorithm>

#include "LineQuantity.h"
#include "Occurrences.h"
#include "ReportCatalogue.h"
#include "ado/Translatable.h"
#include "model/TPart.h"
#include "model/UserAction.h"

namespace reports {

namespace {

enum SummaryColumn { Kind, Id, Description, Total, OnHand, Shortage, Note, ColumnCount };

std::string OccurrenceNote(const PartOccurrence &occurrence)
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
    return note;
}

}  // namespace

Report Summarize(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
                 const ReportOptions &options)
{
    const UserAction read(connection);
    PlanCache cache(connection);
    const Occurrences occurrences = Occurrences::Compute(cache, part, options);

    Report report;
    report.name = ReportName(ReportKind::Summary);
    report.title = ReportTitle(ReportKind::Summary, part);
    report.part = part;
    report.units = options.units;
    report.columns = {{VANTOREL_TEXT("Reports", "Kind"), false},
                      {VANTOREL_TEXT("Reports", "ID"), false},
                      {VANTOREL_TEXT("Reports", "Description"), false},
                      {VANTOREL_TEXT("Reports", "Total quantity"), true},
                      {VANTOREL_TEXT("Reports", "On hand"), true},
                      {VANTOREL_TEXT("Reports", "Shortage"), true},
                      {VANTOREL_TEXT("Reports", "Note"), false}};
    std::vector<Row> manufactured;
    bool countedAsZero = false;
    for (const std::string &id : occurrences.Order()) {
        const PartOccurrence &occurrence = occurrences.Of(id);
        Row row;
        row.cells.resize(ColumnCount);
        row.cells[Id] = id;
        row.cells[Description] = cache.Description(id);
        row.cells[Total] = occurrence.extended;
        std::string note = OccurrenceNote(occurrence);
        countedAsZero = countedAsZero || occurrence.uncertain;
        if (occurrence.hasLines) {
            row.cells[Kind] = std::string(VANTOREL_TEXT("Reports", "manufactured"));
            row.cells[Note] = note;
            manufactured.push_back(std::move(row));
            continue;
        }
        row.cells[Kind] = std::string(VANTOREL_TEXT("Reports", "material"));
        const double onHand = cache.OnHand(id);
        row.cells[OnHand] = onHand;
        row.cells[Shortage] = std::max(0.0, occurrence.extended - onHand);
        row.cells[Note] = note;
        report.rows.push_back(std::move(row));
    }
    for (Row &row : manufactured) {
        report.rows.push_back(std::move(row));
    }
    if (occurrences.HasLoop()) {
        report.notes.push_back(VANTOREL_TEXT(
            "Reports",
            "The structure holds a loop: totals were counted place by place, and the lines "
            "below a part that stands above itself were not followed."));
    }
    if (occurrences.Limited()) {
        report.notes.push_back("The count stopped at " +
                               std::to_string(TPart::MaxObjectsPerLoad()) +
                               " places; the totals are incomplete.");
    }
    if (countedAsZero) {
        report.notes.push_back(LineQuantity::CountedAsZeroNote());
    }
    read.Check();
    return report;
}

}  // namespace reports
