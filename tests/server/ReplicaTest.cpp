// Read replicas: the viewer reads from a hot standby made with pg_basebackup -R; when the
// server in use stops, the action that meets it reports one failure and the next action works
// on the other host.

#include <string>

#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "ado/Error.h"

namespace {

using namespace serverfixture;

TEST(Replicas, TheStandbyServesAndAFailoverCostsOneMessage)
{
    SKIP_WITHOUT_SERVER();
    Import(DemoFile(), "rep");
    const auto standbyServer = Standby("rep");
    testsupport::PgServer &standby = *standbyServer;
    ASSERT_EQ(standby.Value("SELECT pg_is_in_recovery()"), "t");

    const std::string expected =
        ModelText(Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + DemoFile()), "PMP-100");
    const std::string text = ReplicaText(standby, "rep");
    ASSERT_GT(expected.size(), 1000u) << expected;
    const auto c = Open(text);
    EXPECT_EQ(ModelText(c, "PMP-100"), expected);
    EXPECT_EQ(standby.Value("SELECT count(*) FROM pg_stat_activity WHERE application_name = "
                            "'vantorel'"),
              "1")
        << "the viewer reads from the standby";

    standby.Stop();
    c->BeginConsistentRead();
    std::string first;
    for (int query = 0; query < 3; ++query) {
        try {
            c->Execute("SELECT * FROM PART000");
            ADD_FAILURE() << "query " << query << " ran on a stopped server";
        } catch (const ado::Error &e) {
            if (query == 0) {
                first = e.Description();
            }
            EXPECT_EQ(e.Description(), first) << "one failure per action";
        }
    }
    EXPECT_THROW(c->CheckConsistentRead(), ado::Error);
    c->EndConsistentRead();
    EXPECT_NE(first.find("The connection to the PostgreSQL server host=" + Server()->Host() + "," +
                         standby.Host()),
              std::string::npos)
        << first;

    EXPECT_EQ(ModelText(c, "PMP-100"), expected) << "the next action works on the primary";
    EXPECT_EQ(Server()->Value("SELECT count(*) FROM pg_stat_activity WHERE application_name = "
                              "'vantorel'"),
              "1");
}

}  // namespace
