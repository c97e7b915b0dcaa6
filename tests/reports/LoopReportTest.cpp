// Loops of both kinds, quantities that are texts, Null or not numbers, the load limit, and a
// database file that cannot be read in the middle of a report.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelSuite.h"
#include "ReportFixtures.h"
#include "ReportRows.h"
#include "TempDir.h"
#include "ado/Error.h"
#include "jetwriter/JetWriter.h"
#include "model/TPart.h"
#include "model/UserAction.h"
#include "reports/Explosion.h"
#include "reports/ReportKind.h"
#include "reports/Routing.h"
#include "reports/Summary.h"
#include "reports/WhereUsed.h"
#include "schema/Schema.h"
#include "start/MainModule.h"

namespace {

// Runs the reports against a small database of awkward data and compares them with literal rows,
// each flattened to one text with its cells joined by " | ". The fixture's tests share the open
// MainModule::gConnection and the static load limit of TPart, so the test that lowers the limit
// puts it back. The failure test stands outside the fixture and ruins a database file of its own,
// since the shared one must stay readable for the other tests.
class Loops : public ModelSuite<Loops>
{
public:
    static constexpr const char *kName = "report_loops";
    static std::string Sql() { return LoopSql(); }
};

using Rows = std::vector<std::string>;

// Each extended quantity is the parent's figure times the line's own: X is 1 * 2 = 2, Y is 2 * 3 =
// 6, and X met again is 6 * 1 = 6. The row that closes a loop is still listed with its figures,
// but nothing follows below it. A text or Null quantity leaves its cell empty and counts as 0 in
// the extended one.
TEST_F(Loops, ExplosionStopsAtBothKindsOfLoopAndSaysSo)
{
    reports::ReportOptions options;
    options.operations = true;
    const Rows expected = {
        "0 | L |  | 1 | ",
        "1 | X | 2 | 2 | ",
        "2 | Y | 3 | 6 | ",
        "3 | X | 1 | 6 | Loop: X is already used above this place in its own bill of materials.",
        "3 | M |  | 0 | quantity \"two\" is not a number",
        "3 | K |  | 0 | Null quantity",
        "2 | J1 |  |  | ",
        "2 | J2 |  |  | ",
        "2 | J1 |  |  | Loop: the chain of job steps of plan X comes back to J1 here.",
    };
    EXPECT_EQ(ReportRows(reports::Explode(MainModule::gConnection, "L", options),
                         {"Level", "ID", "Quantity", "Extended quantity", "Note"}),
              expected);
}

// X totals 8 because both of its places count: 2 directly under L and 6 under Y, where it closes
// the loop. Y stays at 6, as the second X is not followed down to another Y.
TEST_F(Loops, SummaryCountsPlaceByPlaceAndFlagsTheLoop)
{
    const reports::Report report = reports::Summarize(MainModule::gConnection, "L", {});
    const Rows expected = {
        "M | 0 | includes Null or non-number quantities, counted as 0",
        "K | 0 | includes Null or non-number quantities, counted as 0",
        "L | 1 | ",
        "X | 8 | loop: closes a loop at some place, not followed there",
        "Y | 6 | ",
    };
    EXPECT_EQ(ReportRows(report, {"ID", "Total quantity", "Note"}), expected);
    ASSERT_FALSE(report.notes.empty());
    EXPECT_NE(report.notes[0].find("loop"), std::string::npos);
}

// Going up from X, the quantities multiply along the path: Y uses 1 X and X uses 3 Y, so the
// closing row shows 1 * 3 = 3.
TEST_F(Loops, WhereUsedStopsAtALineLeadingBackDown)
{
    const Rows expected = {
        "0 | X |  | 1 |  | ",
        "1 | L | 2 | 2 | yes | ",
        "1 | Y | 1 | 1 |  | ",
        "2 | X | 3 | 3 |  | loop: X is already below this place",
    };
    EXPECT_EQ(ReportRows(reports::WhereUsed(MainModule::gConnection, "X", {}),
                         {"Level", "ID", "Quantity", "Extended quantity", "Top", "Note"}),
              expected);
}

TEST_F(Loops, RoutingLeavesOutTheStepThatComesBack)
{
    const reports::Report report = reports::Routing(MainModule::gConnection, "L", {});
    // X is followed at one place with 2 units: J1 and J2 once each.
    EXPECT_EQ(ReportRows(report, {"Resource", "Operations", "Run time (min)"}),
              (Rows{"R | 2 | 6"}));
    bool noted = false;
    for (const std::string &note : report.notes) {
        noted = noted || note.find("comes back to J1") != std::string::npos;
    }
    EXPECT_TRUE(noted);
}

TEST_F(Loops, TheLoadLimitIsMarkedWhereTheReportStopped)
{
    const std::int64_t saved = TPart::MaxObjectsPerLoad();
    TPart::SetMaxObjectsPerLoad(2);
    const reports::Report explosion = reports::Explode(MainModule::gConnection, "L", {});
    const reports::Report summary = reports::Summarize(MainModule::gConnection, "L", {});
    // Restored before the checks, because a failing ASSERT returns from the test at once and would
    // leave the limit of 2 to the tests that run later.
    TPart::SetMaxObjectsPerLoad(saved);
    EXPECT_EQ(ReportRows(explosion, {"ID", "Note"}),
              (Rows{"L | ", "X | ",
                    "Y | Loading stopped here: the piece list of L has more than 2 parts and "
                    "operations."}));
    ASSERT_FALSE(explosion.notes.empty());
    EXPECT_NE(explosion.notes.back().find("stopped at 2"), std::string::npos);
    EXPECT_EQ(ReportRows(summary, {"ID", "Note"}).back(),
              "Y | load limit: the walk stopped below this part");
}

TEST(ReportFailure, AFileThatCannotBeReadFailsTheReportInsteadOfGivingAWrongOne)
{
    // Looked up by key, and with every table read whole at its first lookup.
    for (const UserAction::BulkReads bulk :
         {UserAction::BulkReads::AsNeeded, UserAction::BulkReads::Always}) {
        SCOPED_TRACE(bulk == UserAction::BulkReads::Always ? "read whole" : "as needed");
        const testsupport::TempDir dir;
        const std::string path = dir.File("damaged.mdb");
        jet::WriteFromSqlScript(StructureSql(), path, jet::Format::Jet3);
        std::shared_ptr<ado::Connection> connection = ado::Connection::Create();
        connection->SetLookupIndexes(schema::LookupIndexes());
        connection->Open("Provider=Microsoft.Jet.OLEDB.3.51;Data Source=" + path + ";");
        // Replaced by garbage of whole pages after the open: every query of the report falls
        // back to nothing, and the report must not pass that off as an empty structure.
        const auto size = std::filesystem::file_size(path);
        {
            // Opening with trunc empties the file, so its size is taken beforehand. The block
            // closes the stream, which puts the garbage on disk before the first report reads it.
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file << std::string(size, 'x');
        }
        UserAction::SetBulkReadMode(bulk);
        for (const reports::ReportKind kind :
             {reports::ReportKind::Explode, reports::ReportKind::Summary,
              reports::ReportKind::WhereUsed, reports::ReportKind::Routing}) {
            try {
                reports::ReportOptions options;
                options.operations = true;
                reports::RunReport(kind, connection, "T", options);
                // Reached only when RunReport returns without throwing, which is the failure this
                // test looks for.
                ADD_FAILURE() << reports::ReportName(kind) << " gave a report";
            } catch (const ado::Error &e) {
                // The message has to name the file, so that the user can tell which database could
                // not be read.
                EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            }
        }
        // The mode is set through a static call and would outlast this test.
        UserAction::SetBulkReadMode(UserAction::BulkReads::AsNeeded);
    }
}

}  // namespace
