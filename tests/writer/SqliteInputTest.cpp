// What is taken from the SQLite input: user tables (not views, not SQLite's own tables) with
// all their columns, generated ones included, and declared types in any spelling the mapping
// allows.

#include <gtest/gtest.h>

#include "LibmdbReader.h"
#include "TempDir.h"
#include "jetwriter/JetWriter.h"

using namespace writertest;
using testsupport::TempDir;

namespace {

// One SQL script and what libmdb must read back from the database made of it.
struct InputCase
{
    const char *name;
    const char *sql;
    const char *table;
    // In declared order. Text sizes equal the declared length, so varchar( 12 ) reads back as 12.
    std::vector<ReadColumn> columns;  // Jet 3 types and sizes
    // The kind of a Cell counts as well as its value: the 4 put into a DOUBLE column must come
    // back as ofDouble(4), not as an integer.
    std::vector<std::vector<Cell>> rows;
    std::size_t tables;  // user tables in the file
};

const InputCase kInputs[] = {
    {"DeclaredTypesInAnySpelling",
     "CREATE TABLE t (a smallint, b Integer, c real, d double, e varchar( 12 ), f text (1));"
     "INSERT INTO t VALUES (1, 2, 3.5, 4, 'x', 'y');",
     "t",
     {{"a", 3, 2}, {"b", 4, 4}, {"c", 7, 8}, {"d", 7, 8}, {"e", 10, 12}, {"f", 10, 1}},
     {{Cell::ofInteger(1), Cell::ofInteger(2), Cell::ofDouble(3.5), Cell::ofDouble(4),
       Cell::ofText("x"), Cell::ofText("y")}},
     1},
    {"GeneratedColumnsAreWritten",
     "CREATE TABLE g (a INTEGER, b INTEGER GENERATED ALWAYS AS (a * 2) VIRTUAL, c VARCHAR(5));"
     "INSERT INTO g (a, c) VALUES (21, 'z');",
     "g",
     {{"a", 4, 4}, {"b", 4, 4}, {"c", 10, 5}},
     {{Cell::ofInteger(21), Cell::ofInteger(42), Cell::ofText("z")}},
     1},
    {"ViewsAndSqliteTablesAreLeftOut",
     "CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, v SMALLINT);"
     "INSERT INTO t (v) VALUES (5); CREATE VIEW w AS SELECT v FROM t; ANALYZE;",
     "t",
     {{"id", 4, 4}, {"v", 3, 2}},
     {{Cell::ofInteger(1), Cell::ofInteger(5)}},
     1},
    {"WithoutRowidTables",
     "CREATE TABLE k (code VARCHAR(3) PRIMARY KEY, n INTEGER) WITHOUT ROWID;"
     "INSERT INTO k VALUES ('b', 2), ('a', 1);",
     "k",
     {{"code", 10, 3}, {"n", 4, 4}},
     {{Cell::ofText("a"), Cell::ofInteger(1)}, {Cell::ofText("b"), Cell::ofInteger(2)}},
     1},
    {"QuotesInNames",
     "CREATE TABLE \"it's \"\"x\"\"\" (\"a \"\"b\"\"\" INTEGER); INSERT INTO \"it's \"\"x\"\"\" "
     "VALUES (7);",
     "it's \"x\"",
     {{"a \"b\"", 4, 4}},
     {{Cell::ofInteger(7)}},
     1},
};

// Without this, GoogleTest would print a failing case as raw bytes.
void PrintTo(const InputCase &c, std::ostream *os)
{
    *os << c.name;
}

class SqliteInput : public testing::TestWithParam<InputCase>
{
};

TEST_P(SqliteInput, TablesAndColumnsTaken)
{
    const InputCase &c = GetParam();
    TempDir dir;
    // No format is passed, so the writer's default applies; the expected types and sizes are those
    // of Jet 3.
    ASSERT_NO_THROW(jet::WriteFromSqlScript(c.sql, dir.File("out.mdb")));
    ReadDatabase db;
    std::string error;
    ASSERT_TRUE(LibmdbReader::read(dir.File("out.mdb"), db, error)) << error;
    // The count catches a table too many, such as the view w or the table SQLite keeps for
    // AUTOINCREMENT.
    EXPECT_EQ(db.size(), c.tables);
    // Must come before db[c.table], which would insert an empty table for a missing name.
    ASSERT_TRUE(db.count(c.table)) << "table missing";
    const ReadTable &t = db[c.table];
    // Fatal, because the loop indexes both lists by the same i.
    ASSERT_EQ(t.columns.size(), c.columns.size());
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
        EXPECT_EQ(t.columns[i].name, c.columns[i].name);
        EXPECT_EQ(t.columns[i].type, c.columns[i].type) << c.columns[i].name;
        EXPECT_EQ(t.columns[i].size, c.columns[i].size) << c.columns[i].name;
    }
    // Row order counts too. The WITHOUT ROWID case inserts 'b' before 'a' but expects key order,
    // 'a' first.
    EXPECT_EQ(t.rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(Cases, SqliteInput, testing::ValuesIn(kInputs),
                         [](const testing::TestParamInfo<InputCase> &param) {
                             return std::string(param.param.name);
                         });

}  // namespace
