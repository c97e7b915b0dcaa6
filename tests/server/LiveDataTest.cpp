// Live data: a change committed on the server is seen by the next user action, and an action
// costs one round trip when nothing changed; re-imports replace everything or nothing.

#include <string>

#include <gtest/gtest.h>

#include "ProductTables.h"
#include "ServerFixture.h"
#include "ado/Error.h"
#include "ado/Recordset.h"

namespace {

using namespace serverfixture;

const std::string kSql = ProductTables() + R"sql(
INSERT INTO PART000 VALUES ('A1', 'Gearbox', 'A1'), ('B2', 'Shaft', 'B2');
INSERT INTO BOM000 VALUES ('A1', 'B2', 2);
)sql";

/// One user action: a consistent read that asks for a part's description.
std::string Description(ado::Connection &c, const std::string &id)
{
    c.BeginConsistentRead();
    std::string text;
    try {
        const auto rs = c.Execute("SELECT DESCR FROM PART000 WHERE PARTID = ?", {id});
        text = rs->Eof() ? "(none)" : rs->ValueAt(0).ToText().value_or("(null)");
        c.Execute("SELECT * FROM BOM000 WHERE PROCPLANID = ?", {id});
    } catch (...) {
        c.EndConsistentRead();
        throw;
    }
    c.EndConsistentRead();
    return text;
}

TEST(LiveData, AChangeBetweenTwoClicksIsShownAtTheSecond)
{
    SKIP_WITHOUT_SERVER();
    Import(WriteJet("live", kSql), "live");
    const auto c = Open(Server()->ConnectionText("live"));
    EXPECT_LE(c->ServerRoundTrips(), 4u) << "open: connect, schema, table list, copy";

    EXPECT_EQ(Description(*c, "A1"), "Gearbox");
    const auto before = c->ServerRoundTrips();
    EXPECT_EQ(Description(*c, "A1"), "Gearbox");
    EXPECT_EQ(c->ServerRoundTrips() - before, 1u) << "nothing changed: one round trip";

    Server()->Exec("UPDATE live.\"PART000\" SET \"DESCR\" = 'Changed' WHERE \"PARTID\" = 'A1'");
    EXPECT_EQ(Description(*c, "A1"), "Changed");
    Server()->Exec("DELETE FROM live.\"PART000\" WHERE \"PARTID\" = 'A1'");
    EXPECT_EQ(Description(*c, "A1"), "(none)");
    Server()->Exec("TRUNCATE live.\"BOM000\"");
    const auto beforeTruncated = c->ServerRoundTrips();
    c->BeginConsistentRead();
    EXPECT_TRUE(c->Execute("SELECT * FROM BOM000")->Eof());
    c->EndConsistentRead();
    EXPECT_EQ(c->ServerRoundTrips() - beforeTruncated, 3u) << "check, table list, copy";
}

TEST(LiveData, ASchemaWithoutTheCounterIsReadAgainAtEveryAction)
{
    SKIP_WITHOUT_SERVER();
    Server()->Exec(
        "CREATE SCHEMA plain; CREATE TABLE plain.\"PART000\" (\"PARTID\" text, \"DESCR\" text,"
        " \"PROCPLANID\" text); INSERT INTO plain.\"PART000\" VALUES ('P', 'first', 'P')");
    const auto c = Open(Server()->ConnectionText("plain"));
    const auto action = [&] {
        c->BeginConsistentRead();
        const std::string text = c->Execute("SELECT DESCR FROM PART000")->ValueAt(0).Text();
        c->EndConsistentRead();
        return text;
    };
    EXPECT_EQ(action(), "first");
    Server()->Exec("UPDATE plain.\"PART000\" SET \"DESCR\" = 'second'");
    EXPECT_EQ(action(), "second");
}

TEST(LiveData, AReimportReplacesEveryTableAtOnceOrNotAtAll)
{
    SKIP_WITHOUT_SERVER();
    Import(
        WriteJet("first", kSql + "CREATE TABLE EXTRA (X TEXT(5)); INSERT INTO EXTRA VALUES ('x');"),
        "again");
    const auto c = Open(Server()->ConnectionText("again"));
    EXPECT_EQ(Description(*c, "A1"), "Gearbox");
    const std::string counter = Server()->Value("SELECT counter FROM again.vantorel_changes");

    Import(WriteJet("second", ProductTables() + "INSERT INTO PART000 VALUES ('A1', 'New', 'A1');"),
           "again");
    EXPECT_EQ(Description(*c, "A1"), "New");
    EXPECT_EQ(Server()->Value("SELECT count(*) FROM pg_tables WHERE schemaname = 'again' AND "
                              "tablename = 'EXTRA'"),
              "0")
        << "a table of the earlier import that the new file lacks is gone";
    const std::string raised = Server()->Value("SELECT counter FROM again.vantorel_changes");
    EXPECT_NE(raised, counter);

    // The third file's second table cannot replace what stands in its way: nothing changes.
    Server()->Exec("CREATE VIEW again.\"ZZZ\" AS SELECT 1 AS one");
    EXPECT_THROW(Import(WriteJet("third", ProductTables() +
                                              "INSERT INTO PART000 VALUES ('A1', 'Third', 'A1');"
                                              "CREATE TABLE ZZZ (A TEXT(5));"),
                        "again"),
                 ado::Error);
    EXPECT_EQ(Description(*c, "A1"), "New");
    EXPECT_EQ(Server()->Value("SELECT counter FROM again.vantorel_changes"), raised);
}

}  // namespace
