/*
 * Gives the explosion of a part as report rows, either collected in a Report or streamed to a
 * sink. ExplodeTo does the work: it opens the read, sets the heading, starts the sink and lets
 * ExplosionWalk push each node through RowsToSink, which turns it into cells. Explode is the same
 * run with a sink built on its own report. The cells are placed by ExplosionWalk::Column, which
 * the heading's columns must match.
 */
#include "Explosion.h"

#include "ExplosionWalk.h"
#include "PlanCache.h"
#include "ReportCatalogue.h"
#include "ado/Translatable.h"
#include "model/UserAction.h"

namespace reports {

namespace {

using Col = ExplosionWalk::Column;

/// The rows of the walk as Rows, given to a RowSink.
class RowsToSink : public ExplosionWalk::Visitor
{
public:
    RowsToSink(PlanCache &cache, RowSink &sink) : cache_(cache), sink_(sink) {}

    void Row(const ExplosionWalk::Node &node) override
    {
        reports::Row row;
        row.level = node.level;
        // Makes room for all columns at once; those a row does not set, such as the quantities of
        // an operation, keep their default cell.
        row.cells.resize(Col::ColumnCount);
        row.cells[Col::Level] = static_cast<double>(node.level);
        if (node.operation != nullptr) {
            const Operation &op = *node.operation;
            row.cells[Col::Kind] = std::string(VANTOREL_TEXT("Reports", "operation"));
            row.cells[Col::Id] = op.id;
            row.cells[Col::Description] = op.description;
            row.cells[Col::Setup] = op.setup;
            row.cells[Col::Cycle] = op.step;
            row.cells[Col::Resources] = op.resourceList;
        } else {
            row.cells[Col::Kind] =
                std::string(node.manufactured ? VANTOREL_TEXT("Reports", "manufactured")
                                              : VANTOREL_TEXT("Reports", "purchased"));
            row.cells[Col::Id] = std::string(cache_.Name(node.part));
            row.cells[Col::Description] = std::string(cache_.DescriptionOf(node.part));
            // The top has no line, and a line may have no usable quantity; both leave this cell
            // unset. The extended quantity below is still given, 0 when it was reckoned from such
            // a line.
            if (node.line != nullptr && node.line->quantity.value) {
                row.cells[Col::Quantity] = *node.line->quantity.value;
            }
            row.cells[Col::Extended] = node.extended;
            row.cells[Col::OnHand] = cache_.OnHandOf(node.part);
        }
        // Copied, because the view points into a buffer that the walk reuses for its next row.
        row.cells[Col::NoteColumn] = std::string(node.note);
        sink_.Add(std::move(row));
    }

    void Note(std::size_t index, const std::string &note) override
    {
        // The walk's index fits the sink because Row adds exactly one row for each node.
        sink_.AddNote(index, Col::NoteColumn, note);
    }

private:
    PlanCache &cache_;
    RowSink &sink_;
};

}  // namespace

void ExplosionHeading(Report &report, const std::string &part, const ReportOptions &options)
{
    report.name = ReportName(ReportKind::Explode);
    report.title = ReportTitle(ReportKind::Explode, part);
    report.part = part;
    report.units = options.units;
    report.treeColumn = Col::Id;
    // Must stay in the order of ExplosionWalk::Column, since cells are stored by that number. The
    // flag is true for the columns that RowsToSink fills with numbers; setup and cycle times are
    // texts.
    report.columns = {{VANTOREL_TEXT("Reports", "Level"), true},
                      {VANTOREL_TEXT("Reports", "Kind"), false},
                      {VANTOREL_TEXT("Reports", "ID"), false},
                      {VANTOREL_TEXT("Reports", "Description"), false},
                      {VANTOREL_TEXT("Reports", "Quantity"), true},
                      {VANTOREL_TEXT("Reports", "Extended quantity"), true},
                      {VANTOREL_TEXT("Reports", "On hand"), true},
                      {VANTOREL_TEXT("Reports", "Setup time"), false},
                      {VANTOREL_TEXT("Reports", "Cycle time"), false},
                      {VANTOREL_TEXT("Reports", "Resources"), false},
                      {VANTOREL_TEXT("Reports", "Note"), false}};
}

Report Explode(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
               const ReportOptions &options)
{
    Report report;
    ReportRows rows(report);
    ExplodeTo(connection, part, options, report, rows);
    return report;
}

void ExplodeTo(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
               const ReportOptions &options, Report &report, RowSink &sink)
{
    const UserAction read(connection);
    PlanCache cache(connection);
    ExplosionHeading(report, part, options);
    sink.Begin(report);
    RowsToSink rows(cache, sink);
    ExplosionWalk walk(cache, part, options);
    walk.Run(rows, true);
    // The walk's notes are complete only after Run, so they reach the report after the last row.
    for (const std::string &note : walk.Notes()) {
        report.notes.push_back(note);
    }
    // Comes last so that it covers everything the walk has read; by then the sink already has the
    // rows.
    read.Check();
}

}  // namespace reports
