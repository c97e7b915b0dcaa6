// Server connection texts and COPY rows: the parsers of what the user types and of what a
// PostgreSQL server sends, without a server.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ado/CopyRowParser.h"
#include "ado/Error.h"
#include "ado/ServerText.h"

namespace {

using ado::CopyRowParser;
using ado::ServerText;

TEST(ServerText, TellsServersFromFiles)
{
    for (const char *server : {"postgresql://db1/plm", "POSTGRES://db1", "Provider=PostgreSQL;",
                               " provider = postgresql ; host=a"}) {
        EXPECT_TRUE(ServerText::NamesServer(server)) << server;
    }
    for (const char *file : {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/a/postgresql://x",
                             "Provider=PostgreSQL2;", "postgresql:/x", "", "Provider=\"Postgre"}) {
        EXPECT_FALSE(ServerText::NamesServer(file)) << file;
    }
}

struct TextCase
{
    const char *name;
    const char *text;
    const char *keywords;     // "k=v k=v" on success
    const char *description;  // or the error's start
};

const TextCase kTexts[] = {
    {"Keywords", "Provider=PostgreSQL;host=db1,db2;port=5432,5433;dbname=plm;sslmode=require;",
     "dbname=plm host=db1,db2 port=5432,5433 sslmode=require",
     "PostgreSQL server host=db1,db2 port=5432,5433 dbname=plm"},
    {"QuotedOptions", "Provider=PostgreSQL;options='-csearch_path=plm';service=plant",
     "options=-csearch_path=plm service=plant", "PostgreSQL server service=plant"},
    {"Uri", "postgresql://reader@db1:5433,db2/plm?target_session_attrs=prefer-standby",
     "user=reader dbname=plm host=db1,db2 port=5433, target_session_attrs=prefer-standby",
     "PostgreSQL server host=db1,db2 port=5433, dbname=plm user=reader"},
    {"Defaults", "Provider=PostgreSQL", "", "PostgreSQL server (libpq defaults)"},
    {"PasswordKeyword", "Provider=PostgreSQL;host=a;Password=x-Secret", nullptr,
     "The connection text holds a password; give it in the PostgreSQL password file"},
    {"PasswordInUri", "postgresql://u:x-Secret@a/db", nullptr,
     "The PostgreSQL address holds a password"},
    {"PasswordParameter", "postgresql://a/db?password=x-Secret", nullptr,
     "The PostgreSQL address holds a password"},
    {"BadUri", "postgresql://a/db?nonsense=x-Secret", nullptr,
     "The PostgreSQL address cannot be used: "},
    {"UndecodablePasswordInUri", "postgresql://viewer:S3cr%ZZet-Secret@host/db", nullptr,
     "The PostgreSQL address holds a password; give it in the PostgreSQL password file"},
    {"EmptyPasswordInUri", "postgresql://viewer:@host/db", nullptr,
     "The PostgreSQL address holds a password"},
    {"UndecodableElsewhere", "postgresql://host/d%ZZb-Secret", nullptr,
     "The PostgreSQL address cannot be used: invalid percent-encoded token."},
    {"SslPasswordKeyword", "Provider=PostgreSQL;host=a;sslpassword=x-Secret", nullptr,
     "The connection text holds a password"},
    {"SslPasswordParameter", "postgresql://a/db?sslpassword=x-Secret", nullptr,
     "The PostgreSQL address holds a password"},
    {"UserWithoutPassword", "postgresql://viewer@host:5432/db?options=-c%20a%3Db",
     "user=viewer dbname=db host=host port=5432 options=-c a=b",
     "PostgreSQL server host=host port=5432 dbname=db user=viewer"},
    {"IPv6Host", "postgresql://viewer@[::1]:5432/db", "user=viewer dbname=db host=::1 port=5432",
     "PostgreSQL server host=::1 port=5432 dbname=db user=viewer"},
    {"KeyThatIsAPath", "Provider=PostgreSQL;/home/x-Secret/a;host=b", nullptr,
     "The connection text has a key without a value."},
    {"UnknownKeyword", "Provider=PostgreSQL;Data Source=x", nullptr,
     "The connection text sets \"data source\", which is not a PostgreSQL connection keyword."},
    {"BadSyntax", "Provider=PostgreSQL;host", nullptr, "The connection text has \"host\""},
};

class ServerTextParse : public testing::TestWithParam<TextCase>
{
};

TEST_P(ServerTextParse, GivesKeywordsOrAClearErrorWithoutTheSecret)
{
    const TextCase &c = GetParam();
    try {
        const ServerText t = ServerText::Parse(c.text);
        ASSERT_NE(c.keywords, nullptr) << "parsed";
        std::string pairs;
        for (std::size_t i = 0; i < t.Keywords().size(); ++i) {
            pairs += (i ? " " : "") + t.Keywords()[i] + "=" + t.Values()[i];
        }
        EXPECT_EQ(pairs, c.keywords);
        EXPECT_EQ(t.Description(), c.description);
    } catch (const ado::Error &e) {
        ASSERT_EQ(c.keywords, nullptr) << e.Description();
        EXPECT_EQ(e.Description().rfind(c.description, 0), 0u) << e.Description();
        EXPECT_EQ(e.Description().find("Secret"), std::string::npos) << e.Description();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ServerTextParse, testing::ValuesIn(kTexts),
                         [](const auto &param) { return std::string(param.param.name); });

TEST(ServerText, TellsConnectionTextsAndPasswordsFromPaths)
{
    struct Case
    {
        const char *text;
        bool connectionText;
        bool password;
    };
    for (const Case &c : std::initializer_list<Case>{
             {"Provider=PostgresSQL;host=h;password=x", true, true},
             {"Provder=PostgreSQL;host=h", true, false},
             {"postgresq://viewer:pw@host/db", true, true},
             {"postgresql://viewer@host/db?sslpassword=x", true, true},
             {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=a.mdb;Jet OLEDB:Database Password=x",
              true, true},
             {"Provider=PostgreSQL;host=h;user=viewer", true, false},
             {"/srv/plm/qedo.mdb", false, false},
             {"/srv/plm/a=b;c.mdb", false, false},
             {"qedo.mdb", false, false},
             {"a=b.mdb", false, false},
         }) {
        EXPECT_EQ(ServerText::LooksLikeConnectionText(c.text), c.connectionText) << c.text;
        EXPECT_EQ(ServerText::HoldsPassword(c.text), c.password) << c.text;
    }
}

/// The parsed row as "kind:value" words, or "error: ...".
std::string Parsed(std::vector<CopyRowParser::Kind> kinds, const std::string &row)
{
    CopyRowParser p(std::move(kinds));
    if (!p.Parse(row.data(), row.size())) {
        return "error: " + p.ErrorText();
    }
    std::string out;
    for (const ado::StreamValue &v : p.Values()) {
        out += out.empty() ? "" : " ";
        switch (v.tag) {
            case ado::stream::ValueTag::Null:
                out += "null";
                break;
            case ado::stream::ValueTag::Int16:
                out += "i16:" + std::to_string(v.integer);
                break;
            case ado::stream::ValueTag::Int32:
                out += "i32:" + std::to_string(v.integer);
                break;
            case ado::stream::ValueTag::Int64:
                out += "i64:" + std::to_string(v.integer);
                break;
            case ado::stream::ValueTag::Double: {
                char buf[40];
                std::snprintf(buf, sizeof buf, "dbl:%.17g", v.real);
                out += buf;
                break;
            }
            case ado::stream::ValueTag::Text:
                out += "txt:[" + std::string(v.text) + "]";
                break;
        }
    }
    return out;
}

using K = CopyRowParser::Kind;

struct RowCase
{
    const char *name;
    std::vector<K> kinds;
    std::string row;
    std::string parsed;
};

const RowCase kRows[] = {
    {"Kinds",
     {K::Int16, K::Int32, K::Double, K::Text, K::Bool, K::Ignored},
     "-32768\t2147483647\t0.10000000000000001\t a \tt\t\\\\x00\n",
     "i16:-32768 i32:2147483647 dbl:0.10000000000000001 txt:[ a ] i16:-1 null"},
    {"NullsAndEmpty",
     {K::Text, K::Text, K::Int16, K::Bool},
     "\\N\t\t\\N\tf\n",
     "null txt:[] null i16:0"},
    {"Escapes",
     {K::Text},
     "a\\tb\\nc\\\\d\\re\\x41\\101\\b\\f\\v\\q\n",
     "txt:[a\tb\nc\\d\reAA\b\f\vq]"},
    {"Unicode", {K::Text, K::Text}, "Größe €\t✓\n", "txt:[Größe €] txt:[✓]"},
    {"LargeNumbers",
     {K::Int64, K::Int64},
     "-9223372036854775808\t9223372036854775807\n",
     "i64:-9223372036854775808 i64:9223372036854775807"},
    {"Int32OutOfRange",
     {K::Int32},
     "2147483648\n",
     "error: a value of column 1 does not fit its type"},
    {"SpecialDoubles",
     {K::Double, K::Double, K::Double},
     "NaN\tInfinity\t-Infinity\n",
     "dbl:nan dbl:inf dbl:-inf"},
    {"NoFinalNewline", {K::Int32}, "7", "i32:7"},
    {"TooFew", {K::Text, K::Text}, "a\n", "error: a row has 1 values instead of 2"},
    {"TooMany", {K::Text}, "a\tb\n", "error: a row has more than 1 values"},
    {"Int16OutOfRange", {K::Int16}, "32768\n", "error: a value of column 1 does not fit its type"},
    {"NotANumber", {K::Int32}, "12x\n", "error: a value of column 1 does not fit its type"},
    {"DoubleWithText", {K::Double}, "1.5 kg\n", "error: a value of column 1 does not fit its type"},
    {"EmptyNumber", {K::Double}, "\n", "error: a value of column 1 does not fit its type"},
    {"BadBool", {K::Bool}, "yes\n", "error: a value of column 1 does not fit its type"},
};

class CopyRow : public testing::TestWithParam<RowCase>
{
};

TEST_P(CopyRow, ParsesOrSaysWhatIsWrong)
{
    EXPECT_EQ(Parsed(GetParam().kinds, GetParam().row), GetParam().parsed);
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyRow, testing::ValuesIn(kRows),
                         [](const auto &param) { return std::string(param.param.name); });

TEST(CopyRow, TextsStayValidUntilTheNextRow)
{
    CopyRowParser p({K::Text, K::Text, K::Text});
    const std::string row = std::string(5000, 'a') + "\t" + std::string(3000, 'b') + "\tc\n";
    ASSERT_TRUE(p.Parse(row.data(), row.size()));
    EXPECT_EQ(p.Values()[0].text, std::string(5000, 'a'));
    EXPECT_EQ(p.Values()[1].text, std::string(3000, 'b'));
    EXPECT_EQ(p.Values()[2].text, "c");
}

}  // namespace
