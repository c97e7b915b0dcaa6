/*
 * Decodes a binary record stream that arrives in pieces of any size and passes each complete row
 * or table to a sink. Feed appends the piece to a buffer and parses the whole records it holds; a
 * record cut off stays there and is parsed again from its start once more bytes come. The state
 * goes from Magic through Records to Done, or to Failed, which is final and keeps the first error.
 * Finish must follow the last Feed, since a truncated stream is no error until then.
 */
#include "RowStreamParser.h"

#include <cstring>

namespace ado {

namespace {

/// Bounds-checked little-endian reads over one window of the buffer.
class Cursor
{
public:
    Cursor(const unsigned char *p, std::size_t n) : m_p(p), m_n(n) {}

    // The reads below check nothing themselves: each must follow a Has, or an equal length test,
    // for its size. m_at then never exceeds m_n, so the subtraction cannot wrap, while m_at + k
    // could for a huge k.
    bool Has(std::size_t k) const { return m_n - m_at >= k; }
    std::size_t At() const { return m_at; }
    std::uint8_t U8() { return m_p[m_at++]; }
    std::uint16_t U16()
    {
        const std::uint16_t v = static_cast<std::uint16_t>(m_p[m_at] | (m_p[m_at + 1] << 8));
        m_at += 2;
        return v;
    }
    std::uint32_t U32()
    {
        std::uint32_t v = 0;
        // Starts with the highest byte: 01 02 00 00 gives 0x0201 = 513.
        for (int i = 3; i >= 0; --i) {
            v = (v << 8) | m_p[m_at + static_cast<std::size_t>(i)];
        }
        m_at += 4;
        return v;
    }
    std::uint64_t U64()
    {
        std::uint64_t v = 0;
        for (int i = 7; i >= 0; --i) {
            v = (v << 8) | m_p[m_at + static_cast<std::size_t>(i)];
        }
        m_at += 8;
        return v;
    }
    double F64()
    {
        const std::uint64_t bits = U64();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    // The view points into the bytes the cursor was given and lasts only as long as they stay in
    // place.
    std::string_view Bytes(std::size_t k)
    {
        const std::string_view v(reinterpret_cast<const char *>(m_p + m_at), k);
        m_at += k;
        return v;
    }

private:
    const unsigned char *m_p;
    std::size_t m_n;
    std::size_t m_at = 0;
};

}  // namespace

RowStreamParser::RowStreamParser(Mode mode, Limits limits, Sink &sink)
    : m_mode(mode), m_limits(limits), m_sink(sink)
{
    // A constructor cannot return the failure; the parser starts out Failed and the first Feed
    // returns false.
    if (m_limits.columns < 0 || m_limits.columns > stream::MaxColumns) {
        Fail("the expected column count " + std::to_string(m_limits.columns) + " is out of range");
    }
    m_row.resize(static_cast<std::size_t>(m_limits.columns > 0 ? m_limits.columns : 0));
}

// Releases the buffer, so pointers and views that the parsing methods hold into it are dead
// afterwards and they must return at once. The constant false lets Feed pass the result straight
// on.
bool RowStreamParser::Fail(std::string text)
{
    if (m_state != State::Failed) {
        m_state = State::Failed;
        m_error = std::move(text);
    }
    m_buf.clear();
    m_buf.shrink_to_fit();
    m_pos = 0;
    return false;
}

bool RowStreamParser::Feed(const char *data, std::size_t size)
{
    if (m_state == State::Failed) {
        return false;
    }
    if (size == 0) {
        return true;
    }
    m_total += size;
    if (m_total > m_limits.maxTotalBytes) {
        return Fail("the stream is longer than " + std::to_string(m_limits.maxTotalBytes) +
                    " bytes");
    }
    if (m_state == State::Done) {
        return Fail("bytes follow the end record");
    }
    // Compact before appending so that the buffer holds at most one partial record plus input.
    if (m_pos > 0 && m_pos * 2 >= m_buf.size()) {
        // Runs only when the parsed part is at least as long as the rest, so the erase never moves
        // more bytes than were already parsed: with 600 of 1000 done, 400 move; with 100 done,
        // nothing does.
        m_buf.erase(m_buf.begin(), m_buf.begin() + static_cast<std::ptrdiff_t>(m_pos));
        m_pos = 0;
    }
    m_buf.insert(m_buf.end(), data, data + size);

    while (m_state != State::Failed && m_pos < m_buf.size()) {
        const auto *p = reinterpret_cast<const unsigned char *>(m_buf.data()) + m_pos;
        const std::size_t n = m_buf.size() - m_pos;
        if (m_state == State::Magic) {
            // A wrong beginning is refused on the bytes at hand, without waiting for the rest of
            // the signature.
            if (n < sizeof stream::Magic) {
                if (std::memcmp(p, stream::Magic, n) != 0) {
                    return Fail("the stream does not start with the reader's signature");
                }
                return true;
            }
            if (std::memcmp(p, stream::Magic, sizeof stream::Magic) != 0) {
                return Fail("the stream does not start with the reader's signature");
            }
            m_pos += sizeof stream::Magic;
            m_state = State::Records;
            m_signatureSeen = true;
            continue;
        }
        // Here the end record came earlier in this same piece; the check before the loop catches
        // bytes in a later one.
        if (m_state == State::Done) {
            return Fail("bytes follow the end record");
        }
        std::size_t used = 0;
        const Step step = ParseRecord(p, n, used);
        if (step == Step::NeedMore) {
            return true;
        }
        if (step == Step::Bad) {
            return false;
        }
        m_pos += used;
    }
    if (m_pos == m_buf.size()) {
        m_buf.clear();
        m_pos = 0;
    }
    return m_state != State::Failed;
}

RowStreamParser::Step RowStreamParser::ParseRecord(const unsigned char *p, std::size_t n,
                                                   std::size_t &used)
{
    const std::uint8_t tag = p[0];
    if (tag == stream::EndRecord) {
        if (n < 5) {
            return Step::NeedMore;
        }
        Cursor c(p + 1, n - 1);
        const std::uint32_t count = c.U32();
        // The count reveals records lost on the way, which would otherwise look like a shorter but
        // complete stream.
        if (count != m_records) {
            Fail("the end record counts " + std::to_string(count) + " records, but " +
                 std::to_string(m_records) + " arrived");
            return Step::Bad;
        }
        used = 5;
        m_state = State::Done;
        return Step::Parsed;
    }
    // Tested after the end record, so a stream of exactly maxRecords records can still end.
    if (m_records >= m_limits.maxRecords) {
        Fail("the stream holds more than " + std::to_string(m_limits.maxRecords) + " records");
        return Step::Bad;
    }
    if (m_mode == Mode::Rows && tag == stream::RowRecord) {
        return ParseRow(p + 1, n - 1, used);
    }
    if (m_mode == Mode::Catalog && tag == stream::TableRecord) {
        return ParseTable(p + 1, n - 1, used);
    }
    Fail("unexpected record type " + std::to_string(tag));
    return Step::Bad;
}

RowStreamParser::Step RowStreamParser::ParseRow(const unsigned char *p, std::size_t n,
                                                std::size_t &used)
{
    Cursor c(p, n);
    for (std::size_t i = 0; i < m_row.size(); ++i) {
        if (!c.Has(1)) {
            return Step::NeedMore;
        }
        // m_row is reused for each row, and only the field that belongs to the tag is written; the
        // others may keep values of earlier rows, so a sink must go by the tag.
        StreamValue &v = m_row[i];
        v.tag = static_cast<stream::ValueTag>(c.U8());
        switch (v.tag) {
            case stream::ValueTag::Null:
                break;
            case stream::ValueTag::Int16:
                if (!c.Has(2)) {
                    return Step::NeedMore;
                }
                // The cast restores the sign: bytes FE FF read as 65534 and become -2.
                v.integer = static_cast<std::int16_t>(c.U16());
                break;
            case stream::ValueTag::Int32:
                if (!c.Has(4)) {
                    return Step::NeedMore;
                }
                v.integer = static_cast<std::int32_t>(c.U32());
                break;
            case stream::ValueTag::Double:
                if (!c.Has(8)) {
                    return Step::NeedMore;
                }
                v.real = c.F64();
                break;
            case stream::ValueTag::Int64:
                if (!c.Has(8)) {
                    return Step::NeedMore;
                }
                v.integer = static_cast<std::int64_t>(c.U64());
                break;
            case stream::ValueTag::Text: {
                if (!c.Has(4)) {
                    return Step::NeedMore;
                }
                const std::uint32_t len = c.U32();
                // Tested before waiting for the bytes; otherwise a length near 4 GiB would let the
                // buffer grow up to the limit of the whole stream.
                if (len > m_limits.maxTextBytes) {
                    Fail("a text of " + std::to_string(len) + " bytes exceeds the limit of " +
                         std::to_string(m_limits.maxTextBytes));
                    return Step::Bad;
                }
                if (!c.Has(len)) {
                    return Step::NeedMore;
                }
                v.text = c.Bytes(len);
                break;
            }
            default:
                Fail("unknown value type " + std::to_string(static_cast<int>(v.tag)) + " in row " +
                     std::to_string(m_records + 1));
                return Step::Bad;
        }
    }
    // The 1 is the tag that ParseRecord took off. An Int16 and the text "abc" take 1 + (1 + 2) +
    // (1 + 4 + 3) = 12 bytes.
    used = 1 + c.At();
    ++m_records;
    m_sink.OnRow(std::span<const StreamValue>(m_row.data(), m_row.size()));
    return Step::Parsed;
}

RowStreamParser::Step RowStreamParser::ParseTable(const unsigned char *p, std::size_t n,
                                                  std::size_t &used)
{
    Cursor c(p, n);
    // Built locally and handed over only when complete; on NeedMore it is dropped and nothing is
    // counted.
    CatalogTable table;
    const auto readName = [&](std::string &out) -> Step {
        if (!c.Has(2)) {
            return Step::NeedMore;
        }
        const std::uint16_t len = c.U16();
        if (len > stream::MaxNameBytes) {
            Fail("a name of " + std::to_string(len) + " bytes is too long");
            return Step::Bad;
        }
        if (!c.Has(len)) {
            return Step::NeedMore;
        }
        out.assign(c.Bytes(len));
        return Step::Parsed;
    };
    if (const Step s = readName(table.name); s != Step::Parsed) {
        return s;
    }
    if (!c.Has(6)) {
        return Step::NeedMore;
    }
    table.rowCount = c.U32();
    const std::uint16_t columns = c.U16();
    // Bounds the resize below, which happens before a single column has arrived.
    if (columns > stream::MaxColumns) {
        Fail("table " + table.name + " has " + std::to_string(columns) + " columns");
        return Step::Bad;
    }
    table.columns.resize(columns);
    for (CatalogColumn &col : table.columns) {
        if (const Step s = readName(col.name); s != Step::Parsed) {
            return s;
        }
        if (!c.Has(1)) {
            return Step::NeedMore;
        }
        col.jetType = c.U8();
    }
    // The position in the stream, counted from 0, hence set before m_records goes up.
    table.catalogIndex = static_cast<int>(m_records);
    // A table T with one column A takes 1 for the tag, 3 for its name, 6 for the counts, 3 for the
    // column's name and 1 for its type: 14 bytes.
    used = 1 + c.At();
    ++m_records;
    m_sink.OnTable(std::move(table));
    return Step::Parsed;
}

bool RowStreamParser::Finish()
{
    if (m_state == State::Done) {
        return true;
    }
    // An earlier error is kept. A stream of just the signature counts as ended too early, not as
    // empty.
    if (m_state != State::Failed) {
        Fail(m_state == State::Magic && m_total == 0 ? "the stream is empty"
                                                     : "the stream ends before its end record");
    }
    return false;
}

}  // namespace ado
