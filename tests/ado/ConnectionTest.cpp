// Connection and Recordset on writer-made Jet 3 and Jet 4 files.

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "ado/Connection.h"
#include "ado/Error.h"
#include "ado/Recordset.h"

namespace {

using ado::FieldValue;
using Kind = ado::FieldValue::Kind;

// Each test runs once per file format, on a newly written product database with a connection
// already open, so a test may drop its connection without disturbing the next one.
class ConnectionOnFixture : public testing::TestWithParam<jet::Format>
{
protected:
    void SetUp() override
    {
        path = fixtures::Write(dir, fixtures::ProductSql, GetParam());
        conn = ado::Connection::Create();
        conn->Open(fixtures::ConnectionTextFor(path), "", "", -1);
    }

    // Gives the first column of the first row. A query that finds no row makes Value throw
    // ado::Error here, so callers use it where a row is expected.
    FieldValue First(const std::string &sql, const std::vector<std::string> &params = {})
    {
        auto rs = conn->Execute(sql, params);
        return rs->Fields().Item(0).Value();
    }

    // Declared before conn, and so destroyed after it: the fixture lets go of its connection
    // before the directory.
    testsupport::TempDir dir;
    std::string path;
    std::shared_ptr<ado::Connection> conn;
};

TEST_P(ConnectionOnFixture, OpensAndReportsTheOpenStateAndTheFormat)
{
    EXPECT_EQ(conn->State(), 1);
    EXPECT_EQ(conn->DataSource(), path);
    const std::map<jet::Format, std::string> names = {
        {jet::Format::Jet3, "Jet 3 database (Access 97)"},
        {jet::Format::Jet4, "Jet 4 database (Access 2000-2003)"},
        {jet::Format::Ace12, "Access 2007 database (ACE 12)"}};
    // The lookup with at throws for a format without an entry, so a format added to the suite
    // needs its name in the map.
    EXPECT_EQ(conn->FileFormat(), names.at(GetParam()));
    EXPECT_FALSE(conn->HasDatabasePassword());
    EXPECT_EQ(ado::Connection::Create()->FileFormat(), "") << "closed";
}

TEST_P(ConnectionOnFixture, ExecuteBindsTextParametersAndReadsForwardToTheEnd)
{
    auto rs = conn->Execute("SELECT MATERIALID, QUANTITY FROM BOM000 WHERE PROCPLANID = ?", {"A1"});
    std::vector<std::string> seen;
    while (!rs->Eof()) {
        seen.push_back(rs->Fields().Item(0).Value().Text());
        rs->MoveNext();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"M1", "M2", "B2"}));  // the order of the file
    // At the end both a further move and a read throw, so a loop has to test Eof before either.
    EXPECT_THROW(rs->MoveNext(), ado::Error);
    EXPECT_THROW(rs->Fields().Item(0).Value(), ado::Error);
}

// Execute serves as the reference: both calls run the same command, and the values they give are
// flattened row by row into one list for comparison.
TEST_P(ConnectionOnFixture, ExecuteEachHandsOverTheRowsOfExecuteAndSurvivesAStoppedRun)
{
    const std::string command = "SELECT MATERIALID, QUANTITY FROM BOM000 WHERE PROCPLANID = ?";
    const auto kept = conn->Execute(command, {"A1"});
    std::vector<ado::FieldValue> expected;
    for (; !kept->Eof(); kept->MoveNext())
        expected.insert(expected.end(), {kept->ValueAt(0), kept->ValueAt(1)});
    // Three rows of two columns. Without this check two empty lists would compare equal and prove
    // nothing.
    ASSERT_EQ(expected.size(), 6u);

    const std::uint64_t before = conn->ExecuteCount();
    std::vector<ado::FieldValue> handed;
    conn->ExecuteEach(command, {"A1"}, [&](const std::vector<ado::FieldValue> &row) {
        handed.insert(handed.end(), row.begin(), row.end());
    });
    EXPECT_EQ(handed, expected);
    // One run counts once, however many rows it hands over.
    EXPECT_EQ(conn->ExecuteCount(), before + 1);

    // A run stopped by its receiver passes the exception on and leaves the statement ready.
    int rows = 0;
    EXPECT_THROW(conn->ExecuteEach(command, {"A1"},
                                   [&](const std::vector<ado::FieldValue> &) {
                                       // Throws on the second of three rows, while the statement
                                       // still has one to give. A type other than ado::Error shows
                                       // that the receiver's own exception comes through
                                       // unwrapped.
                                       if (++rows == 2)
                                           throw std::runtime_error("enough");
                                   }),
                 std::runtime_error);
    EXPECT_EQ(rows, 2);
    // Running the same command again must start from the first row: a statement left where it
    // stopped would hand over only the rest.
    handed.clear();
    conn->ExecuteEach(command, {"A1"}, [&](const std::vector<ado::FieldValue> &row) {
        handed.insert(handed.end(), row.begin(), row.end());
    });
    EXPECT_EQ(handed, expected);
    EXPECT_THROW(conn->ExecuteEach("SELECT * FROM NOSUCH000", {},
                                   [](const std::vector<ado::FieldValue> &) {}),
                 ado::Error);
}

// An empty result is no error: the columns stay known, so Count is 1, and only reading a value
// throws.
TEST_P(ConnectionOnFixture, NoMatchingRowIsEofAndValueRaises)
{
    auto rs = conn->Execute("SELECT DESCR FROM PART000 WHERE PARTID = ?", {"nope"});
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(rs->Fields().Count(), 1);
    EXPECT_THROW(rs->Fields().Item(0).Value(), ado::Error);
}

TEST_P(ConnectionOnFixture, FieldsComeInSelectOrderByPositionAndEnumerated)
{
    auto rs = conn->Execute("SELECT STEPEXP, JSID, DESCR FROM JOBSTEP000 WHERE JSID = ?", {"10"});
    std::vector<std::string> names;
    std::vector<std::string> values;
    for (const ado::Field &f : rs->Fields().All()) {
        names.push_back(f.Name());
        values.push_back(f.Value().Text());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"STEPEXP", "JSID", "DESCR"}));
    EXPECT_EQ(values, (std::vector<std::string>{"1.5", "10", "Saw"}));
    // Three columns have positions 0 to 2, so 3 is the first one past the end.
    EXPECT_THROW(rs->Fields().Item(3), ado::Error);
    EXPECT_THROW(rs->Fields().Item(-1), ado::Error);
}

struct ValueCase
{
    const char *name;
    const char *sql;
    std::vector<std::string> params;
    FieldValue expected;
};

TEST_P(ConnectionOnFixture, EveryValueKindComesBackWithItsColumnsKind)
{
    // Null and empty text are kept apart: part B2 has no description, while C3 has one of length
    // zero. The smallest long integer is written as -2147483647 - 1 because 2147483648 does not
    // fit an int, and negating it would start from a wider type. Parameters are text throughout,
    // so the "3" compared with TYPE also checks that a number column matches it.
    const std::vector<ValueCase> cases = {
        {"Integer", "SELECT TYPE FROM JOBSTEP000 WHERE JSID = ?", {"10"}, FieldValue::FromInt16(3)},
        {"NegativeInteger",
         "SELECT TYPE FROM JOBSTEP000 WHERE JSID = ?",
         {"20"},
         FieldValue::FromInt16(-12)},
        {"LongInteger",
         "SELECT SEQ FROM JOBSTEP000 WHERE JSID = ?",
         {"10"},
         FieldValue::FromInt32(100000)},
        {"LongIntegerMinimum",
         "SELECT SEQ FROM JOBSTEP000 WHERE JSID = ?",
         {"20"},
         FieldValue::FromInt32(-2147483647 - 1)},
        {"Double",
         "SELECT QUONHAND FROM MATL001 WHERE MATERIALID = ?",
         {"M1"},
         FieldValue::FromDouble(1250.5)},
        {"DoubleWholeNumber",
         "SELECT QUANTITY FROM BOM000 WHERE MATERIALID = ?",
         {"M2"},
         FieldValue::FromDouble(8)},
        {"NullNumber",
         "SELECT QUONHAND FROM MATL001 WHERE MATERIALID = ?",
         {"M2"},
         FieldValue::Null()},
        {"Text",
         "SELECT DESCR FROM PART000 WHERE PARTID = ?",
         {"A1"},
         FieldValue::FromText("Gearbox")},
        {"NullText", "SELECT DESCR FROM PART000 WHERE PARTID = ?", {"B2"}, FieldValue::Null()},
        {"EmptyText",
         "SELECT DESCR FROM PART000 WHERE PARTID = ?",
         {"C3"},
         FieldValue::FromText("")},
        {"SurroundingSpacesKept",
         "SELECT DESCR FROM PART000 WHERE PARTID = ?",
         {"  D4  "},
         FieldValue::FromText("  spaced  ")},
        {"NonAscii",
         "SELECT DESCR FROM PART000 WHERE PARTID = ?",
         {"E5"},
         FieldValue::FromText("Größe 5 € – Maß")},
        {"NumberParameterMatchesNumberColumn",
         "SELECT JSID FROM JOBSTEP000 WHERE TYPE = ?",
         {"3"},
         FieldValue::FromText("10")},
        {"CountIsALongInteger", "SELECT COUNT(*) FROM BOM000", {}, FieldValue::FromInt32(3)},
    };
    for (const ValueCase &c : cases) {
        EXPECT_EQ(First(c.sql, c.params), c.expected) << c.name;
    }
}

TEST_P(ConnectionOnFixture, IdentifiersCompareCaseSensitivelyAndWithTheirSpaces)
{
    // PARTID A1 is the Gearbox, so a comparison that ignored case could return the wrong part.
    EXPECT_EQ(First("SELECT DESCR FROM PART000 WHERE PARTID = ?", {"a1"}),
              FieldValue::FromText("lower-case twin"));
    // The stored identifier has two spaces on either side of D4; a comparison that trimmed it
    // would find a row.
    EXPECT_TRUE(conn->Execute("SELECT DESCR FROM PART000 WHERE PARTID = ?", {"D4"})->Eof());
}

// Column names are covered too: the first query writes every name in lower case.
TEST_P(ConnectionOnFixture, TableNamesResolveInAnyCase)
{
    EXPECT_EQ(First("SELECT descr FROM part000 WHERE partid = ?", {"A1"}),
              FieldValue::FromText("Gearbox"));
    EXPECT_EQ(First("SELECT DESCR FROM Part000 WHERE PARTID = ?", {"A1"}),
              FieldValue::FromText("Gearbox"));
}

TEST_P(ConnectionOnFixture, SeveralResultsStayReadableAtOnceAndAfterTheConnectionIsGone)
{
    auto parts = conn->Execute("SELECT PARTID FROM PART000");
    auto bom = conn->Execute("SELECT MATERIALID FROM BOM000 WHERE PROCPLANID = ?", {"A1"});
    parts->MoveNext();
    EXPECT_EQ(bom->Fields().Item(0).Value().Text(), "M1");
    EXPECT_EQ(parts->Fields().Item(0).Value().Text(), "a1");
    conn.reset();
    // The results must not keep the connection alive, so the count falls to 0 while both are still
    // held. The count is static, so a connection left over from an earlier test would show here
    // too.
    EXPECT_EQ(ado::Connection::LiveCount(), 0);
    bom->MoveNext();
    EXPECT_EQ(bom->Fields().Item(0).Value().Text(), "M2");
}

TEST_P(ConnectionOnFixture, QueriesThatCannotRunRaiseAnErrorNamingTheCause)
{
    // The last member is a piece of the expected description, enough to tell the causes apart
    // while leaving the rest of the wording free. Parameter counts are tried in both directions,
    // one too few and one too many.
    const struct
    {
        const char *sql;
        std::vector<std::string> params;
        const char *part;
    } cases[] = {
        {"SELECT * FROM NOSUCH000", {}, "has no table named NOSUCH000"},
        {"SELECT NOPE FROM PART000", {}, "has no column named NOPE in the tables the query reads"},
        {"SELEKT 1", {}, "syntax error"},
        {"SELECT * FROM PART000 WHERE PARTID = ?", {}, "takes 1 parameters, but 0"},
        {"SELECT * FROM PART000", {"x"}, "takes 0 parameters, but 1"},
        {"DELETE FROM PART000", {}, "read only"},
        {"SELECT 1; SELECT 2", {}, "more than one statement"},
        {"", {}, "empty"},
    };
    for (const auto &c : cases) {
        try {
            conn->Execute(c.sql, c.params);
            ADD_FAILURE() << c.sql << " ran";
        } catch (const ado::Error &e) {
            EXPECT_NE(e.Description().find(c.part), std::string::npos)
                << c.sql << ": " << e.Description();
        }
    }
    // Nothing was written and the connection still answers.
    EXPECT_EQ(First("SELECT COUNT(*) FROM PART000"), FieldValue::FromInt32(6));
    EXPECT_EQ(conn->State(), 1);
}

TEST_P(ConnectionOnFixture, LookupIndexesAreBuiltForMatchingTablesAndSkipMissingColumns)
{
    // A connection of its own, because the fixture's is already open and the wanted indexes are
    // set here before Open. JS*VR000 is a pattern that has to cover JS3VR000.
    auto indexed = ado::Connection::Create();
    indexed->SetLookupIndexes({{"BOM000", {"PROCPLANID", "NOSUCHCOLUMN"}},
                               {"JS*VR000", {"PROCPLANID", "JSID"}},
                               {"MATL001", {"NOSUCHCOLUMN"}}});
    indexed->Open(fixtures::ConnectionTextFor(path));
    // Returns the query plan as text. Column 3 of EXPLAIN QUERY PLAN holds the description of each
    // step, which names an index when the step uses one. Two parameters are passed in each call,
    // so queries that need only one use up the second with ? IS NOT NULL.
    const auto plan = [&](const std::string &sql) {
        auto rs = indexed->Execute("EXPLAIN QUERY PLAN " + sql, {"A1", "10"});
        std::string all;
        for (; !rs->Eof(); rs->MoveNext()) {
            all += rs->Fields().Item(3).Value().Text() + "\n";
        }
        return all;
    };
    // PROCPLANID is still indexed although its list also names a missing column.
    EXPECT_NE(plan("SELECT 1 FROM BOM000 WHERE PROCPLANID = ? AND ? IS NOT NULL").find("INDEX"),
              std::string::npos);
    EXPECT_NE(plan("SELECT STIMEXP FROM JS3VR000 WHERE PROCPLANID = ? AND JSID = ?").find("INDEX"),
              std::string::npos);
    // The one column listed for MATL001 does not exist, so no index may appear.
    EXPECT_EQ(plan("SELECT 1 FROM MATL001 WHERE MATERIALID = ? AND ? IS NOT NULL").find("INDEX"),
              std::string::npos);
}

TEST_P(ConnectionOnFixture, CountsEveryExecuteFailedOnesIncluded)
{
    const std::uint64_t before = conn->ExecuteCount();
    conn->Execute("SELECT 1");
    EXPECT_THROW(conn->Execute("SELECT * FROM NOSUCH000"), ado::Error);
    EXPECT_EQ(conn->ExecuteCount(), before + 2);
}

INSTANTIATE_TEST_SUITE_P(Formats, ConnectionOnFixture, testing::ValuesIn(fixtures::AllFormats),
                         [](const testing::TestParamInfo<jet::Format> &p) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so FormatName has to keep to them.
                             return fixtures::FormatName(p.param);
                         });

TEST(Connection, EveryAccessVersionFrom2007To2019OpensAndIsNamed)
{
    // Access 2010 to 2019 write the pages of Access 2007 under a higher version byte.
    testsupport::TempDir dir;
    // Written once; each round below changes a copy of these bytes, so the files differ in the
    // version alone.
    const std::string written = testsupport::ReadFile(
        fixtures::Write(dir, fixtures::ProductSql, jet::Format::Ace12, "base.accdb"));
    // A null name marks a version that must be refused.
    const std::pair<char, const char *> versions[] = {
        {2, "Access 2007 database (ACE 12)"}, {3, "Access 2010 database (ACE 14)"},
        {4, "Access 2013 database (ACE 15)"}, {5, "Access 2016 database (ACE 16)"},
        {6, "Access 2019 database (ACE 17)"}, {7, nullptr}};
    for (const auto &[version, name] : versions) {
        // The cast prints the version as a number; a char would come out as a control character.
        SCOPED_TRACE(int(version));
        std::string bytes = written;
        bytes[0x14] = version;
        const std::string path = dir.File("v" + std::to_string(int(version)));
        testsupport::WriteFile(path, bytes);
        auto conn = ado::Connection::Create();
        if (!name) {
            try {
                conn->Open(fixtures::ConnectionTextFor(path));
                ADD_FAILURE() << "an unknown version opened";
            } catch (const ado::Error &e) {
                EXPECT_EQ(e.Description(), "The database file " + path +
                                               " has a file format version (7) that cannot be "
                                               "read; only Jet 3, Jet 4 and Access 2007 to 2019 "
                                               "files can.");
            }
            continue;
        }
        conn->Open(fixtures::ConnectionTextFor(path));
        EXPECT_EQ(conn->FileFormat(), name);
        // Six is the row count of PART000 in the product data, so the table is read and not only
        // the header recognised.
        EXPECT_EQ(conn->Execute("SELECT COUNT(*) FROM PART000")->Fields().Item(0).Value(),
                  FieldValue::FromInt32(6));
    }
}

// The password is only reported: Open and the query are given none and must still work. The
// fixture's first test covers the opposite, false for an unchanged file.
TEST(Connection, ADatabasePasswordIsReportedAndTheFileReadAllTheSame)
{
    for (const jet::Format format : fixtures::AllFormats) {
        SCOPED_TRACE(fixtures::FormatName(format));
        testsupport::TempDir dir;
        const std::string path = fixtures::Write(dir, fixtures::ProductSql, format);
        std::string bytes = testsupport::ReadFile(path);
        // The password's first byte, in the header's masked region (0x42; masked, so any change
        // of the stored byte changes the password).
        bytes[0x42] = static_cast<char>(bytes[0x42] ^ 'p');
        testsupport::WriteFile(path, bytes);
        auto conn = ado::Connection::Create();
        conn->Open(fixtures::ConnectionTextFor(path));
        EXPECT_TRUE(conn->HasDatabasePassword());
        EXPECT_EQ(conn->Execute("SELECT COUNT(*) FROM PART000")->Fields().Item(0).Value(),
                  FieldValue::FromInt32(6));
    }
}

TEST(Connection, IsCreatedClosedAndRefusesQueries)
{
    auto conn = ado::Connection::Create();
    EXPECT_EQ(conn->State(), 0);
    EXPECT_THROW(conn->Execute("SELECT 1"), ado::Error);
    // A query refused for lack of an open file is counted as well.
    EXPECT_EQ(conn->ExecuteCount(), 1u);
}

// Runs on Jet 4 alone, since Jet 3 keeps text in a code page that lacks these characters; the
// non-ASCII case of the shared suite stays within Windows-1252 and so suits every format.
TEST(Connection, Jet4KeepsTextOutsideWindows1252)
{
    testsupport::TempDir dir;
    const std::string path = fixtures::Write(dir,
                                             "CREATE TABLE T (ID TEXT(10), DESCR TEXT(40));"
                                             "INSERT INTO T VALUES ('1', 'Ωmega 漢字 ✓');",
                                             jet::Format::Jet4);
    auto conn = ado::Connection::Create();
    conn->Open(fixtures::ConnectionTextFor(path));
    EXPECT_EQ(conn->Execute("SELECT DESCR FROM T")->Fields().Item(0).Value().Text(),
              "Ωmega 漢字 ✓");
}

TEST(Connection, ConnectionTextFaultsAreReportedAndLeaveItClosed)
{
    testsupport::TempDir dir;
    const std::string path =
        fixtures::Write(dir, "CREATE TABLE T (A SMALLINT);", jet::Format::Jet3);
    const struct
    {
        std::string text;
        const char *part;
    } cases[] = {
        {"Data Source=" + path, "names no provider"},
        {"Provider=SQLOLEDB;Data Source=" + path, "\"SQLOLEDB\" is not available"},
        {"Provider=Microsoft.Jet.OLEDB.3.51;", "names no data source"},
        {"Provider=Microsoft.Jet.OLEDB.3.51;Data Source=\"" + path, "unterminated quote"},
    };
    for (const auto &c : cases) {
        auto conn = ado::Connection::Create();
        try {
            conn->Open(c.text);
            ADD_FAILURE() << c.text << " opened";
        } catch (const ado::Error &e) {
            EXPECT_NE(e.Description().find(c.part), std::string::npos) << e.Description();
        }
        EXPECT_EQ(conn->State(), 0);
    }
    // Both provider names open Jet 3 and Jet 4 files; provider names in any case.
    for (const char *provider : {"Microsoft.Jet.OLEDB.4.0", "microsoft.jet.oledb.3.51"}) {
        // The file is Jet 3, so the 4.0 name shows that the provider does not have to match the
        // format.
        auto conn = ado::Connection::Create();
        conn->Open(std::string("Provider=") + provider + ";Data Source=" + path);
        EXPECT_EQ(conn->State(), 1);
    }
}

}  // namespace
