/*
 * Checks how a connection text is split into pairs. A table of cases runs through one
 * parameterised test, which compares success, pairs and error text together, and a separate test
 * covers looking a key up.
 */
#include <gtest/gtest.h>

#include "ado/ConnectionText.h"

namespace {

using ado::ConnectionText;

struct TextCase
{
    const char *name;
    std::string text;
    bool ok;
    std::map<std::string, std::string> pairs;
};

// Adds nothing to the base; it only names the suite and its parameter type.
class ConnectionTextParse : public testing::TestWithParam<TextCase>
{
};

TEST_P(ConnectionTextParse, GivesThePairsOrAnError)
{
    const TextCase &c = GetParam();
    const ConnectionText parsed = ConnectionText::Parse(c.text);
    EXPECT_EQ(parsed.Ok(), c.ok) << parsed.ErrorText();
    // Compared for the faulty texts too, whose expected map is empty.
    EXPECT_EQ(parsed.Pairs(), c.pairs);
    // An error text is present exactly when parsing failed.
    EXPECT_EQ(parsed.Ok(), parsed.ErrorText().empty());
}

// Expected keys are in lower case whatever the text's own case. The NUL case gives explicit
// lengths, 5 for the text and 3 for the value, because a plain literal would end at the NUL and
// lose the b.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionTextParse,
    testing::Values(
        TextCase{"Plain",
                 "Provider=Microsoft.Jet.OLEDB.3.51;Data Source=/opt/v/qedo.mdb;",
                 true,
                 {{"provider", "Microsoft.Jet.OLEDB.3.51"}, {"data source", "/opt/v/qedo.mdb"}}},
        TextCase{"KeysAnyCaseBlanksIgnored",
                 "  PROVIDER = x ;  data SOURCE=  /a b/c  ",
                 true,
                 {{"provider", "x"}, {"data source", "/a b/c"}}},
        TextCase{"DoubleQuotedWithSemicolon",
                 "Data Source=\"/opt/a;b/qedo.mdb\";",
                 true,
                 {{"data source", "/opt/a;b/qedo.mdb"}}},
        TextCase{"SingleQuotedDoubledQuote",
                 "Data Source='/it''s/q.mdb'",
                 true,
                 {{"data source", "/it's/q.mdb"}}},
        TextCase{"QuotedKeepsBlanks", "k=\"  x  \"", true, {{"k", "  x  "}}},
        TextCase{"LastDuplicateWins", "k=1;K=2;k=3", true, {{"k", "3"}}},
        TextCase{"EmptyPairsSkipped", ";;k=1;;", true, {{"k", "1"}}},
        TextCase{"EmptyValue", "k=", true, {{"k", ""}}}, TextCase{"EmptyText", "", true, {}},
        TextCase{"ValueWithEquals", "k=a=b", true, {{"k", "a=b"}}},
        TextCase{"KeyWithoutValue", "Provider", false, {}},
        TextCase{"ValueWithoutKey", "=x", false, {}},
        TextCase{"UnterminatedQuote", "k=\"abc;j=1", false, {}},
        TextCase{"TextAfterQuote", "k=\"a\"b;", false, {}},
        TextCase{
            "NulBytesAreData", std::string("k=a\0b", 5), true, {{"k", std::string("a\0b", 3)}}}),
    [](const testing::TestParamInfo<TextCase> &p) { return p.param.name; });

TEST(ConnectionText, ValueLooksUpKeysInAnyCase)
{
    const ConnectionText parsed = ConnectionText::Parse("Data Source=/x");
    EXPECT_EQ(parsed.Value("DATA SOURCE"), "/x");
    // A missing key gives nullopt, which differs from the empty string kept for "k=".
    EXPECT_EQ(parsed.Value("provider"), std::nullopt);
}

}  // namespace
