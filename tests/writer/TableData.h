#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace writertest {

/// One value as a reader gives it back: NULL, a whole number, a double (compared bit for bit)
/// or a UTF-8 text.
struct Cell
{
    enum class Kind { Null, Integer, Double, Text };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    std::uint64_t doubleBits = 0;
    std::string text;

    static Cell null() { return {}; }
    static Cell ofInteger(std::int64_t v)
    {
        Cell c;
        c.kind = Kind::Integer;
        c.integer = v;
        return c;
    }
    static Cell ofDouble(double v)
    {
        Cell c;
        c.kind = Kind::Double;
        std::memcpy(&c.doubleBits, &v, sizeof v);
        return c;
    }
    static Cell ofText(std::string v)
    {
        Cell c;
        c.kind = Kind::Text;
        c.text = std::move(v);
        return c;
    }
    bool operator==(const Cell &o) const
    {
        return kind == o.kind && integer == o.integer && doubleBits == o.doubleBits &&
               text == o.text;
    }
};

inline std::ostream &operator<<(std::ostream &os, const Cell &c)
{
    switch (c.kind) {
        case Cell::Kind::Null:
            return os << "NULL";
        case Cell::Kind::Integer:
            return os << c.integer;
        case Cell::Kind::Double: {
            double d;
            std::memcpy(&d, &c.doubleBits, sizeof d);
            return os << "double " << d << " (0x" << std::hex << c.doubleBits << std::dec << ")";
        }
        case Cell::Kind::Text:
            return os << "\"" << c.text << "\" (" << c.text.size() << " bytes)";
    }
    return os;
}

/// A column as a reader describes it: Jet type code and stored size in bytes.
struct ReadColumn
{
    std::string name;
    int type = 0;
    int size = 0;
};

struct ReadTable
{
    std::vector<ReadColumn> columns;
    std::vector<std::vector<Cell>> rows;
    long long rowCount = -1;  // as the table definition states it
};

/// User tables by name.
using ReadDatabase = std::map<std::string, ReadTable>;

}  // namespace writertest
