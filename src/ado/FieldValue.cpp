#include "FieldValue.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace ado {

FieldValue FieldValue::Null()
{
    return FieldValue(Storage(NullTag{}));
}

FieldValue FieldValue::FromInt16(std::int16_t v)
{
    return FieldValue(Storage(std::in_place_type<std::int16_t>, v));
}

FieldValue FieldValue::FromInt32(std::int32_t v)
{
    return FieldValue(Storage(std::in_place_type<std::int32_t>, v));
}

FieldValue FieldValue::FromDouble(double v)
{
    return FieldValue(Storage(std::in_place_type<double>, v));
}

FieldValue FieldValue::FromText(std::string utf8)
{
    return FieldValue(Storage(std::in_place_type<std::string>, std::move(utf8)));
}

FieldValue FieldValue::FromInt64(std::int64_t v)
{
    return FieldValue(Storage(std::in_place_type<std::int64_t>, v));
}

FieldValue::Kind FieldValue::kind() const
{
    return static_cast<Kind>(m_value.index());
}

bool FieldValue::IsNumber() const
{
    const Kind k = kind();
    return k == Kind::Int16 || k == Kind::Int32 || k == Kind::Double || k == Kind::Int64;
}

std::int16_t FieldValue::Int16() const
{
    return std::get<std::int16_t>(m_value);
}

std::int32_t FieldValue::Int32() const
{
    return std::get<std::int32_t>(m_value);
}

double FieldValue::Double() const
{
    return std::get<double>(m_value);
}

const std::string &FieldValue::Text() const
{
    return std::get<std::string>(m_value);
}

std::int64_t FieldValue::Int64() const
{
    return std::get<std::int64_t>(m_value);
}

std::optional<std::string> FieldValue::ToText() const
{
    switch (kind()) {
        case Kind::Empty:
            return std::string();
        case Kind::Null:
            return std::nullopt;
        case Kind::Int16:
            return std::to_string(Int16());
        case Kind::Int32:
            return std::to_string(Int32());
        case Kind::Int64:
            return std::to_string(Int64());
        case Kind::Double: {
            // to_chars is locale-independent, unlike printf: the GUI sets the user's locale.
            char buf[64];
            const auto res =
                std::to_chars(buf, buf + sizeof buf, Double(), std::chars_format::general, 15);
            return std::string(buf, res.ptr);
        }
        case Kind::Text:
            return Text();
    }
    return std::nullopt;
}

std::optional<double> FieldValue::ToDouble() const
{
    switch (kind()) {
        case Kind::Empty:
            return 0.0;
        case Kind::Null:
            return std::nullopt;
        case Kind::Int16:
            return Int16();
        case Kind::Int32:
            return Int32();
        case Kind::Int64:
            return static_cast<double>(Int64());
        case Kind::Double:
            return Double();
        case Kind::Text: {
            std::string_view s = Text();
            const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
            while (!s.empty() && isBlank(s.front())) {
                s.remove_prefix(1);
            }
            while (!s.empty() && isBlank(s.back())) {
                s.remove_suffix(1);
            }
            if (!s.empty() && s.front() == '+') {
                s.remove_prefix(1);
            }
            double v = 0;
            const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
            if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size() ||
                !std::isfinite(v)) {
                return std::nullopt;
            }
            return v;
        }
    }
    return std::nullopt;
}

std::optional<std::int16_t> FieldValue::ToInt16() const
{
    const std::optional<double> d = ToDouble();
    if (!d) {
        return std::nullopt;
    }
    // nearbyint follows the default rounding mode: to nearest, an exact half to even.
    const double r = std::nearbyint(*d);
    if (!(r >= -32768.0 && r <= 32767.0)) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(r);
}

}  // namespace ado
