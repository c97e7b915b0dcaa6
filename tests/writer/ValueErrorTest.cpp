// Values and definitions the writer must refuse: each gives a WriteError that names the
// table, the row (for values) and the column, and leaves no file behind. An existing file at
// the output path stays as it was.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "jetwriter/JetWriter.h"

using testsupport::TempDir;

namespace {

// A script the writer must refuse, with the parts its message must contain. Both tests below run
// over the same cases.
struct ErrorCase
{
    const char *name;
    jet::Format format;
    const char *sql;
    const char *table;
    // Counted from 1 in insertion order: in TextTooLong 'abc' fits, and 'abcd' fails as row 2.
    int row;  // 0: a definition error, no row
    // Null where no single column is to blame, as with a row too long for its page or a forbidden
    // table name; the column check is then left out.
    const char *column;
    const char *reason;  // part of the message
};

constexpr auto J3 = jet::Format::Jet3;
constexpr auto J4 = jet::Format::Jet4;

// Where a limit is tested, an acceptable value often precedes the bad one, so the row number shows
// that the limit isn't set too low. For TEXT(3), 'äöü' passes with 3 characters in 6 bytes, and
// 'äöüß' fails with 4. In RowLongerThanAPage each text fits its column, but nine of 255 characters
// make 2295 bytes, more than a Jet 3 page of 2048.
const ErrorCase kCases[] = {
    {"TextTooLong", J3,
     "CREATE TABLE t (id INTEGER, s VARCHAR(3)); INSERT INTO t VALUES (1, 'abc'), (2, 'abcd');",
     "t", 2, "s", "longer than the column's 3"},
    {"TextTooLongCountsCharactersNotBytes", J4,
     "CREATE TABLE t (s TEXT(3)); INSERT INTO t VALUES ('äöü'), ('äöüß');", "t", 2, "s",
     "4 characters"},
    {"HugeText", J3,
     "CREATE TABLE t (s TEXT(255)); INSERT INTO t VALUES (zeroblob(10000000) || '');", "t", 1, "s",
     "10000000 bytes is longer"},
    {"SmallintAboveRange", J3,
     "CREATE TABLE t (n SMALLINT); INSERT INTO t VALUES (32767), (32768);", "t", 2, "n",
     "out of the range"},
    {"SmallintBelowRange", J4, "CREATE TABLE t (n SMALLINT); INSERT INTO t VALUES (-32769);", "t",
     1, "n", "out of the range"},
    {"IntegerAboveRange", J3, "CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (2147483648);", "t",
     1, "n", "out of the range"},
    {"TextInIntegerColumn", J3, "CREATE TABLE t (n INTEGER); INSERT INTO t VALUES ('abc');", "t", 1,
     "n", "a text does not fit"},
    {"FractionInIntegerColumn", J4, "CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1.5);", "t",
     1, "n", "a real number does not fit"},
    {"TextInDoubleColumn", J3, "CREATE TABLE t (x DOUBLE); INSERT INTO t VALUES ('1,5');", "t", 1,
     "x", "a text does not fit"},
    {"BinaryInTextColumn", J3, "CREATE TABLE t (s TEXT(9)); INSERT INTO t VALUES (x'00ff');", "t",
     1, "s", "binary data does not fit"},
    {"CharacterOutsideWindows1252", J3,
     "CREATE TABLE t (s TEXT(9)); INSERT INTO t VALUES ('ok'), ('Ωmega');", "t", 2, "s",
     "Windows-1252"},
    {"CharacterOutsideUcs2", J4, "CREATE TABLE t (s TEXT(9)); INSERT INTO t VALUES ('a😀');", "t", 1,
     "s", "UCS-2"},
    {"NulCharacter", J3, "CREATE TABLE t (s TEXT(9)); INSERT INTO t VALUES ('a' || char(0));", "t",
     1, "s", "NUL"},
    {"MalformedUtf8", J4, "CREATE TABLE t (s TEXT(9)); INSERT INTO t VALUES (CAST(x'c3' AS TEXT));",
     "t", 1, "s", "not valid UTF-8"},
    {"RowLongerThanAPage", J3,
     "CREATE TABLE t (a TEXT(255), b TEXT(255), c TEXT(255), d TEXT(255), e TEXT(255), "
     "f TEXT(255), g TEXT(255), h TEXT(255), i TEXT(255));"
     "INSERT INTO t SELECT x, x, x, x, x, x, x, x, x FROM (SELECT printf('%.255c', 'x') AS x);",
     "t", 1, nullptr, "more than a page holds"},
    {"TextLengthZero", J3, "CREATE TABLE t (a INTEGER, s TEXT(0));", "t", 0, "s", "1 to 255"},
    {"TextLength256", J4, "CREATE TABLE t (s VARCHAR(256));", "t", 0, "s", "1 to 255"},
    {"TextWithoutLength", J3, "CREATE TABLE t (s TEXT);", "t", 0, "s", "has no Jet type"},
    {"UnknownType", J3, "CREATE TABLE t (id INTEGER, d DATE);", "t", 0, "d", "has no Jet type"},
    {"NoDeclaredType", J4, "CREATE TABLE t (id INTEGER, x);", "t", 0, "x", "has no Jet type"},
    {"ColumnNameOutsideWindows1252", J3, "CREATE TABLE t (\"Ωhm\" INTEGER);", "t", 0, "Ωhm",
     "Windows-1252"},
    {"ColumnNameTooLong", J3,
     "CREATE TABLE t (c1234567890123456789012345678901234567890123456789012345678901234 INTEGER);",
     "t", 0, "c1234567890123456789012345678901234567890123456789012345678901234",
     "1 to 64 characters"},
    {"TableNameOfASystemTable", J3, "CREATE TABLE msysobjects (id INTEGER);", "msysobjects", 0,
     nullptr, "system table"},
};

// Makes GoogleTest show a failing case by its name instead of its raw bytes.
void PrintTo(const ErrorCase &c, std::ostream *os)
{
    *os << c.name;
}

// Binary mode keeps the content free of newline translation, so the comparison is byte for byte.
std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class ValueErrors : public testing::TestWithParam<ErrorCase>
{
};

// Checks the message piece by piece instead of as a whole, so its wording may change around the
// table, row, column and reason.
TEST_P(ValueErrors, NameWhereAndLeaveNoFile)
{
    const ErrorCase &c = GetParam();
    TempDir dir;
    const std::string out = dir.File("out.mdb");
    std::string message;
    try {
        jet::WriteFromSqlScript(c.sql, out, c.format);
        // Reached only if the writer accepts the script. FAIL returns from the test, so the checks
        // below don't run on an empty message. An exception of another type isn't caught here and
        // GoogleTest reports it as a failure.
        FAIL() << "no WriteError";
    } catch (const jet::WriteError &e) {
        message = e.what();
    }
    EXPECT_NE(message.find(std::string("table \"") + c.table + "\""), std::string::npos) << message;
    if (c.row > 0) {
        EXPECT_NE(message.find(", row " + std::to_string(c.row)), std::string::npos) << message;
    } else {
        // A definition error arises before any row matters, so the message must not mention one.
        EXPECT_EQ(message.find(", row "), std::string::npos) << message;
    }
    if (c.column) {
        EXPECT_NE(message.find(std::string("column \"") + c.column + "\""), std::string::npos)
            << message;
    }
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    // The directory was empty at the start, so this catches a partly written database as well as
    // any temporary file left beside it.
    EXPECT_TRUE(dir.Entries().empty()) << "a file was left behind";
}

// The same refusals, with a file already at the output path: it must be neither truncated nor
// replaced.
TEST_P(ValueErrors, KeepAnExistingFile)
{
    const ErrorCase &c = GetParam();
    TempDir dir;
    const std::string out = dir.File("out.mdb");
    // The temporary stream is destroyed at the end of the statement, so the content is flushed and
    // the file closed before the writer runs.
    std::ofstream(out) << "previous content";
    EXPECT_THROW(jet::WriteFromSqlScript(c.sql, out, c.format), jet::WriteError);
    EXPECT_EQ(readAll(out), "previous content");
    // The one entry is the old file; a second would be something the failed write left behind.
    EXPECT_EQ(dir.Entries().size(), 1u);
}

// The case name becomes part of the test name, so it must be unique in kCases and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ValueErrors, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ErrorCase> &param) {
                             return std::string(param.param.name);
                         });

}  // namespace
