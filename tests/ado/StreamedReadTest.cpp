// A table that ReadWholeWithoutMirror names is read whole straight from the reader's stream:
// the same rows, values, kinds, order and declared types as the mirrored read, nothing written
// into the mirror, a later query mirroring it as before, and the failures of a consistent read
// (a change of the file during the stream, the bound, a missing table or column) told as
// before.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/ReaderPause.h"
#include "Fixtures.h"
#include "WholeTableLines.h"
#include "ado/Connection.h"
#include "ado/DatabaseFile.h"
#include "ado/Error.h"
#include "ado/FieldValue.h"
#include "ado/JetReader.h"
#include "ado/Recordset.h"

namespace {

namespace fs = std::filesystem;
using ado::FieldValue;

/// What a whole-table read gave, which must succeed.
std::vector<std::string> WholeTable(ado::Connection &connection, const std::string &table,
                                    const std::vector<std::string> &columns)
{
    // The flag starts false, so a read that returns without setting it fails the check. The check
    // is non-fatal and the lines still go back to the caller. An ado::Error is not caught here,
    // which the tests of failing reads below rely on.
    bool read = false;
    std::vector<std::string> lines = WholeTableLines(connection, table, columns, &read);
    EXPECT_TRUE(read);
    return lines;
}

// Opens the file the same way for both modes, so two connections differ only in the tables named
// for streaming. The settings go in before Open. The names also cover matching: "kinds" must match
// the table KINDS whatever the case, and "JS*VR000" must match JS3VR000.
std::shared_ptr<ado::Connection> Open(const std::string &path, bool streamed)
{
    auto connection = ado::Connection::Create();
    connection->SetLookupIndexes({{"BOM000", {"PROCPLANID"}}});
    if (streamed)
        connection->ReadWholeWithoutMirror({"BOM000", "kinds", "JS*VR000", "PART000"});
    connection->Open(fixtures::ConnectionTextFor(path));
    return connection;
}

/// Every column kind the writer makes, with the values that a conversion would change: Null
/// beside the empty text, texts that read as numbers, blanks around and after texts, non-ASCII,
/// the edges of each number kind; and a BOM000 of many pages.
std::string KindsSql()
{
    std::string sql = std::string(fixtures::ProductSql) +
                      "CREATE TABLE KINDS (T TEXT(255), S SMALLINT, I INTEGER, D DOUBLE, "
                      "R REAL, U TEXT(10));"
                      "INSERT INTO KINDS VALUES ('12', 1, 1, 1.5, 0.25, '  ');"
                      "INSERT INTO KINDS VALUES (' 12 ', -32768, -2147483648, -0.0, -1, '');"
                      "INSERT INTO KINDS VALUES ('1e3', 32767, 2147483647, 3.0, 1e30, NULL);"
                      "INSERT INTO KINDS VALUES ('', NULL, NULL, NULL, NULL, 'x  ');"
                      "INSERT INTO KINDS VALUES (NULL, 0, 0, 1e300, 0.1, '0x10');"
                      "INSERT INTO KINDS VALUES ('trailing   ', 7, 8, 0.1, 2.5e-40, '-0');"
                      "INSERT INTO KINDS VALUES ('Größe € – Maß', 5, 6, 4.9e-324, 3, '1.50');"
                      "INSERT INTO KINDS VALUES ('" +
                      std::string(255, 'w') + "', 2, 3, -2.5, -0.5, '00012');";
    // The remainders mix the cases at different intervals. Row 3 gives 'P3', '3', 3.25; row 5
    // gives ' 5' with a leading blank; row 7 gives a NULL quantity; row 35 has both the blank and
    // the NULL. PROCPLANID repeats every 97 rows, so 'P3' comes back at row 100.
    for (int row = 0; row < 6000; ++row) {
        const std::string n = std::to_string(row);
        sql += "INSERT INTO BOM000 VALUES ('P" + std::to_string(row % 97) + "', '" +
               (row % 5 == 0 ? std::string(" ") + n : n) + "', " +
               (row % 7 == 0 ? std::string("NULL") : std::to_string(row) + ".25") + ");";
    }
    return sql;
}

class StreamedRows : public testing::TestWithParam<jet::Format>
{
};

// Two connections read the same file, one streaming and one mirroring, and each result is compared
// as lines. The order matters: all streamed reads come first, because the query and the count at
// the end mirror BOM000 and KINDS, and from then on they are no longer streamed.
TEST_P(StreamedRows, EqualTheMirroredReadAndLeaveTheTableUnmirrored)
{
    // Declared before the connections, so it is destroyed after them and the folder outlives both.
    testsupport::TempDir dir;
    const std::string path = fixtures::Write(dir, KindsSql(), GetParam());
    const auto mirrored = Open(path, false);
    const auto streamed = Open(path, true);
    struct Read
    {
        const char *table;
        std::vector<std::string> columns;
    };
    // In another order than the table's, a column twice, names in another case.
    const Read reads[] = {
        {"KINDS", {"U", "T", "S", "I", "D", "R", "t"}},
        {"kinds", {"r"}},
        {"BOM000", {"QUANTITY", "PROCPLANID", "MATERIALID"}},
        {"JS3VR000", {"STIMEXP", "JSID", "PROCPLANID"}},
        {"PART000", {"DESCR", "PARTID"}},
    };
    // Only the streaming connection is inside a consistent read. The check after the loop then
    // shows that streaming several tables from an unchanged file leaves no failure behind.
    streamed->BeginConsistentRead();
    // The load's tables are left to their first use.
    streamed->MirrorTables({"BOM000", "KINDS"});
    for (const Read &read : reads) {
        // KINDS comes round twice, in two spellings. The second round passes only if the first
        // stream left the table unmirrored.
        EXPECT_TRUE(streamed->ReadsWhole(read.table)) << read.table;
        // A whole-table read must count as exactly one executed query, however many rows it passes
        // on. The count is taken right before the read so that nothing else falls between.
        const std::uint64_t before = streamed->ExecuteCount();
        const std::vector<std::string> rows = WholeTable(*streamed, read.table, read.columns);
        EXPECT_EQ(streamed->ExecuteCount(), before + 1);
        EXPECT_EQ(rows, WholeTable(*mirrored, read.table, read.columns)) << read.table;
        EXPECT_GT(rows.size(), 1u) << read.table;
        EXPECT_FALSE(streamed->Mirrored(read.table)) << read.table;
        // Holds only after the comparison above, whose read is what makes this connection mirror
        // the table.
        EXPECT_TRUE(mirrored->Mirrored(read.table)) << read.table;
    }
    EXPECT_NO_THROW(streamed->CheckConsistentRead());
    // ProductSql alone gives 4 lines for BOM000, as a later test checks, and KindsSql adds 6000
    // rows: 6004. This also shows that a table already streamed can be streamed again within the
    // same consistent read.
    EXPECT_EQ(WholeTable(*streamed, "BOM000", {"MATERIALID"}).size(), 6004u);
    // A table not named is mirrored as before.
    EXPECT_EQ(WholeTable(*streamed, "MATL001", {"QUONHAND"}),
              WholeTable(*mirrored, "MATL001", {"QUONHAND"}));
    EXPECT_TRUE(streamed->Mirrored("MATL001"));
    EXPECT_FALSE(streamed->ReadsWhole("MATL001"));
    // A later query mirrors the table; its whole-table reads then answer from the mirror.
    const auto lines = streamed->Execute(
        "SELECT MATERIALID FROM BOM000 WHERE PROCPLANID = ? ORDER BY rowid", {"P3"});
    ASSERT_FALSE(lines->Eof());
    // The first row with 'P3' in rowid order is generated row 3, whose MATERIALID is '3' without a
    // blank, since 3 is not a multiple of 5. A mirror filled in another order would put a
    // different row first.
    EXPECT_EQ(lines->Fields().Item(0).Value().Text(), "3");
    EXPECT_TRUE(streamed->Mirrored("BOM000"));
    EXPECT_FALSE(streamed->ReadsWhole("BOM000"));
    EXPECT_EQ(WholeTable(*streamed, "BOM000", {"QUANTITY", "MATERIALID"}),
              WholeTable(*mirrored, "BOM000", {"QUANTITY", "MATERIALID"}));
    // Counting rows is enough to mirror a table: KINDS was still unmirrored after the loop and is
    // mirrored on the next line. The 8 are the rows that KindsSql inserts.
    EXPECT_EQ(streamed->CountRows("KINDS"), 8u);
    EXPECT_TRUE(streamed->Mirrored("KINDS"));
    streamed->EndConsistentRead();
}

INSTANTIATE_TEST_SUITE_P(Formats, StreamedRows, testing::ValuesIn(fixtures::AllFormats),
                         [](const auto &param) { return fixtures::FormatName(param.param); });

TEST(StreamedRead, EveryRealFileReadsAsItsMirror)
{
    const fs::path folder = testsupport::RealFilesDir();
    if (!fs::exists(folder))
        GTEST_SKIP() << "the real files are not beside the repository (../shared/real-files)";
    // Counts only tables that both connections read and that were compared, so the final check can
    // tell a real comparison from a folder where nothing could be read.
    int tables = 0;
    for (const auto &entry : fs::recursive_directory_iterator(folder)) {
        // The comparison is exact, so a file with its extension in capitals is passed over.
        const std::string ext = entry.path().extension().string();
        if (ext != ".mdb" && ext != ".accdb")
            continue;
        const std::string path = entry.path().string();
        std::vector<ado::CatalogTable> catalog;
        // The catalog is read directly with the reader, before either connection exists, so both
        // are asked for the same tables and columns.
        try {
            const ado::DatabaseFile file = ado::DatabaseFile::Check(path);
            catalog = ado::JetReader(file).ReadCatalog();
        } catch (const ado::Error &) {
            continue;  // a file the viewer does not open (encrypted) has nothing to compare
        }
        auto mirrored = ado::Connection::Create();
        mirrored->Open(fixtures::ConnectionTextFor(path));
        auto streamed = ado::Connection::Create();
        std::vector<std::string> names;
        for (const ado::CatalogTable &table : catalog)
            names.push_back(table.name);
        // Names every table of the catalog, so no table of this file falls back to the mirror on
        // this connection.
        streamed->ReadWholeWithoutMirror(names);
        streamed->Open(fixtures::ConnectionTextFor(path));
        for (const ado::CatalogTable &table : catalog) {
            std::vector<std::string> columns;
            for (const ado::CatalogColumn &column : table.columns)
                columns.push_back(column.name);
            std::vector<std::string> expected;
            // The mirrored read goes first and decides what is expected: either its lines, or the
            // text of its error, which the streamed read must then repeat word for word.
            try {
                expected = WholeTable(*mirrored, table.name, columns);
            } catch (const ado::Error &e) {
                // Not read by the mirror either: the stream fails alike.
                try {
                    WholeTable(*streamed, table.name, columns);
                    ADD_FAILURE() << path << ", " << table.name << ": streamed, not mirrored";
                } catch (const ado::Error &s) {
                    EXPECT_EQ(s.Description(), e.Description());
                }
                // A table that fails on both sides has no lines to compare and is left out of the
                // count.
                continue;
            }
            EXPECT_EQ(WholeTable(*streamed, table.name, columns), expected)
                << path << ", table " << table.name;
            EXPECT_FALSE(streamed->Mirrored(table.name));
            ++tables;
        }
    }
    // Twenty compared tables or fewer fail the test, so it cannot pass on files that were all
    // skipped.
    EXPECT_GT(tables, 20);
}

TEST(StreamedRead, AMissingTableOrColumnIsToldAsBeforeAndIsNoReadFailure)
{
    testsupport::TempDir dir;
    const std::string path = fixtures::Write(dir, fixtures::ProductSql, jet::Format::Jet4);
    // The same expectations run in both modes, mirrored first, so streaming is held to the exact
    // messages of the mirror.
    for (const bool streamedRead : {false, true}) {
        const auto connection = Open(path, streamedRead);
        connection->BeginConsistentRead();
        std::vector<std::string> types;
        // The first callback gets the declared types before any row. Returning false refuses the
        // read: no row may follow, and ReadWholeTable itself returns false without throwing.
        EXPECT_FALSE(connection->ReadWholeTable(
            "BOM000", {"QUANTITY", "NOSUCH"},
            [&](const std::vector<std::string> &declared) {
                types = declared;
                return false;
            },
            [](const std::vector<FieldValue> &) { ADD_FAILURE() << "a row of a refused read"; }));
        // The types come in the order of the columns asked for, and a column the table lacks is
        // told by an empty type in its place.
        EXPECT_EQ(types, (std::vector<std::string>{"JET_DOUBLE", ""}));
        try {
            WholeTable(*connection, "BOM000", {"QUANTITY", "NOSUCH"});
            ADD_FAILURE() << "a missing column was read";
        } catch (const ado::Error &e) {
            EXPECT_EQ(e.Description(),
                      "The database " + path + " has no column named NOSUCH in table BOM000.");
        }
        try {
            WholeTable(*connection, "NOSUCH", {"A"});
            ADD_FAILURE() << "a missing table was read";
        } catch (const ado::Error &e) {
            EXPECT_EQ(e.Description(), "The database " + path + " has no table named NOSUCH.");
        }
        // Neither a refused read nor a missing name counts as a failure of the consistent read,
        // unlike a changed file or a passed bound, which the check reports again.
        EXPECT_NO_THROW(connection->CheckConsistentRead());
        // The refused reads still left BOM000 mirrored in the mirrored mode, while the streamed
        // mode got its answers without mirroring it.
        EXPECT_EQ(connection->Mirrored("BOM000"), !streamedRead);
        connection->EndConsistentRead();
    }
}

TEST(StreamedRead, TheCallersExceptionPassesOnAndIsNoReadFailure)
{
    testsupport::TempDir dir;
    const std::string path = fixtures::Write(dir, fixtures::ProductSql, jet::Format::Jet3);
    const auto connection = Open(path, true);
    connection->BeginConsistentRead();
    const auto accept = [](const std::vector<std::string> &) { return true; };
    // An exception of a foreign type thrown from the row callback must come out with its type
    // kept, not turned into an ado::Error.
    EXPECT_THROW(connection->ReadWholeTable(
                     "BOM000", {"QUANTITY"}, accept,
                     [](const std::vector<FieldValue> &) { throw std::runtime_error("mine"); }),
                 std::runtime_error);
    // The harder case: the callback throws the same type that the reader's own failures use, so
    // the type alone cannot tell them apart. The description must arrive unchanged, and the check
    // below must not take it for a read failure.
    try {
        connection->ReadWholeTable(
            "BOM000", {"QUANTITY"}, accept,
            [](const std::vector<FieldValue> &) { throw ado::Error("The caller's own failure."); });
        ADD_FAILURE() << "the caller's Error was swallowed";
    } catch (const ado::Error &e) {
        EXPECT_EQ(e.Description(), "The caller's own failure.");
    }
    EXPECT_NO_THROW(connection->CheckConsistentRead());
    // The table is read again, whole.
    EXPECT_EQ(WholeTable(*connection, "BOM000", {"QUANTITY"}).size(), 4u);
    connection->EndConsistentRead();
}

/// What happens to the file while the reader streams BOM000, and what the read then says.
struct Change
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique within the table.
    const char *name;
    const char *point;
    // A plain function pointer, so the lambdas in the table cannot capture anything. Both paths
    // are passed in because they are known only once the test has made its folder.
    void (*apply)(const std::string &path, const std::string &other);
    const char *description;
};

// The replacement is itself a valid database, so the read cannot fail on broken content; only
// noticing that the file is another one gives the expected error. The "end" case makes the change
// after the last row, when all rows have already been read.
const Change Changes[] = {
    {"replaced_during_the_stream", "row",
     [](const std::string &p, const std::string &other) { fs::rename(other, p); },
     "The database file <db> was changed while it was being read."},
    {"replaced_after_the_last_row", "end",
     [](const std::string &p, const std::string &other) { fs::rename(other, p); },
     "The database file <db> was changed while it was being read."},
    {"deleted_during_the_stream", "row",
     [](const std::string &p, const std::string &) { fs::remove(p); },
     "The database file <db> does not exist."},
};

class ChangeDuringStream : public testing::TestWithParam<Change>
{
};

TEST_P(ChangeDuringStream, FailsTheReadAsTheMirrorsReadFails)
{
    const Change &change = GetParam();
    for (const bool streamedRead : {false, true}) {
        testsupport::TempDir dir;
        const std::string path =
            fixtures::Write(dir, std::string(fixtures::ProductSql), jet::Format::Jet3);
        // Lies in the same folder, so the rename replaces the file in one step. Its extra BOM000
        // row makes its content differ from the first file.
        const std::string other = fixtures::Write(
            dir, std::string(fixtures::ProductSql) + "INSERT INTO BOM000 VALUES ('X', 'Y', 1);",
            jet::Format::Jet3, "other.mdb");
        std::string expected = change.description;
        // The path exists only at run time, so the four characters of the <db> marker are replaced
        // by it here.
        expected.replace(expected.find("<db>"), 4, path);
        const auto connection = Open(path, streamedRead);
        connection->BeginConsistentRead();
        // Runs while the file is still unchanged, so the failure expected below can come only from
        // the change made during the pause.
        connection->Verify();
        std::string failure;
        {
            // The block limits the pause to this one read; the reads after it run without
            // stopping.
            ReaderPause pause(dir.File("pause"), "BOM000", change.point);
            pause.OnPause([&](pid_t) { change.apply(path, other); });
            try {
                WholeTable(*connection, "BOM000", {"MATERIALID"});
                ADD_FAILURE() << "the read of a changed file passed";
            } catch (const ado::Error &e) {
                failure = e.Description();
            }
            // Without this a reader that never paused would leave the file unchanged, and the test
            // would not have exercised the change at all. It is fatal because the later checks
            // would then mean nothing.
            ASSERT_TRUE(pause.Join()) << "no reader paused at BOM000:" << change.point;
        }
        EXPECT_EQ(failure, expected) << (streamedRead ? "streamed" : "mirrored");
        // Within the read, the table fails again at once, and so does the read's check.
        try {
            // The failure is kept for the rest of the consistent read. In the replaced cases a
            // valid file lies at the path by now, and a fresh read would succeed with rows from
            // another state of the data.
            WholeTable(*connection, "BOM000", {"MATERIALID"});
            ADD_FAILURE() << "the table was read again within the read";
        } catch (const ado::Error &e) {
            EXPECT_EQ(e.Description(), expected);
        }
        try {
            connection->CheckConsistentRead();
            ADD_FAILURE() << "the read's check passed";
        } catch (const ado::Error &e) {
            EXPECT_EQ(e.Description(), expected);
        }
        EXPECT_FALSE(connection->Mirrored("BOM000"));
        connection->EndConsistentRead();
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangeDuringStream, testing::ValuesIn(Changes),
                         [](const auto &param) { return std::string(param.param.name); });

// The long PROCPLANID texts alone come to over 1,200,000 characters (6000 rows of 200 and more),
// past a limit of 1 MB. Only MATERIALID is asked for, at most 5 characters a row or 30,000 in all,
// so the bound must count the table's data and not just the requested column.
TEST(StreamedRead, HoldsTheMirrorsBound)
{
    std::string sql =
        "CREATE TABLE BOM000 (PROCPLANID TEXT(255), MATERIALID TEXT(20), "
        "QUANTITY DOUBLE);";
    for (int row = 0; row < 6000; ++row) {
        sql += "INSERT INTO BOM000 VALUES ('" + std::string(200, 'P') + std::to_string(row) +
               "', 'M" + std::to_string(row) + "', 1);";
    }
    testsupport::TempDir dir;
    const std::string path = fixtures::Write(dir, sql, jet::Format::Jet4);
    const std::string tooMuch =
        "The database file " + path + " holds more data than Vantorel can read (BOM000).";
    for (const bool streamedRead : {false, true}) {
        ::setenv("VANTOREL_MIRROR_LIMIT_MB", "1", 1);
        // The limit is in the environment only while the connection is opened and is removed
        // straight after, so it must be picked up here, and the tests that follow are not affected
        // by it.
        const auto connection = Open(path, streamedRead);
        ::unsetenv("VANTOREL_MIRROR_LIMIT_MB");
        connection->BeginConsistentRead();
        try {
            WholeTable(*connection, "BOM000", {"MATERIALID"});
            ADD_FAILURE() << "a table past the bound was read";
        } catch (const ado::Error &e) {
            EXPECT_EQ(e.Description(), tooMuch);
        }
        try {
            connection->CheckConsistentRead();
            ADD_FAILURE() << "the read's check passed";
        } catch (const ado::Error &e) {
            EXPECT_EQ(e.Description(), tooMuch);
        }
        connection->EndConsistentRead();
        // Asked after the consistent read has ended: a table that passed the bound must not stay
        // behind as a partly filled mirror in either mode.
        EXPECT_FALSE(connection->Mirrored("BOM000"));
    }
}

}  // namespace
