/*
 * Writes the explosion as text, CSV or JSON without holding its rows, by walking it twice over the
 * same cache. The constructor runs the first walk with Survey, which reads the data, finds numbers
 * that are not finite and, for text, measures the column widths. Write then runs the walk again
 * with Writing, which hands each row's cells to the writer of the chosen form. Both walks must
 * give the same rows in the same order, because row numbers and stored texts from the first are
 * used in the second.
 */
#include "ExplosionWriter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Explosion.h"
#include "HeldCell.h"
#include "ado/Translatable.h"

namespace reports {

namespace {

using Col = ExplosionWalk::Column;

/// Number of characters (UTF-8 code points) of a text, for alignment.
std::size_t Width(std::string_view text)
{
    // UTF-8 continuation bytes (10xxxxxx) are left out, so a two-byte "é" counts as one.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string_view KindText(const ExplosionWalk::Node &node)
{
    // Static, so the views returned outlive the call. Both walks take the text from here, which
    // keeps the measured width true.
    static const std::string operation = VANTOREL_TEXT("Reports", "operation");
    static const std::string manufactured = VANTOREL_TEXT("Reports", "manufactured");
    static const std::string purchased = VANTOREL_TEXT("Reports", "purchased");
    return node.operation != nullptr ? operation : node.manufactured ? manufactured : purchased;
}

/// "a; b" of a row's own notes and the load limit's note given to it later.
std::string WithNote(std::string_view own, const std::string &note)
{
    // The separator must match the one the walk puts between notes, and its two characters are
    // what Survey::Note adds to the width.
    return own.empty() ? note : std::string(own) + "; " + note;
}

}  // namespace

// Makes a number's text once per slot and appends it to the shared texts_. Later calls return the
// stored place without looking at `value`, so a slot must always stand for the same number: the
// level, the line's serial or the part. Positions are returned instead of views because texts_ may
// move as it grows.
ExplosionWriter::TextAt ExplosionWriter::MakeText(std::vector<TextAt> &slots, std::size_t slot,
                                                  double value)
{
    if (slot >= slots.size()) {
        slots.resize(slot + 1);
    }
    if (slots[slot].size == kNone) {
        const std::string text = CellText(value);
        slots[slot] = {static_cast<std::uint32_t>(texts_.size()),
                       static_cast<std::uint32_t>(text.size())};
        texts_ += text;
    }
    return slots[slot];
}

/// The first walk: reads everything, checks the numbers, notes the widths (text format).
class ExplosionWriter::Survey : public ExplosionWalk::Visitor
{
public:
    explicit Survey(ExplosionWriter &writer) : w_(writer) {}

    void Row(const ExplosionWalk::Node &node) override
    {
        const std::size_t index = w_.rows_++;
        PlanCache &cache = w_.cache_;
        const bool text = w_.form_ == Form::Text;
        const std::string_view id = node.operation != nullptr ? std::string_view(node.operation->id)
                                                              : cache.Name(node.part);
        auto check = [&](double value, Col column) {
            // Keeps only the first number that is not finite, with a description such as "Extended
            // quantity of row 3 (AB)", counting rows from 1. Nothing is thrown here; CheckNumbers
            // takes it up later.
            if (!std::isfinite(value) && !w_.outOfRange_) {
                w_.outOfRange_.emplace(value, w_.head_.columns[column].name + " of row " +
                                                  std::to_string(index + 1) +
                                                  (id.empty() ? "" : " (" + std::string(id) + ")"));
            }
        };
        if (text) {
            Widen(Col::Level, w_.Text(w_.MakeText(w_.levelTexts_,
                                                  static_cast<std::size_t>(std::max(node.level, 0)),
                                                  static_cast<double>(node.level))));
            Widen(Col::Kind, KindText(node));
            // The ID is indented by two characters per level: a four-character ID at level 3 needs
            // 4 + 6 = 10.
            Widen(Col::Id, id, static_cast<std::size_t>(std::max(node.level, 0)) * 2);
            Widen(Col::NoteColumn, node.note);
        }
        if (node.operation != nullptr) {
            const Operation &op = *node.operation;
            if (text) {
                Widen(Col::Description, op.description);
                Widen(Col::Setup, op.setup);
                Widen(Col::Cycle, op.step);
                Widen(Col::Resources, op.resourceList);
            }
            // Operation rows carry no numbers besides the level, and their notes need no
            // remembering, because the walk gives the limit's note to part rows only.
            return;
        }
        // The first walk reads all the second one shows.
        const std::string_view description = cache.DescriptionOf(node.part);
        const double onHand = cache.OnHandOf(node.part);
        if (node.line != nullptr && node.line->quantity.value) {
            check(*node.line->quantity.value, Col::Quantity);
        }
        check(node.extended, Col::Extended);
        check(onHand, Col::OnHand);
        if (text) {
            Widen(Col::Description, description);
            if (node.line != nullptr && node.line->quantity.value) {
                Widen(Col::Quantity, w_.Text(w_.MakeText(w_.quantityTexts_, node.line->serial,
                                                         *node.line->quantity.value)));
            }
            const std::string extended = CellText(node.extended);
            // Stored as one length byte followed by the text, so "20" takes three bytes. Extended
            // quantities differ from row to row, so they are kept in row order, not in slots;
            // Writing reads them back in that order. The length must fit in one byte.
            w_.extended_ += static_cast<char>(extended.size());
            w_.extended_ += extended;
            Widen(Col::Extended, extended);
            Widen(Col::OnHand, w_.Text(w_.MakeText(w_.onHandTexts_, node.part, onHand)));
        }
        if (!node.note.empty()) {
            ownNotes_.emplace_back(index, Width(node.note));
        }
    }

    void Note(std::size_t index, const std::string &note) override
    {
        // Only the load limit notes a row given before, once: the walk stops there.
        std::size_t own = 0;
        for (auto at = ownNotes_.rbegin(); at != ownNotes_.rend(); ++at) {
            if (at->first == index) {
                own = at->second;
                break;
            }
        }
        // Room for both notes and the "; " between them: an own note of 14 and a limit note of 40
        // need 56.
        const std::size_t width = Width(note) + (own > 0 ? own + 2 : 0);
        w_.widths_[Col::NoteColumn] = std::max(w_.widths_[Col::NoteColumn], width);
        // The row has already gone by in this walk, so the note is kept with its index for Writing
        // to join on.
        w_.limitNote_.emplace(index, note);
    }

private:
    void Widen(Col column, std::string_view text, std::size_t indent = 0)
    {
        w_.widths_[column] = std::max(w_.widths_[column], Width(text) + indent);
    }

    ExplosionWriter &w_;
    /// The rows with notes of their own and their widths, for a note added to one later.
    std::vector<std::pair<std::size_t, std::size_t>> ownNotes_;
};

/// The second walk: each row's cells as texts, given to the format's writer.
class ExplosionWriter::Writing : public ExplosionWalk::Visitor
{
public:
    Writing(ExplosionWriter &writer, const RowVisitor &visit) : w_(writer), visit_(visit) {}

    // The cells are views into the cache, the shared texts and this object's buffers. The buffers
    // are overwritten by the next row, so visit_ must be done with the cells when it returns.
    void Row(const ExplosionWalk::Node &node) override
    {
        const std::size_t index = row_++;
        PlanCache &cache = w_.cache_;
        std::array<HeldCell, Col::ColumnCount> cells;
        constexpr auto text = HeldCell::Kind::Text;
        constexpr auto number = HeldCell::Kind::Number;
        // Every number's text made first: making one may move the texts the others view.
        TextAt quantity;
        TextAt onHand;
        std::string_view extended;
        const TextAt level =
            w_.MakeText(w_.levelTexts_, static_cast<std::size_t>(std::max(node.level, 0)),
                        static_cast<double>(node.level));
        if (node.operation == nullptr) {
            if (node.line != nullptr && node.line->quantity.value) {
                quantity =
                    w_.MakeText(w_.quantityTexts_, node.line->serial, *node.line->quantity.value);
            }
            onHand = w_.MakeText(w_.onHandTexts_, node.part, cache.OnHandOf(node.part));
            if (w_.form_ == Form::Text) {
                // Read through unsigned char, since a plain char may be signed and turn a length
                // above 127 negative. The position then moves past the length byte and the text,
                // to the next part row's entry; operation rows have none and must not move it.
                const auto size = static_cast<unsigned char>(w_.extended_[extendedAt_]);
                extended = std::string_view(w_.extended_).substr(extendedAt_ + 1, size);
                extendedAt_ += 1 + size;
            } else {
                // Survey stores these texts for the text form only, so here they are made afresh
                // for each row.
                extendedText_ = CellText(node.extended);
                extended = extendedText_;
            }
        }
        cells[Col::Level] = {number, w_.Text(level)};
        cells[Col::Kind] = {text, KindText(node)};
        if (node.operation != nullptr) {
            const Operation &op = *node.operation;
            cells[Col::Id] = {text, op.id};
            cells[Col::Description] = {text, op.description};
            cells[Col::Setup] = {text, op.setup};
            cells[Col::Cycle] = {text, op.step};
            cells[Col::Resources] = {text, op.resourceList};
        } else {
            cells[Col::Id] = {text, cache.Name(node.part)};
            cells[Col::Description] = {text, cache.DescriptionOf(node.part)};
            if (node.line != nullptr && node.line->quantity.value) {
                cells[Col::Quantity] = {number, w_.Text(quantity)};
            }
            cells[Col::Extended] = {number, extended};
            cells[Col::OnHand] = {number, w_.Text(onHand)};
        }
        if (w_.limitNote_ && w_.limitNote_->first == index) {
            noteText_ = WithNote(node.note, w_.limitNote_->second);
            cells[Col::NoteColumn] = {text, noteText_};
        } else {
            cells[Col::NoteColumn] = {text, node.note};
        }
        visit_(node.level, cells);
    }

    // Nothing to do: the limit's note is known from the first walk and was joined in Row.
    void Note(std::size_t, const std::string &) override {}

private:
    ExplosionWriter &w_;
    const RowVisitor &visit_;
    std::size_t row_ = 0;
    std::size_t extendedAt_ = 0;
    std::string extendedText_;
    std::string noteText_;
};

// walk_ keeps references to cache_ and options_, so both must be built before it and live as long
// as it does.
ExplosionWriter::ExplosionWriter(const std::shared_ptr<ado::Connection> &connection,
                                 const std::string &part, const ReportOptions &options, Form form)
    : options_(options), form_(form), cache_(connection), walk_(cache_, part, options_)
{
    // The read is opened before the walk starts and checked after it, so that all the data Write
    // shows comes from one consistent read.
    read_.emplace(connection);
    ExplosionHeading(head_, part, options_);
    widths_.assign(Col::ColumnCount, 0);
    Survey survey(*this);
    walk_.Run(survey, true);
    // A copy, because the walk in Write clears and refills the walk's own list.
    head_.notes = walk_.Notes();
    read_->Check();
}

void ExplosionWriter::CheckNumbers() const
{
    // Units come first because the top row's extended quantity is the units themselves; otherwise
    // a bad number of units would be reported as a fault of row 1.
    CheckNumber(head_.units, "The number of units");
    if (outOfRange_) {
        CheckNumber(outOfRange_->first, outOfRange_->second);
    }
}

void ExplosionWriter::Write(std::ostream &out, const CsvOptions &csv)
{
    // Done before anything goes to `out`, so a refused number does not leave half a report behind.
    CheckNumbers();
    const RowSource rows = [this](const RowVisitor &visit) {
        // A new Writing for each pass starts again at row 0 and at the first stored quantity. The
        // walk runs without progress, which the first one has already reported.
        Writing walked(*this, visit);
        walk_.Run(walked, false);
    };
    // The form was fixed in the constructor because widths_ and the stored quantities are filled
    // for text alone.
    switch (form_) {
        case Form::Text:
            WriteTextRows(head_, widths_, rows, out);
            break;
        case Form::Csv:
            WriteCsvRows(head_, rows, out, csv);
            break;
        case Form::Json:
            WriteJsonRows(head_, rows, out);
            break;
    }
}

}  // namespace reports
