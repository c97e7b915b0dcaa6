#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Report.h"
#include "RowSink.h"

namespace reports {

/// One cell as HeldRows gives it back: what it held and its text as CellText writes it.
struct HeldCell
{
    enum class Kind : unsigned char { None, Number, Text };
    Kind kind = Kind::None;
    std::string_view text;
};

/// A sink that keeps only the texts of the rows, packed one after another (each cell formatted
/// once, as CellText writes it), with what the writers need of them beforehand: the widths of
/// the text format's columns and the first number that is not finite. About the bytes of the
/// row's CSV instead of a Row's cells, for writers that put the rows out after the last one
/// is made (WriteText, WriteCsv and WriteJson take it in place of the report's rows).
class HeldRows : public RowSink
{
public:
    void Begin(const Report &head) override;
    void Add(Row &&row) override;
    /// Throws std::out_of_range for a row or column not given.
    void AddNote(std::size_t index, std::size_t column, const std::string &note) override;

    /// How many rows were given.
    std::size_t Size() const { return offsets_.size(); }

    /// Calls `visit` with each row's level and cells, in the order given (the notes added).
    void ForEach(
        const std::function<void(int level, std::span<const HeldCell> cells)> &visit) const;

    /// The characters of each column's widest text as the text format shows it (the tree
    /// column indented two blanks per level), without the headings.
    const std::vector<std::size_t> &Widths() const { return widths_; }

    /// Throws NumberOutOfRange as CheckNumbers does for a report of these rows (the units of
    /// the heading first, then the first number that is not finite).
    void CheckNumbers() const;

private:
    /// The cells of row `index` as given (AddNote's changes not applied).
    void Decode(std::size_t index, std::vector<HeldCell> &cells) const;
    /// The block holding row `index`; `at` set to where the row starts in it.
    std::string_view RowBytes(std::size_t index, std::size_t &at) const;
    void Widen(std::size_t column, int level, std::string_view text);

    Report head_;
    int idColumn_ = -1;
    /// The rows packed: per row its level and number of cells, per cell its kind, the length
    /// of its text and the text.
    std::vector<std::string> blocks_;
    std::string scratch_;
    /// Each row's block (the high 32 bits) and where it starts in it (the low 32 bits).
    std::vector<std::uint64_t> offsets_;
    std::vector<std::size_t> widths_;
    /// The cells AddNote changed, by row and column: their new texts.
    std::map<std::pair<std::size_t, std::size_t>, std::string> replaced_;
    /// The first number that is not finite and what it is, as CheckNumber names it.
    std::optional<std::pair<double, std::string>> outOfRange_;
};

}  // namespace reports
