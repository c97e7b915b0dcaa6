/*
 * Fills a caller's Report through the RowSink interface: the heading first, then rows in order,
 * with notes added later to rows already given.
 */
#include "RowSink.h"

#include <utility>

namespace reports {

void ReportRows::Begin(const Report &head)
{
    // When the heading comes from the target report itself, there is nothing to copy.
    if (&head == &report_) {
        return;
    }
    report_.name = head.name;
    report_.title = head.title;
    report_.part = head.part;
    report_.units = head.units;
    report_.columns = head.columns;
    report_.treeColumn = head.treeColumn;
    report_.source = head.source;
}

void ReportRows::Add(Row &&row)
{
    report_.rows.push_back(std::move(row));
}

void ReportRows::AddNote(std::size_t index, std::size_t column, const std::string &note)
{
    // A row or column not yet present throws std::out_of_range.
    Cell &cell = report_.rows.at(index).cells.at(column);
    std::string *text = std::get_if<std::string>(&cell);
    if (text == nullptr) {
        cell = note;
    } else {
        *text += (text->empty() ? "" : "; ") + note;
    }
}

}  // namespace reports
