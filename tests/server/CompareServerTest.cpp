// The comparison across storages: the same product in a Jet 3 file, a Jet 4 file and a copy on
// the server compares as unchanged (by line with operations, and summarized), and a change made
// in the file only is found against the server copy.

#include <string>

#include <gtest/gtest.h>

#include "CompareFixtures.h"
#include "Fixtures.h"
#include "ReportRows.h"
#include "ServerFixture.h"
#include "reports/Compare.h"
#include "start/MainModule.h"

namespace {

using namespace serverfixture;

TEST(CompareAcrossStorages, Jet3Jet4AndTheServerCopyHoldTheSameStructure)
{
    SKIP_WITHOUT_SERVER();
    const std::string jet4 = WriteJet("compare_before", CompareBeforeSql());
    const std::string jet3 =
        fixtures::Write(Files(), CompareBeforeSql(), jet::Format::Jet3, "compare_before3.mdb");
    const std::string after = WriteJet("compare_after", CompareAfterSql());
    ASSERT_NO_THROW(Import(jet4, "compare_before"));
    const auto server = Open(Server()->ConnectionText("compare_before"));
    const auto file4 = MainModule::OpenConnection(MainModule::ConnectionStringForFile(jet4));
    const auto file3 = MainModule::OpenConnection(MainModule::ConnectionStringForFile(jet3));
    const auto changed = MainModule::OpenConnection(MainModule::ConnectionStringForFile(after));

    const struct
    {
        const char *name;
        std::shared_ptr<ado::Connection> x;
        std::shared_ptr<ado::Connection> y;
    } same[] = {{"Jet 3 against the server", file3, server},
                {"the server against Jet 4", server, file4},
                {"Jet 3 against Jet 4", file3, file4}};
    for (const auto &c : same) {
        for (const bool summarized : {false, true}) {
            reports::ReportOptions options;
            options.operations = true;
            options.summarized = summarized;
            options.units = 3;
            options.withConnection = c.y;
            const reports::Report report = reports::Compare(c.x, "T", options);
            EXPECT_TRUE(report.rows.empty())
                << c.name << (summarized ? ", summarized: " : ": ")
                << testing::PrintToString(ReportRows(report, {"Change", "ID", "Field", "Path"}));
            // With the unchanged rows: every node on both sides, matched.
            options.all = true;
            EXPECT_FALSE(reports::ComparisonDiffers(reports::Compare(c.x, "T", options))) << c.name;
        }
    }
    EXPECT_EQ(reports::SideName(*server), server->ServerName());
    EXPECT_FALSE(reports::SideName(*server).empty());

    // The next revision in a file against the server copy: the changes derived by hand.
    reports::ReportOptions options;
    options.withConnection = changed;
    const reports::Report report = reports::Compare(server, "T", options);
    EXPECT_EQ(report.rows.size(), 9u);
    EXPECT_EQ(ReportRows(report, {"Change", "ID", "Field", "Before", "After"}).front(),
              "changed | M1 | Quantity | 4 | 5");
}

}  // namespace
