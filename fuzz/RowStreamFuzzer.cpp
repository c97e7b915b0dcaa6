// libFuzzer target for RowStreamParser: the bytes that the reader helper writes, which come from
// whatever a damaged Jet file made libmdb produce.
//
// The first input byte picks the mode, the column count and how the rest is cut into pieces, so
// that records split at every possible place are exercised. Checked beyond the sanitizers: the
// parser never reports a row of the wrong width, never a text above its limit, stays failed
// once failed, and a complete stream is never also a failed one.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "ado/RowStreamParser.h"

namespace {

class CheckingSink : public ado::RowStreamParser::Sink
{
public:
    CheckingSink(int columns, std::uint32_t maxText) : m_columns(columns), m_maxText(maxText) {}

    void OnTable(ado::CatalogTable &&table) override
    {
        if (table.columns.size() > std::size_t(ado::stream::MaxColumns))
            std::abort();
        for (const ado::CatalogColumn &column : table.columns)
            m_checksum += column.name.size() + column.jetType;
    }

    void OnRow(std::span<const ado::StreamValue> row) override
    {
        if (row.size() != std::size_t(m_columns))
            std::abort();
        for (const ado::StreamValue &value : row) {
            if (value.tag == ado::stream::ValueTag::Text) {
                if (value.text.size() > m_maxText)
                    std::abort();
                // Touch every byte: the view must point into live memory.
                for (char c : value.text)
                    m_checksum += static_cast<unsigned char>(c);
            }
        }
    }

    std::size_t m_checksum = 0;

private:
    int m_columns;
    std::uint32_t m_maxText;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t control = data[0];
    const auto mode =
        (control & 1) ? ado::RowStreamParser::Mode::Rows : ado::RowStreamParser::Mode::Catalog;
    ado::RowStreamParser::Limits limits;
    limits.columns = (control >> 1) & 7;  // 0..7 values per row
    limits.maxTotalBytes = 1u << 16;
    limits.maxRecords = 1u << 10;
    limits.maxTextBytes = 1u << 12;
    const std::size_t piece = std::size_t(1) << ((control >> 4) & 7);  // 1..128 bytes

    CheckingSink sink(limits.columns, limits.maxTextBytes);
    ado::RowStreamParser parser(mode, limits, sink);
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    std::size_t rest = size - 1;
    bool failed = false;
    while (rest > 0) {
        const std::size_t n = rest < piece ? rest : piece;
        const bool ok = parser.Feed(bytes, n);
        if (failed && ok)
            std::abort();  // a failure is final
        failed = !ok;
        bytes += n;
        rest -= n;
    }
    const bool complete = parser.Finish();
    if (complete && parser.Failed())
        std::abort();
    if (!complete && parser.ErrorText().empty())
        std::abort();  // an incomplete stream always says why
    return 0;
}
