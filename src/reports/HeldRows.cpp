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
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void PutSize(std::string &bytes, std::size_t size)
{
    while (size >= 0x80) {
        bytes += static_cast<char>((size & 0x7F) | 0x80);
        size >>= 7;
    }
    bytes += static_cast<char>(size);
}

std::size_t GetSize(const std::string &bytes, std::size_t &at)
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

}  // namespace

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
    if (static_cast<int>(column) == head_.treeColumn) {
        width += static_cast<std::size_t>(std::max(level, 0)) * 2;
    }
    widths_[column] = std::max(widths_[column], width);
}

void HeldRows::Add(Row &&row)
{
    offsets_.push_back(bytes_.size());
    const std::size_t index = offsets_.size() - 1;
    PutSize(bytes_, static_cast<std::size_t>(static_cast<std::uint32_t>(row.level)));
    PutSize(bytes_, row.cells.size());
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const Cell &cell = row.cells[c];
        if (const double *number = std::get_if<double>(&cell)) {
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
            bytes_ += static_cast<char>(HeldCell::Kind::Number);
            PutSize(bytes_, text.size());
            bytes_ += text;
            Widen(c, row.level, text);
        } else if (const std::string *text = std::get_if<std::string>(&cell)) {
            bytes_ += static_cast<char>(HeldCell::Kind::Text);
            PutSize(bytes_, text->size());
            bytes_ += *text;
            Widen(c, row.level, *text);
        } else {
            bytes_ += static_cast<char>(HeldCell::Kind::None);
            Widen(c, row.level, {});
        }
    }
}

void HeldRows::Decode(std::size_t index, std::vector<HeldCell> &cells) const
{
    std::size_t at = offsets_[index];
    GetSize(bytes_, at);
    cells.resize(GetSize(bytes_, at));
    for (HeldCell &cell : cells) {
        cell.kind = static_cast<HeldCell::Kind>(bytes_[at++]);
        cell.text = {};
        if (cell.kind != HeldCell::Kind::None) {
            const std::size_t size = GetSize(bytes_, at);
            cell.text = std::string_view(bytes_).substr(at, size);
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
    const auto key = std::make_pair(index, column);
    const auto found = replaced_.find(key);
    std::string text;
    if (found != replaced_.end()) {
        text = found->second;
    } else if (cells[column].kind == HeldCell::Kind::Text) {
        text = cells[column].text;
    }
    text += (text.empty() ? "" : "; ") + note;
    std::size_t at = offsets_[index];
    const int level = static_cast<int>(static_cast<std::uint32_t>(GetSize(bytes_, at)));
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
        while (replaced != replaced_.end() && replaced->first.first == index) {
            cells[replaced->first.second] = {HeldCell::Kind::Text, replaced->second};
            ++replaced;
        }
        std::size_t at = offsets_[index];
        const int level = static_cast<int>(static_cast<std::uint32_t>(GetSize(bytes_, at)));
        visit(level, cells);
    }
}

void HeldRows::CheckNumbers() const
{
    reports::CheckNumbers(head_);
    if (outOfRange_) {
        CheckNumber(outOfRange_->first, outOfRange_->second);
    }
}

}  // namespace reports
