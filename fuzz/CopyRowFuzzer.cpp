// libFuzzer target for CopyRowParser, the parser of the rows a PostgreSQL server sends.
//
// The first byte chooses the number of columns (1 to 16), the next ones their kinds; the rest
// is the row. Beyond the sanitizers it checks the contract: a parsed row has one value per
// column of the column's kind (or Null), a failure says why.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ado/CopyRowParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    const std::size_t columns = data[0] % 16 + 1;
    if (size < 1 + columns) {
        return 0;
    }
    std::vector<ado::CopyRowParser::Kind> kinds;
    for (std::size_t i = 0; i < columns; ++i) {
        kinds.push_back(static_cast<ado::CopyRowParser::Kind>(data[1 + i] % 7));
    }
    ado::CopyRowParser parser(kinds);
    const char *row = reinterpret_cast<const char *>(data + 1 + columns);
    const std::size_t n = size - 1 - columns;
    for (int twice = 0; twice < 2; ++twice) {
        if (!parser.Parse(row, n)) {
            if (parser.ErrorText().empty())
                std::abort();
            continue;
        }
        if (parser.Values().size() != columns)
            std::abort();
        for (std::size_t i = 0; i < columns; ++i) {
            const ado::StreamValue &v = parser.Values()[i];
            using K = ado::CopyRowParser::Kind;
            using T = ado::stream::ValueTag;
            const bool fits =
                v.tag == T::Null || (kinds[i] == K::Text && v.tag == T::Text) ||
                ((kinds[i] == K::Int16 || kinds[i] == K::Bool) && v.tag == T::Int16) ||
                (kinds[i] == K::Int32 && v.tag == T::Int32) ||
                (kinds[i] == K::Int64 && v.tag == T::Int64) ||
                (kinds[i] == K::Double && v.tag == T::Double);
            if (!fits || (v.tag == T::Text && v.text.size() > n))
                std::abort();
        }
    }
    return 0;
}
