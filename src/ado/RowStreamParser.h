#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "CatalogTable.h"
#include "StreamFormat.h"

namespace ado {

/// One value of a row record; `text` points into the parser's buffer and is valid only during
/// the Sink call that receives it.
struct StreamValue
{
    stream::ValueTag tag = stream::ValueTag::Null;
    std::int64_t integer = 0;  // Int16, Int32 and Int64
    double real = 0;
    std::string_view text;
};

/// Incremental parser of the reader helper's output (see StreamFormat.h).
///
/// Pure: no I/O. Feed() takes the bytes as they arrive, in pieces of any size; complete records
/// go to the Sink at once. Every length and count is checked against the Limits, so that
/// malformed or endless input ends in a failure, never in unbounded memory or work: the stream
/// may hold at most maxTotalBytes and maxRecords records; a text at most maxTextBytes; a row
/// exactly `columns` values; a catalog table at most stream::MaxColumns columns.
/// After a failure, Feed() ignores its input and ErrorText() says what was wrong.
class RowStreamParser
{
public:
    enum class Mode { Catalog, Rows };

    struct Limits
    {
        std::uint64_t maxTotalBytes = 1u << 30;
        std::uint64_t maxRecords = 1u << 24;
        std::uint32_t maxTextBytes = stream::MaxTextBytes;
        int columns = 0;  // Rows mode: values per row
    };

    class Sink
    {
    public:
        virtual ~Sink() = default;
        virtual void OnTable(CatalogTable &&) {}
        virtual void OnRow(std::span<const StreamValue>) {}
    };

    RowStreamParser(Mode mode, Limits limits, Sink &sink);

    /// Takes the next bytes. Returns false once the stream is known to be malformed (now or
    /// before). Exceptions of the Sink pass through.
    bool Feed(const char *data, std::size_t size);

    /// True when the whole stream, end record included, has arrived and was well formed.
    bool Complete() const { return m_state == State::Done; }
    bool Failed() const { return m_state == State::Failed; }

    /// Call after the last byte: fails an incomplete stream. Returns Complete().
    bool Finish();

    const std::string &ErrorText() const { return m_error; }
    std::uint64_t RecordCount() const { return m_records; }
    /// Bytes taken so far.
    std::uint64_t ByteCount() const { return m_total; }
    /// Whether the stream began with the reader's signature: if not, it is no reader's output.
    bool SignatureSeen() const { return m_signatureSeen; }

private:
    enum class State { Magic, Records, Done, Failed };
    enum class Step { Parsed, NeedMore, Bad };

    Step ParseRecord(const unsigned char *p, std::size_t n, std::size_t &used);
    Step ParseRow(const unsigned char *p, std::size_t n, std::size_t &used);
    Step ParseTable(const unsigned char *p, std::size_t n, std::size_t &used);
    bool Fail(std::string text);

    Mode m_mode;
    Limits m_limits;
    Sink &m_sink;
    State m_state = State::Magic;
    std::vector<char> m_buf;
    std::size_t m_pos = 0;
    std::uint64_t m_total = 0;
    std::uint64_t m_records = 0;
    bool m_signatureSeen = false;
    std::vector<StreamValue> m_row;
    std::string m_error;
};

}  // namespace ado
