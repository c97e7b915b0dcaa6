/*
 * Holds a report's rows as packed bytes instead of cells, and gathers while they are added what
 * the writers need beforehand: column widths and the first number that is not finite. Begin must
 * come before Add, which uses the head's columns and tree column. Add encodes a row into a block
 * and records its position; Decode turns it back into views of those bytes. Notes added later do
 * not touch the packed rows but are kept aside and laid over them by ForEach.
 */
#include "HeldRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "ReportFormats.h"

namespace reports {

namespace {

/// Number of characters (UTF-8 code points) of a text, for alignment.
std::size_t Width(std::string_view text)
{
    // Counts the bytes that do not continue a sequence, so "é" in its two bytes C3 A9 has width 1.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Writes seven bits a byte, lowest first, with the high bit set on all but the last: 300 becomes
// AC 02. Sizes below 128 take a single byte.
void PutSize(std::string &bytes, std::size_t size)
{
    while (size >= 0x80) {
        bytes += static_cast<char>((size & 0x7F) | 0x80);
        size >>= 7;
    }
    bytes += static_cast<char>(size);
}

// Reverses PutSize and leaves `at` just behind the number, where the next item starts.
std::size_t GetSize(std::string_view bytes, std::size_t &at)
{
    std::size_t size = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(bytes[at++]);
        size |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            return size;
        }
    }
}

/// The size of a block of rows: rows are packed into blocks of their own, not one text that
/// doubles, so that holding them never needs their bytes twice.
constexpr std::size_t kBlock = std::size_t{1} << 20;

}  // namespace

// Only the head is kept; the rows arrive through Add.
void HeldRows::Begin(const Report &head)
{
    head_ = head;
    head_.rows.clear();
    idColumn_ = head.ColumnIndex("ID");
}

void HeldRows::Widen(std::size_t column, int level, std::string_view text)
{
    if (column >= widths_.size()) {
        widths_.resize(column + 1, 0);
    }
    std::size_t width = Width(text);
    // The tree column is indented by two characters a level, so a text of 5 characters at level 3
    // needs 11.
    if (static_cast<int>(column) == head_.treeColumn) {
        width += static_cast<std::size_t>(std::max(level, 0)) * 2;
    }
    widths_[column] = std::max(widths_[column], width);
}

void HeldRows::Add(Row &&row)
{
    const std::size_t index = offsets_.size();
    std::string &bytes = scratch_;
    bytes.clear();
    // Layout of a row: level, number of cells, then for each cell a kind byte and, unless it is
    // empty, its size and text. RowBytes' callers read it in this order. Going through 32 bits
    // keeps a negative level to five bytes and lets it be restored exactly.
    PutSize(bytes, static_cast<std::size_t>(static_cast<std::uint32_t>(row.level)));
    PutSize(bytes, row.cells.size());
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const Cell &cell = row.cells[c];
        if (const double *number = std::get_if<double>(&cell)) {
            // Only the first such number is kept, in row and column order, and only within the
            // head's columns, since the message needs the column's name. Rows are counted from 1
            // there.
            if (!std::isfinite(*number) && !outOfRange_ && c < head_.columns.size()) {
                std::string id;
                if (idColumn_ >= 0 && static_cast<std::size_t>(idColumn_) < row.cells.size()) {
                    id = CellText(row.cells[static_cast<std::size_t>(idColumn_)]);
                }
                outOfRange_.emplace(*number, head_.columns[c].name + " of row " +
                                                 std::to_string(index + 1) +
                                                 (id.empty() ? "" : " (" + id + ")"));
            }
            const std::string text = CellText(cell);
            bytes += static_cast<char>(HeldCell::Kind::Number);
            PutSize(bytes, text.size());
            bytes += text;
            Widen(c, row.level, text);
        } else if (const std::string *text = std::get_if<std::string>(&cell)) {
            bytes += static_cast<char>(HeldCell::Kind::Text);
            PutSize(bytes, text->size());
            bytes += *text;
            Widen(c, row.level, *text);
        } else {
            bytes += static_cast<char>(HeldCell::Kind::None);
            Widen(c, row.level, {});
        }
    }
    // A block is never filled beyond its reserved capacity, so appending does not reallocate it. A
    // row that does not fit starts a new block, and one larger than kBlock gets a block of its own
    // size.
    if (blocks_.empty() || blocks_.back().size() + scratch_.size() > blocks_.back().capacity()) {
        blocks_.emplace_back();
        blocks_.back().reserve(std::max(kBlock, scratch_.size()));
    }
    // A row is never larger than the 4 GiB a position in its block counts.
    offsets_.push_back((static_cast<std::uint64_t>(blocks_.size() - 1) << 32) |
                       static_cast<std::uint64_t>(blocks_.back().size()));
    blocks_.back() += scratch_;
}

std::string_view HeldRows::RowBytes(std::size_t index, std::size_t &at) const
{
    at = static_cast<std::size_t>(offsets_[index] & 0xFFFFFFFFU);
    return blocks_[static_cast<std::size_t>(offsets_[index] >> 32)];
}

// The texts are views into the block, not copies. The level is read only to step over it; callers
// that need it read it themselves.
void HeldRows::Decode(std::size_t index, std::vector<HeldCell> &cells) const
{
    std::size_t at = 0;
    const std::string_view bytes = RowBytes(index, at);
    GetSize(bytes, at);
    cells.resize(GetSize(bytes, at));
    for (HeldCell &cell : cells) {
        cell.kind = static_cast<HeldCell::Kind>(bytes[at++]);
        cell.text = {};
        if (cell.kind != HeldCell::Kind::None) {
            const std::size_t size = GetSize(bytes, at);
            cell.text = bytes.substr(at, size);
            at += size;
        }
    }
}

void HeldRows::AddNote(std::size_t index, std::size_t column, const std::string &note)
{
    if (index >= offsets_.size()) {
        throw std::out_of_range("HeldRows::AddNote: no row " + std::to_string(index));
    }
    std::vector<HeldCell> cells;
    Decode(index, cells);
    if (column >= cells.size()) {
        throw std::out_of_range("HeldRows::AddNote: no column " + std::to_string(column));
    }
    // A second note continues the text already replaced, not the packed one: "a" followed by notes
    // "b" and "c" ends as "a; b; c". A cell that held no text starts with the note alone.
    const auto key = std::make_pair(index, column);
    const auto found = replaced_.find(key);
    std::string text;
    if (found != replaced_.end()) {
        text = found->second;
    } else if (cells[column].kind == HeldCell::Kind::Text) {
        text = cells[column].text;
    }
    text += (text.empty() ? "" : "; ") + note;
    std::size_t at = 0;
    const std::string_view bytes = RowBytes(index, at);
    const int level = static_cast<int>(static_cast<std::uint32_t>(GetSize(bytes, at)));
    // The column has to fit the longer text too, with the row's indentation if it is the tree
    // column.
    Widen(column, level, text);
    replaced_[key] = std::move(text);
}

void HeldRows::ForEach(
    const std::function<void(int level, std::span<const HeldCell> cells)> &visit) const
{
    std::vector<HeldCell> cells;
    auto replaced = replaced_.begin();
    for (std::size_t index = 0; index < offsets_.size(); ++index) {
        Decode(index, cells);
        // One pass over replaced_ suffices because its keys run in order of row, then column, just
        // as the rows are visited.
        while (replaced != replaced_.end() && replaced->first.first == index) {
            cells[replaced->first.second] = {HeldCell::Kind::Text, replaced->second};
            ++replaced;
        }
        std::size_t at = 0;
        const std::string_view bytes = RowBytes(index, at);
        const int level = static_cast<int>(static_cast<std::uint32_t>(GetSize(bytes, at)));
        // The cells are reused for the next row, so a visitor must not keep the span.
        visit(level, cells);
    }
}

void HeldRows::CheckNumbers() const
{
    // The qualifier is needed because the member of the same name hides the free function. The
    // head is checked first, so its failure comes before one found in the rows.
    reports::CheckNumbers(head_);
    if (outOfRange_) {
        CheckNumber(outOfRange_->first, outOfRange_->second);
    }
}

}  // namespace reports
