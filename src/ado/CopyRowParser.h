#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "RowStreamParser.h"

namespace ado {

/// Turns one row of PostgreSQL's COPY text format (fields split by tabs, "\N" for Null,
/// backslash escapes, a final newline) into values of the mirror's kinds.
///
/// Pure: no I/O, safe on any bytes. Each column has a kind chosen from its server type;
/// a field that does not fit its kind (a number out of range, not a number) fails the row.
class CopyRowParser
{
public:
    enum class Kind {
        Int16,   // smallint; also boolean, as 0 / -1 the way Jet keeps it
        Int32,   // integer
        Int64,   // bigint, as Jet's Large Number
        Double,  // double precision, real, numeric
        Text,    // text, varchar, char, timestamps
        Bool,    // boolean
        Ignored  // any other type: read as Null
    };

    explicit CopyRowParser(std::vector<Kind> kinds);

    /// Parses `row` (one COPY data message). Returns false with ErrorText() set when the row
    /// has another number of fields or a field does not fit its column. The values' texts
    /// point into the parser and stay valid until the next call.
    bool Parse(const char *row, std::size_t size);

    std::span<const StreamValue> Values() const { return m_values; }
    const std::string &ErrorText() const { return m_error; }

private:
    bool Field(std::size_t column, const char *p, std::size_t n, std::size_t &textStart);

    std::vector<Kind> m_kinds;
    std::vector<StreamValue> m_values;
    std::vector<std::size_t> m_textStarts;
    std::vector<std::size_t> m_textEnds;
    std::string m_text;  // unescaped texts of the current row, back to back
    std::string m_error;
};

}  // namespace ado
