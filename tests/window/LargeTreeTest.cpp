// Piece lists beyond what 16-bit node indexes and the call stack hold.

#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include "WindowSession.h"
#include "ado/Connection.h"
#include "model/TPart.h"

namespace {

TEST(LargeTree, MoreThan32767NodesEachShowItsOwnDetails)
{
    constexpr int kLines = 33000;
    std::string sql = WindowSession::Tables() + "INSERT INTO PART000 VALUES ('W', 'Wide', 'W');";
    sql += "INSERT INTO BOM000 VALUES ";
    for (int i = 1; i <= kLines; ++i) {
        // Quantity i tells every line's object apart from its neighbours.
        sql +=
            (i > 1 ? ",('W','M" : "('W','M") + std::to_string(i) + "'," + std::to_string(i) + ")";
    }
    sql += ";";
    WindowSession session("wide", sql);
    ASSERT_TRUE(session.Start());
    frmMain &form = *session.Form();
    session.Load("W", 1);

    ASSERT_EQ(form.PieceListNodes().Count(), kLines + 1);
    for (std::int32_t index : {32767, 32768, kLines + 1}) {
        form.tvwPieceList_NodeClick(form.PieceListNodes().Item(index));
        EXPECT_EQ(form.DetailText(0)->text().toStdString(), "M" + std::to_string(index - 1));
        EXPECT_EQ(form.DetailText(3)->text().toStdString(), std::to_string(index - 1));
    }
    EXPECT_TRUE(session.Messages().calls.empty());
}

TEST(LargeTree, ChainOf100000LevelsLoadsShowsAndGoes)
{
    constexpr int kDepth = 100000;
    std::string sql = WindowSession::Tables() + "INSERT INTO PART000 VALUES ('C0', 'Top', 'C0');";
    sql += "INSERT INTO BOM000 VALUES ";
    for (int i = 0; i < kDepth; ++i)
        sql +=
            (i > 0 ? ",('C" : "('C") + std::to_string(i) + "','C" + std::to_string(i + 1) + "',1)";
    sql += ";";
    WindowSession session("deep", sql);
    ASSERT_TRUE(session.Start());
    frmMain &form = *session.Form();
    session.Load("C0", 1);

    Nodes &nodes = form.PieceListNodes();
    ASSERT_EQ(nodes.Count(), kDepth + 1);
    form.tvwPieceList_NodeClick(nodes.Item(kDepth + 1));
    EXPECT_EQ(form.DetailText(0)->text().toStdString(), "C" + std::to_string(kDepth));
    EXPECT_EQ(form.DetailText(2)->text(), QStringLiteral("Purchased"));
    // The view opens only the levels it can lay out; the rest stays closed, but every node is in.
    EXPECT_TRUE(nodes.Item(1).Expanded());
    EXPECT_TRUE(nodes.Item(Nodes::MaxExpandedDepth).Expanded());
    EXPECT_FALSE(nodes.Item(kDepth).Expanded());
    // The view's key for opening everything below a node stops at the same depth.
    form.PieceList()->setCurrentIndex(nodes.Item(1).ModelIndex());
    QTest::keyClick(form.PieceList(), Qt::Key_Asterisk);
    EXPECT_FALSE(nodes.Item(kDepth).Expanded());
    form.repaint();

    form.close();
    EXPECT_EQ(TPart::LiveCount(), 0);
    EXPECT_EQ(ado::Connection::LiveCount(), 0);
}

// Shared sub-assemblies that double at every level would outgrow any memory: the load stops at
// its limit, the tree shows what was loaded, the node where it stopped says so, and one warning
// tells the user why the list ends there.
TEST(LargeTree, AStructureBeyondTheLoadLimitIsShownUpToItWithAWarning)
{
    std::string sql = WindowSession::Tables() + "INSERT INTO PART000 VALUES ('L0', 'Top', 'L0');";
    for (int level = 0; level < 10; ++level) {
        const std::string parent = "'L" + std::to_string(level) + "'";
        const std::string child = "'L" + std::to_string(level + 1) + "'";
        sql += "INSERT INTO BOM000 VALUES (" + parent + "," + child + ",1),(" + parent + "," +
               child + ",1);";
    }
    WindowSession session("limit", sql);
    ASSERT_TRUE(session.Start());
    frmMain &form = *session.Form();
    TPart::SetMaxObjectsPerLoad(50);
    session.Load("L0", 0);
    TPart::SetMaxObjectsPerLoad(10'000'000);

    Nodes &nodes = form.PieceListNodes();
    EXPECT_EQ(nodes.Count(), 51);
    int marked = 0;
    for (std::int32_t index = 1; index <= nodes.Count(); ++index) {
        if (nodes.Item(index).ToolTip().startsWith("Loading stopped here"))
            ++marked;
    }
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(form.DetailText(0)->text(), QStringLiteral("L0"));  // the root's details shown
    ASSERT_EQ(session.Messages().calls.size(), 1u);
    EXPECT_EQ(session.Messages().calls[0].text,
              "cmdLoad_Click: The piece list of L0 has more than 50 parts and operations; only "
              "that many are shown.");
    EXPECT_EQ(session.Messages().calls[0].style, MainModule::MsgBoxStyle::Exclamation);
}

}  // namespace
