#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace ado {

/// The tagged value a query result yields for one column: Empty, Null, a number that keeps
/// its column's kind (16-bit integer, 32-bit integer, double, 64-bit integer) or a UTF-8 text.
///
/// Null (a database null) and the empty text are different values everywhere. Int64 (a Large
/// Number column) came last, so the older kinds keep their values.
class FieldValue
{
public:
    enum class Kind { Empty, Null, Int16, Int32, Double, Text, Int64 };

    /// An Empty value (no value was ever assigned).
    FieldValue() = default;

    static FieldValue Null();
    static FieldValue FromInt16(std::int16_t v);
    static FieldValue FromInt32(std::int32_t v);
    static FieldValue FromDouble(double v);
    static FieldValue FromText(std::string utf8);
    static FieldValue FromInt64(std::int64_t v);

    Kind kind() const;
    bool IsEmpty() const { return kind() == Kind::Empty; }
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsNumber() const;
    bool IsText() const { return kind() == Kind::Text; }

    /// The stored number or text; calling one for another kind is a programming error
    /// (std::bad_variant_access).
    std::int16_t Int16() const;
    std::int32_t Int32() const;
    double Double() const;
    const std::string &Text() const;
    std::int64_t Int64() const;

    /// Text form: a text as it is, a number in general format with '.' as decimal separator
    /// (at most 15 significant digits, no trailing zeros), Empty as the empty text.
    /// Null has no text form: std::nullopt.
    std::optional<std::string> ToText() const;

    /// Number form: a number as it is (an Int64 as the nearest double); a text that holds a number
    /// (C locale, surrounding blanks allowed); Empty as 0. Null or any other text: std::nullopt.
    std::optional<double> ToDouble() const;

    /// 16-bit form: the number form rounded to the nearest integer (an exact half to the even
    /// neighbour); std::nullopt when there is no number form or it lies outside -32768..32767.
    std::optional<std::int16_t> ToInt16() const;

    bool operator==(const FieldValue &other) const = default;

private:
    struct EmptyTag
    {
        bool operator==(const EmptyTag &) const = default;
    };
    struct NullTag
    {
        bool operator==(const NullTag &) const = default;
    };
    using Storage = std::variant<EmptyTag, NullTag, std::int16_t, std::int32_t, double, std::string,
                                 std::int64_t>;
    explicit FieldValue(Storage s) : m_value(std::move(s)) {}

    Storage m_value;
};

}  // namespace ado
