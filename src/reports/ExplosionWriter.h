#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ExplosionWalk.h"
#include "PlanCache.h"
#include "Report.h"
#include "ReportFormats.h"
#include "ReportOptions.h"
#include "ado/Connection.h"
#include "model/UserAction.h"

namespace reports {

/// The explosion (see Explode) written in text, CSV or JSON as it is walked, without holding
/// its rows: a first walk reads everything within one consistent read and finds what the
/// writing needs beforehand (the text format's column widths, the first number beyond the
/// range, the row the load limit notes and the report's notes); a second walk, reading
/// nothing, writes each row as it is made. Byte for byte what WriteText, WriteCsv and
/// WriteJson make of the whole report. Holds the structure read (PlanCache) and, for the
/// text format, the extended quantities' texts (each cell is formatted once), not the rows.
class ExplosionWriter
{
public:
    enum class Form { Text, Csv, Json };

    /// Walks the explosion of `part` once. Throws ado::Error when the database file could not
    /// be read meanwhile, and passes on what options.progress throws; nothing is written then.
    /// The connection must stay open while the writer is used.
    ExplosionWriter(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
                    const ReportOptions &options, Form form);

    ExplosionWriter(const ExplosionWriter &) = delete;
    ExplosionWriter &operator=(const ExplosionWriter &) = delete;

    /// The report's heading and notes, without rows.
    const Report &Head() const { return head_; }
    /// The number of rows.
    std::size_t Rows() const { return rows_; }

    /// Throws NumberOutOfRange as the writers do for the whole report (the units first, then
    /// the first number of the rows that is not finite).
    void CheckNumbers() const;

    /// Writes the report in the form given to `out` (CSV with `csv`), walking a second time.
    /// Throws what CheckNumbers throws, before writing anything; a failure of `out` is its own.
    void Write(std::ostream &out, const CsvOptions &csv);

private:
    class Survey;
    class Writing;

    /// Where a number's text stands in texts_, or {0, kNone} when not made yet.
    struct TextAt
    {
        std::uint32_t at = 0;
        std::uint32_t size = kNone;
    };
    static constexpr std::uint32_t kNone = 0xFFFFFFFFU;

    /// Where the text of `value` as CellText writes it stands, made once for `slot`; making one
    /// may move the texts (views of them taken before are then left dangling).
    TextAt MakeText(std::vector<TextAt> &slots, std::size_t slot, double value);
    std::string_view Text(TextAt at) const { return {texts_.data() + at.at, at.size}; }

    ReportOptions options_;
    Form form_;
    PlanCache cache_;
    // The consistent read of the first walk, kept with its answers until the writer goes: its
    // answers then need not be freed before the writing.
    std::optional<UserAction> read_;
    ExplosionWalk walk_;
    Report head_;
    std::size_t rows_ = 0;
    std::vector<std::size_t> widths_;
    /// The row the load limit notes and the note.
    std::optional<std::pair<std::size_t, std::string>> limitNote_;
    /// The first number that is not finite and what it is.
    std::optional<std::pair<double, std::string>> outOfRange_;
    /// The texts of numbers: by level, by line (its serial) and by part (on hand).
    std::string texts_;
    std::vector<TextAt> levelTexts_;
    std::vector<TextAt> quantityTexts_;
    std::vector<TextAt> onHandTexts_;
    /// The text format's extended quantities, row by row, each its length's byte and its text.
    std::string extended_;
};

}  // namespace reports
