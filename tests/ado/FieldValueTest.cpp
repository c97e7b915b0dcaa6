/*
 * Checks how a FieldValue converts to text, double and 16-bit integer, and when two values are
 * equal. A table of cases feeds one parameterized test, which compares all three conversions of
 * each value with the expected ones. Separate tests cover equality across kinds and conversion
 * under a locale with a decimal comma.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "ado/FieldValue.h"

namespace {

using ado::FieldValue;

struct ConversionCase
{
    const char *name;
    FieldValue value;
    // In these three fields, nullopt means that the value has no such form, which differs from ""
    // or 0.
    std::optional<std::string> text;
    std::optional<double> number;
    std::optional<std::int16_t> int16;
};

class FieldValueConversion : public testing::TestWithParam<ConversionCase>
{
};

TEST_P(FieldValueConversion, GivesTheDocumentedForms)
{
    const ConversionCase &c = GetParam();
    EXPECT_EQ(c.value.ToText(), c.text);
    EXPECT_EQ(c.value.ToDouble(), c.number);
    EXPECT_EQ(c.value.ToInt16(), c.int16);
}

// Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. So 32767.4 still fits an int16,
// while 32767.5 would become 32768 and gives nullopt. 9007199254740993 is 2^53 + 1, which no
// double can hold, so it becomes 9007199254740992 while its text stays exact. Empty converts to 0,
// but empty text is no number.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldValueConversion,
    testing::Values(
        ConversionCase{"Empty", FieldValue(), "", 0.0, 0},
        ConversionCase{"Null", FieldValue::Null(), std::nullopt, std::nullopt, std::nullopt},
        ConversionCase{"Int16", FieldValue::FromInt16(-7), "-7", -7.0, -7},
        ConversionCase{"Int32Large", FieldValue::FromInt32(100000), "100000", 100000.0,
                       std::nullopt},
        ConversionCase{"Int64Small", FieldValue::FromInt64(42), "42", 42.0, 42},
        ConversionCase{"Int64BeyondDoubles", FieldValue::FromInt64(9007199254740993),
                       "9007199254740993", 9007199254740992.0, std::nullopt},
        ConversionCase{"Int64Min", FieldValue::FromInt64(std::numeric_limits<std::int64_t>::min()),
                       "-9223372036854775808", -9223372036854775808.0, std::nullopt},
        ConversionCase{"DoubleFraction", FieldValue::FromDouble(2.5), "2.5", 2.5, 2},
        ConversionCase{"DoubleHalfUpToEven", FieldValue::FromDouble(3.5), "3.5", 3.5, 4},
        ConversionCase{"DoubleNoTrailingZeros", FieldValue::FromDouble(10.0), "10", 10.0, 10},
        ConversionCase{"Double15Digits", FieldValue::FromDouble(0.1 + 0.2), "0.3", 0.1 + 0.2, 0},
        ConversionCase{"DoubleAtInt16Edge", FieldValue::FromDouble(32767.4), "32767.4", 32767.4,
                       32767},
        ConversionCase{"DoubleBeyondInt16", FieldValue::FromDouble(32767.5), "32767.5", 32767.5,
                       std::nullopt},
        ConversionCase{"TextNumberWithBlanks", FieldValue::FromText("  12.5 "), "  12.5 ", 12.5,
                       12},
        ConversionCase{"TextNotANumber", FieldValue::FromText("12a"), "12a", std::nullopt,
                       std::nullopt},
        ConversionCase{"TextEmpty", FieldValue::FromText(""), "", std::nullopt, std::nullopt},
        ConversionCase{"TextInfinityIsNoNumber", FieldValue::FromText("inf"), "inf", std::nullopt,
                       std::nullopt},
        ConversionCase{"TextCommaDecimal", FieldValue::FromText("1,5"), "1,5", std::nullopt,
                       std::nullopt}),
    [](const testing::TestParamInfo<ConversionCase> &p) { return p.param.name; });

TEST(FieldValue, NullEmptyAndEmptyTextAreThreeDifferentValues)
{
    EXPECT_NE(FieldValue::Null(), FieldValue());
    EXPECT_NE(FieldValue::Null(), FieldValue::FromText(""));
    EXPECT_NE(FieldValue(), FieldValue::FromText(""));
    // Same number, different column kinds: kept apart.
    EXPECT_NE(FieldValue::FromInt16(1), FieldValue::FromInt32(1));
    EXPECT_NE(FieldValue::FromInt32(1), FieldValue::FromInt64(1));
    EXPECT_TRUE(FieldValue::FromInt64(1).IsNumber());
}

TEST(FieldValue, TextFormIgnoresTheUsersLocale)
{
    // The GUI runs under the user's locale; a decimal comma there must not leak into values.
    const char *old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that the first one returned.
    const std::string saved = old ? old : "C";
    // A failed setlocale leaves the locale unchanged, so the skip has nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE")) {
        GTEST_SKIP() << "no German locale installed to test with";
    }
    // Non-fatal checks, so that the locale is restored below even when one fails.
    EXPECT_EQ(FieldValue::FromDouble(1.5).ToText(), "1.5");
    EXPECT_EQ(FieldValue::FromText("1.5").ToDouble(), 1.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
