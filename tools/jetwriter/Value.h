#pragma once

#include <cstdint>
#include <string_view>

namespace jet::detail {

/// One cell as it comes from the source. A text view stays valid only until the source's next
/// row.
struct Value
{
    enum class Kind { Null, Integer, Real, Text, Blob };

    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0.0;
    std::string_view bytes;  // Text (UTF-8) and Blob

    static Value null() { return {}; }
    static Value fromInteger(std::int64_t v)
    {
        Value r;
        r.kind = Kind::Integer;
        r.integer = v;
        return r;
    }
    static Value fromReal(double v)
    {
        Value r;
        r.kind = Kind::Real;
        r.real = v;
        return r;
    }
    static Value fromText(std::string_view v)
    {
        Value r;
        r.kind = Kind::Text;
        r.bytes = v;
        return r;
    }
};

}  // namespace jet::detail
