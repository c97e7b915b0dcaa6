#pragma once

#include <cstddef>
#include <string>

#include "Report.h"

namespace reports {

/// Where the rows of a report go as they are made, so that a caller can write them on the way
/// instead of holding a whole Report (ReportRows holds them).
class RowSink
{
public:
    virtual ~RowSink() = default;

    /// Called once, before the first row: the report's name, title, part, units, columns and
    /// tree column as they will stand (its rows empty; its notes may still grow afterwards).
    virtual void Begin(const Report &head) = 0;

    /// The next row, numbered from 0 in the order given; the sink may take its contents.
    virtual void Add(Row &&row) = 0;

    /// Appends `note` to the text of cell `column` of row `index` (given before): the cell
    /// becomes `note` when it holds nothing or an empty text, else "<text>; <note>".
    virtual void AddNote(std::size_t index, std::size_t column, const std::string &note) = 0;
};

/// The sink that appends every row to a Report, as callers that want a whole report take it.
class ReportRows : public RowSink
{
public:
    /// Rows go to `report`; Begin copies the heading into it (all but its rows and notes).
    explicit ReportRows(Report &report) : report_(report) {}

    void Begin(const Report &head) override;
    void Add(Row &&row) override;
    void AddNote(std::size_t index, std::size_t column, const std::string &note) override;

private:
    Report &report_;
};

}  // namespace reports
