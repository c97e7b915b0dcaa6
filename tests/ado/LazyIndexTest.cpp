// A mirrored table's lookup indexes are built by the first query that needs them, never by a
// whole-table read; rows kept as a table streams into the mirror answer its whole-table reads
// exactly as the mirror would; a failure to build an index later is that query's failure, and
// within a consistent read the read's failure.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "MirrorIndexes.h"
#include "ado/Connection.h"
#include "ado/Error.h"
#include "ado/FieldValue.h"
#include "ado/Recordset.h"

namespace {

using ado::FieldValue;

/// Every row of the whole-table read, one text per row ("|" between the values, "<null>").
std::vector<std::string> WholeTable(ado::Connection &connection, const std::string &table,
                                    const std::vector<std::string> &columns,
                                    std::vector<std::string> *types = nullptr)
{
    std::vector<std::string> rows;
    connection.ReadWholeTable(
        table, columns,
        [&](const std::vector<std::string> &declared) {
            if (types != nullptr)
                *types = declared;
            return true;
        },
        [&](const std::vector<FieldValue> &row) {
            std::string text;
            for (const FieldValue &value : row) {
                text += (text.empty() ? "" : "|") + std::to_string(static_cast<int>(value.kind())) +
                        ":" + value.ToText().value_or("<null>");
            }
            rows.push_back(text);
        });
    return rows;
}

const std::string kSql = std::string(fixtures::ProductSql) +
                         "INSERT INTO BOM000 VALUES (NULL, ' M1 ', 2), ('A1', 'M1', NULL),"
                         " (' A1', '', 3), ('B2', 'A1', 0.5);";

TEST(LazyIndexes, AreBuiltByTheFirstQueryThatNeedsThemAndNeverByAWholeTableRead)
{
    testsupport::TempDir dir;
    const std::string path = fixtures::Write(dir, kSql, jet::Format::Jet4);
    auto connection = ado::Connection::Create();
    connection->SetLookupIndexes(
        {{"BOM000", {"PROCPLANID"}}, {"BOM000", {"MATERIALID", "PROCPLANID"}}});
    connection->Open(fixtures::ConnectionTextFor(path));
    connection->MirrorTables({"BOM000"});
    EXPECT_EQ(MirrorIndexCount(*connection), 0);
    EXPECT_EQ(WholeTable(*connection, "BOM000", {"MATERIALID"}).size(), 7u);
    EXPECT_EQ(connection->CountRows("bom000"), 7u);
    EXPECT_EQ(MirrorIndexCount(*connection), 0);
    // A lookup finds its rows, with the indexes the table was given.
    const auto lines = connection->Execute(
        "SELECT MATERIALID FROM BOM000 WHERE PROCPLANID = ? ORDER BY rowid", {"A1"});
    std::vector<std::string> found;
    for (; !lines->Eof(); lines->MoveNext())
        found.push_back(lines->Fields().Item(0).Value().Text());
    EXPECT_EQ(found, (std::vector<std::string>{"M1", "M2", "B2", "M1"}));
    // Only the index its plan uses; the other waits for a query that uses it.
    EXPECT_EQ(MirrorIndexCount(*connection), 1);
    const auto plan = connection->Execute(
        "EXPLAIN QUERY PLAN SELECT QUANTITY FROM BOM000 WHERE MATERIALID = ? AND PROCPLANID = ?",
        {"M1", "A1"});
    EXPECT_NE(plan->Fields().Item(3).Value().Text().find("INDEX"), std::string::npos);
    EXPECT_EQ(MirrorIndexCount(*connection), 2);
}

TEST(LazyIndexes, KeptRowsAnswerAsTheMirrorDoes)
{
    testsupport::TempDir dir;
    const std::string path = fixtures::Write(dir, kSql, jet::Format::Jet3);
    const std::vector<std::string> columns = {"PROCPLANID", "QUANTITY", "MATERIALID", "NOSUCH"};
    // Kept as they streamed in, and selected back from the mirror: the same values, kinds,
    // order and declared types.
    std::vector<std::string> rows[2];
    std::vector<std::string> types[2];
    for (const bool keep : {true, false}) {
        auto connection = ado::Connection::Create();
        connection->Open(fixtures::ConnectionTextFor(path));
        connection->BeginConsistentRead();
        if (keep)
            connection->KeepMirroredRows({{"BOM000", {"quantity", "MATERIALID", "PROCPLANID"}},
                                          {"JOBSTEP000", {"TYPE", "SEQ", "DESCR"}}});
        connection->MirrorTables({"BOM000", "JOBSTEP000"});
        EXPECT_EQ(connection->ReadsWhole("bom000"), keep);
        // A column the table lacks: the caller is told by its type and may refuse; read all
        // the same, it is the query's failure.
        EXPECT_FALSE(connection->ReadWholeTable(
            "BOM000", columns,
            [&](const std::vector<std::string> &declared) {
                types[keep] = declared;
                return false;
            },
            [](const std::vector<FieldValue> &) { ADD_FAILURE() << "a row of a refused read"; }));
        EXPECT_THROW(WholeTable(*connection, "BOM000", columns), ado::Error);
        rows[keep] = WholeTable(*connection, "BOM000",
                                {"MATERIALID", "PROCPLANID", "QUANTITY", "MATERIALID"});
        const std::vector<std::string> steps =
            WholeTable(*connection, "JOBSTEP000", {"SEQ", "TYPE", "DESCR"});
        EXPECT_EQ(steps,
                  (std::vector<std::string>{"3:100000|2:3|5:Saw", "3:-2147483648|2:-12|5:Drill"}));
        connection->EndConsistentRead();
        EXPECT_FALSE(connection->ReadsWhole("BOM000"));
    }
    EXPECT_EQ(rows[1], rows[0]);
    EXPECT_EQ(types[1], types[0]);
    EXPECT_EQ(types[0], (std::vector<std::string>{"JET_TEXT", "JET_DOUBLE", "JET_TEXT", ""}));
    ASSERT_EQ(rows[0].size(), 7u);
    EXPECT_EQ(rows[0][3], "5: M1 |1:<null>|4:2|5: M1 ");
    EXPECT_EQ(rows[0][4], "5:M1|5:A1|1:<null>|5:M1");
}

TEST(LazyIndexes, AFailureToBuildThemIsTheQuerysAndTheReadsFailure)
{
    // Rows that fit under the bound, whose index does not: long identifiers, indexed whole.
    std::string sql =
        "CREATE TABLE BOM000 (PROCPLANID TEXT(255), MATERIALID TEXT(255), "
        "QUANTITY DOUBLE);";
    for (int row = 0; row < 4000; ++row) {
        sql += "INSERT INTO BOM000 VALUES ('" + std::string(200, 'P') + std::to_string(row) +
               "', 'M" + std::to_string(row) + "', 1);";
    }
    testsupport::TempDir dir;
    const std::string path = fixtures::Write(dir, sql, jet::Format::Jet4);
    ::setenv("VANTOREL_MIRROR_LIMIT_MB", "1", 1);
    auto connection = ado::Connection::Create();
    connection->SetLookupIndexes({{"BOM000", {"PROCPLANID"}}});
    connection->Open(fixtures::ConnectionTextFor(path));
    ::unsetenv("VANTOREL_MIRROR_LIMIT_MB");
    const std::string tooMuch =
        "The database file " + path + " holds more data than Vantorel can read (BOM000).";
    connection->BeginConsistentRead();
    connection->MirrorTables({"BOM000"});
    EXPECT_NO_THROW(connection->CheckConsistentRead());
    EXPECT_EQ(connection->CountRows("BOM000"), 4000u);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            connection->Execute("SELECT QUANTITY FROM BOM000 WHERE PROCPLANID = ?", {"x"});
            ADD_FAILURE() << "the lookup ran without its index";
        } catch (const ado::Error &e) {
            EXPECT_EQ(e.Description(), tooMuch);
        }
    }
    try {
        connection->CheckConsistentRead();
        ADD_FAILURE() << "the read passed its check";
    } catch (const ado::Error &e) {
        EXPECT_EQ(e.Description(), tooMuch);
    }
    // The table's rows stay and are read whole as before.
    EXPECT_EQ(WholeTable(*connection, "BOM000", {"MATERIALID"}).front(), "5:M0");
    connection->EndConsistentRead();
    EXPECT_THROW(connection->Execute("SELECT 1 FROM BOM000 WHERE PROCPLANID = ?", {"x"}),
                 ado::Error);
}

}  // namespace
