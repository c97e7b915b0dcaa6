// vantorel-import under fault and contention: a source file that changes while it is read, tables
// it did not make, the GRANTs of the tables it replaces, and a reader copying at the same time.

#include <libpq-fe.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "ProductTables.h"
#include "ReaderPause.h"
#include "ServerFixture.h"
#include "TestSupport.h"
#include "ado/Error.h"

namespace {

using namespace serverfixture;

const std::string kSql = ProductTables() + R"sql(
INSERT INTO PART000 VALUES ('A1', 'Gearbox', 'A1'), ('B2', 'Shaft', 'B2');
INSERT INTO BOM000 VALUES ('A1', 'B2', 2);
)sql";

const std::string kOtherSql = ProductTables() + R"sql(
INSERT INTO PART000 VALUES ('A1', 'Other gearbox', 'A1'), ('C3', 'Wheel', 'C3');
INSERT INTO BOM000 VALUES ('A1', 'C3', 5);
)sql";

/// Every row of `schema`.`table`, sorted, as one text.
std::string Rows(const std::string &schema, const std::string &table)
{
    return Server()->Value("SELECT coalesce(string_agg(t::text, ';' ORDER BY t::text), '') FROM " +
                           schema + ".\"" + table + "\" t");
}

std::string Counter(const std::string &schema)
{
    return Server()->Value("SELECT import_id || ' ' || counter FROM " + schema +
                           ".vantorel_changes");
}

/// The import's error message, or "" when it succeeded.
std::string ImportError(const std::string &path, const std::string &schema)
{
    try {
        Import(path, schema);
    } catch (const ado::Error &e) {
        return e.Description();
    }
    return "";
}

struct FileChange
{
    const char *name;
    void (*change)(const std::string &path, const std::string &other);
};

const FileChange kFileChanges[] = {
    {"ReplacedByRename",
     [](const std::string &path, const std::string &other) {
         std::filesystem::copy_file(other, path + ".new");
         std::filesystem::rename(path + ".new", path);
     }},
    {"RewrittenInPlace",
     [](const std::string &path, const std::string &other) {
         testsupport::WriteFile(path, testsupport::ReadFile(other));
     }},
};

class SourceFileChange : public testing::TestWithParam<FileChange>
{
};

/// The file changes after PART000 was copied and before BOM000 is read: nothing is imported.
TEST_P(SourceFileChange, IsRefusedAndNothingChanges)
{
    SKIP_WITHOUT_SERVER();
    const std::string schema = std::string("changed_") + GetParam().name;
    const std::string path = WriteJet(schema, kSql);
    const std::string other = WriteJet(schema + "_other", kOtherSql);
    Import(path, schema);
    const std::string parts = Rows(schema, "PART000");
    const std::string counter = Counter(schema);

    std::string message;
    {
        ReaderPause pause(Files().File(schema + "_pause"), "BOM000", "start");
        pause.OnPause([&](pid_t) { GetParam().change(path, other); });
        message = ImportError(path, schema);
        EXPECT_TRUE(pause.Join()) << "the reader paused before BOM000";
    }
    EXPECT_EQ(message, "The database file " + path +
                           " was changed while it was being read; nothing was imported.");
    EXPECT_EQ(Rows(schema, "PART000"), parts);
    EXPECT_EQ(Counter(schema), counter);
}

INSTANTIATE_TEST_SUITE_P(Server, SourceFileChange, testing::ValuesIn(kFileChanges),
                         [](const auto &param) { return std::string(param.param.name); });

TEST(ImportSafety, OnlyTheTablesAnImportMadeAreDroppedOrReplaced)
{
    SKIP_WITHOUT_SERVER();
    Server()->Exec(
        "CREATE SCHEMA own; CREATE TABLE own.\"Orders\" (n text); INSERT INTO own.\"Orders\""
        " VALUES ('keep'); CREATE TABLE own.\"Other\" (n text); INSERT INTO own.\"Other\""
        " VALUES ('keep too')");
    // A file's own table of the name that earlier versions kept their list in, listing the
    // other programs' tables: it is a table like any other.
    const std::string path =
        WriteJet("own", kSql +
                            "CREATE TABLE vantorel_tables (name TEXT(50));"
                            "INSERT INTO vantorel_tables VALUES ('Orders'), ('Other');");
    ASSERT_EQ(ImportError(path, "own"), "");
    ASSERT_EQ(ImportError(path, "own"), "");
    EXPECT_EQ(Rows("own", "Orders"), "(keep)");
    EXPECT_EQ(Rows("own", "Other"), "(\"keep too\")");
    EXPECT_EQ(Rows("own", "vantorel_tables"), "(Orders);(Other)");
    EXPECT_EQ(Rows("own", "PART000"), "(A1,Gearbox,A1);(B2,Shaft,B2)");

    // A file with a table of the same name as another program's: reported, nothing changed.
    const std::string counter = Counter("own");
    const std::string clash =
        WriteJet("own_clash",
                 kOtherSql + "CREATE TABLE Orders (N TEXT(5)); INSERT INTO Orders VALUES ('x');");
    EXPECT_EQ(ImportError(clash, "own"),
              "The schema own of the PostgreSQL server host=" + Server()->Host() +
                  " port=5432 dbname=postgres user=postgres already holds Orders, which no import "
                  "made; nothing was changed (rename or drop it, or import into another schema).");
    EXPECT_EQ(Rows("own", "Orders"), "(keep)");
    EXPECT_EQ(Rows("own", "PART000"), "(A1,Gearbox,A1);(B2,Shaft,B2)");
    EXPECT_EQ(Counter("own"), counter);

    // A table the import made but someone dropped and made again is no longer the import's.
    Server()->Exec("DROP TABLE own.\"BOM000\"; CREATE TABLE own.\"BOM000\" (n text)");
    EXPECT_NE(ImportError(path, "own").find("already holds BOM000, which no import made"),
              std::string::npos);

    // The names the import keeps for itself are refused in a file.
    const std::string reserved =
        WriteJet("own_reserved", kSql + "CREATE TABLE vantorel_changes (N TEXT(5));");
    EXPECT_EQ(ImportError(reserved, "own_reserved"),
              "The database " + reserved +
                  " has a table named vantorel_changes, a name that vantorel-import keeps for "
                  "its own bookkeeping.");
}

TEST(ImportSafety, ASchemaImportedByAnEarlierVersionIsTakenOver)
{
    SKIP_WITHOUT_SERVER();
    // What earlier versions left: a list of names, and the trigger on each table they made.
    Server()->Exec(
        "CREATE SCHEMA legacy; CREATE TABLE legacy.vantorel_changes (import_id text NOT NULL,"
        " counter bigint NOT NULL); INSERT INTO legacy.vantorel_changes VALUES ('old', 1);"
        " CREATE TABLE legacy.vantorel_tables (name text PRIMARY KEY);"
        " INSERT INTO legacy.vantorel_tables VALUES ('PART000'), ('Orders');"
        " CREATE FUNCTION legacy.vantorel_count_change() RETURNS trigger LANGUAGE plpgsql AS"
        " $$BEGIN RETURN NULL; END$$;"
        " CREATE TABLE legacy.\"PART000\" (\"PARTID\" text); INSERT INTO legacy.\"PART000\""
        " VALUES ('OLD'); CREATE TRIGGER vantorel_count_change AFTER INSERT ON legacy.\"PART000\""
        " FOR EACH STATEMENT EXECUTE FUNCTION legacy.vantorel_count_change();"
        " CREATE TABLE legacy.\"Orders\" (n text); INSERT INTO legacy.\"Orders\" VALUES ('keep')");
    ASSERT_EQ(ImportError(WriteJet("legacy", kSql), "legacy"), "");
    EXPECT_EQ(Rows("legacy", "PART000"), "(A1,Gearbox,A1);(B2,Shaft,B2)");
    EXPECT_EQ(Rows("legacy", "Orders"), "(keep)") << "listed, but without the trigger";
    EXPECT_EQ(Server()->Value("SELECT count(*) FROM pg_tables WHERE schemaname = 'legacy' AND"
                              " tablename = 'vantorel_tables'"),
              "0");
}

/// Every privilege on `schema`.`table` and its columns, as "grantee privilege [grantable]".
std::string Privileges(const std::string &schema, const std::string &table)
{
    const std::string where = "WHERE n.nspname = '" + schema + "' AND c.relname = '" + table + "'";
    return Server()->Value(
        "SELECT string_agg(g, '; ' ORDER BY g) FROM ("
        " SELECT coalesce(r.rolname, 'PUBLIC') || ' ' || a.privilege_type ||"
        " CASE WHEN a.is_grantable THEN ' grantable' ELSE '' END AS g"
        " FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace,"
        " aclexplode(c.relacl) a LEFT JOIN pg_roles r ON r.oid = a.grantee " +
        where +
        " UNION ALL SELECT coalesce(r.rolname, 'PUBLIC') || ' ' || a.privilege_type || ' (' ||"
        " att.attname || ')' FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
        " JOIN pg_attribute att ON att.attrelid = c.oid, aclexplode(att.attacl) a"
        " LEFT JOIN pg_roles r ON r.oid = a.grantee " +
        where + ") s");
}

TEST(ImportSafety, AReimportKeepsTheGrantsOfTheTablesItReplaces)
{
    SKIP_WITHOUT_SERVER();
    const std::string path = WriteJet("grants", kSql);
    Import(path, "grants");
    Server()->Exec(
        "CREATE ROLE grant_reader LOGIN; CREATE ROLE grant_editor;"
        " GRANT USAGE ON SCHEMA grants TO grant_reader;"
        " GRANT SELECT ON ALL TABLES IN SCHEMA grants TO grant_reader;"
        " GRANT UPDATE, DELETE ON grants.\"PART000\" TO grant_editor WITH GRANT OPTION;"
        " GRANT SELECT ON grants.\"BOM000\" TO PUBLIC;"
        " GRANT UPDATE (\"DESCR\") ON grants.\"PART000\" TO grant_reader");
    const std::string parts = Privileges("grants", "PART000");
    const std::string bom = Privileges("grants", "BOM000");
    ASSERT_NE(parts.find("grant_editor UPDATE grantable"), std::string::npos) << parts;
    ASSERT_NE(parts.find("grant_reader UPDATE (DESCR)"), std::string::npos) << parts;
    ASSERT_NE(bom.find("PUBLIC SELECT"), std::string::npos) << bom;
    const std::string expected = ModelText(Open(Server()->ConnectionText("grants")), "A1");

    Import(path, "grants");
    EXPECT_EQ(Privileges("grants", "PART000"), parts);
    EXPECT_EQ(Privileges("grants", "BOM000"), bom);
    EXPECT_EQ(ModelText(Open(Server()->ConnectionText("grants", "grant_reader")), "A1"), expected);
}

/// A session of its own, for a reader that holds its locks while the import runs.
class Session
{
public:
    Session()
        : m_conn(PQconnectdb(
              ("host=" + Server()->Host() + " port=5432 dbname=postgres user=postgres").c_str()))
    {
    }
    ~Session() { PQfinish(m_conn); }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    /// "" when `sql` worked, else the server's message.
    std::string Exec(const std::string &sql)
    {
        PGresult *r = PQexec(m_conn, sql.c_str());
        const ExecStatusType st = PQresultStatus(r);
        PQclear(r);
        return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK ? "" : PQerrorMessage(m_conn);
    }

private:
    PGconn *m_conn;
};

/// A reader copies the tables in the order of their names, as the viewer does, holding each
/// until it commits; a re-import that starts after its first table neither deadlocks with it
/// nor fails it.
TEST(ImportSafety, AReimportCannotDeadlockAReadersCopy)
{
    SKIP_WITHOUT_SERVER();
    const std::string path = WriteJet("deadlock", kSql);
    Import(path, "deadlock");
    Session reader;
    ASSERT_EQ(reader.Exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"), "");
    ASSERT_EQ(reader.Exec("SELECT count(*) FROM deadlock.\"BOM000\""), "");

    std::string importError = "(running)";
    std::thread import([&] { importError = ImportError(path, "deadlock"); });
    // Until the import waits for the reader's lock.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Server()->Value("SELECT count(*) FROM pg_stat_activity WHERE application_name ="
                           " 'vantorel-import' AND wait_event_type = 'Lock'") != "1" &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string later = reader.Exec("SELECT count(*) FROM deadlock.\"PART000\"");
    const std::string commit = reader.Exec("COMMIT");
    import.join();
    EXPECT_EQ(later, "");
    EXPECT_EQ(commit, "");
    EXPECT_EQ(importError, "");
    EXPECT_EQ(Rows("deadlock", "PART000"), "(A1,Gearbox,A1);(B2,Shaft,B2)");
}

}  // namespace
