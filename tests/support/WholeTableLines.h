#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ado/Connection.h"
#include "ado/FieldValue.h"

/// A value's kind and contents as one text, a double by its bits (so that a negative zero is
/// not a zero and a NaN equals itself), for comparing values exactly.
inline std::string DescribeValue(const ado::FieldValue &v)
{
    std::string text = std::to_string(static_cast<int>(v.kind())) + ":";
    if (v.kind() == ado::FieldValue::Kind::Double) {
        std::uint64_t bits = 0;
        const double d = v.Double();
        std::memcpy(&bits, &d, sizeof bits);
        return text + std::to_string(bits);
    }
    return text + v.ToText().value_or("<null>");
}

/// What ReadWholeTable gave: the declared types ("types|JET_TEXT|..."), then one line per row,
/// its values as DescribeValue gives them, joined by "|". `read` gets what the call returned.
inline std::vector<std::string> WholeTableLines(ado::Connection &connection,
                                                const std::string &table,
                                                const std::vector<std::string> &columns,
                                                bool *read = nullptr)
{
    std::vector<std::string> lines;
    const bool done = connection.ReadWholeTable(
        table, columns,
        [&](const std::vector<std::string> &types) {
            std::string line = "types";
            for (const std::string &type : types)
                line += "|" + type;
            lines.push_back(line);
            return true;
        },
        [&](const std::vector<ado::FieldValue> &row) {
            std::string line;
            for (const ado::FieldValue &value : row)
                line += (line.empty() ? "" : "|") + DescribeValue(value);
            lines.push_back(line);
        });
    if (read != nullptr)
        *read = done;
    return lines;
}
