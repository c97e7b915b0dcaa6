// Piece lists beyond what 16-bit node indexes and the call stack hold.

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "WindowSession.h"
#include "ado/Connection.h"
#include "model/TPart.h"
#include "window/piecelist/ImageList.h"
#include "window/piecelist/Nodes.h"
#include "window/piecelist/PieceListContextMenu.h"
#include "window/piecelist/ViewRows.h"

namespace {

/// A tree with more nodes than one piece of the view holds: 25 open sub-assemblies of 30 open
/// parts of 30 members each, one part left closed, a chain deeper than the view opens, and a
/// node with more members than a piece holds. Returns the node left closed.
std::int32_t BuildWideTree(Nodes &nodes)
{
    Node root = nodes.Add(QStringLiteral("root"));
    root.SetExpanded(true);
    std::int32_t closed = 0;
    for (int a = 0; a < 25; ++a) {
        Node assembly = nodes.Add(root.Index(), QStringLiteral("A%1").arg(a));
        for (int p = 0; p < 30; ++p) {
            Node part = nodes.Add(assembly.Index(), QStringLiteral("P%1").arg(p));
            for (int m = 0; m < 30; ++m)
                nodes.Add(part.Index(), QStringLiteral("M%1").arg(m));
            if (a == 7 && p == 3)
                closed = part.Index();
            else
                part.SetExpanded(true);
        }
        if (a == 12) {
            std::int32_t link = assembly.Index();
            for (int level = 0; level < Nodes::MaxExpandedDepth + 20; ++level) {
                link = nodes.Add(link, QStringLiteral("C%1").arg(level)).Index();
                nodes.Item(link).SetExpanded(true);
            }
        }
        assembly.SetExpanded(true);
    }
    Node wide = nodes.Add(root.Index(), QStringLiteral("wide"));
    for (int m = 0; m < Nodes::PieceRows + 1000; ++m)
        nodes.Add(wide.Index(), QStringLiteral("W%1").arg(m));
    wide.SetExpanded(true);
    return closed;
}

/// The nodes in the order the view shows them, top to bottom, and whether each is open.
std::vector<std::pair<std::int32_t, bool>> Shown(const Nodes &nodes, QTreeView &view)
{
    std::vector<std::pair<std::int32_t, bool>> rows;
    for (QModelIndex index = view.model()->index(0, 0); index.isValid();
         index = view.indexBelow(index))
        rows.emplace_back(nodes.IndexOf(index), view.isExpanded(index));
    return rows;
}

// A large tree shown in pieces ends as the same tree shown at once: the same rows in the same
// order, the same nodes open, and the nodes deeper than the view opens closed.
TEST(LargeTree, ATreeShownInPiecesEndsAsTheTreeShownAtOnce)
{
    ImageList images;
    QTreeView atOnceView;
    Nodes atOnce(&atOnceView, &images);
    atOnce.BeginUpdate();
    const std::int32_t closed = BuildWideTree(atOnce);
    atOnce.FinishBuilding();
    atOnce.EndUpdate();
    const auto expected = Shown(atOnce, atOnceView);

    QTreeView piecesView;
    Nodes pieces(&piecesView, &images);
    pieces.BeginUpdate();
    BuildWideTree(pieces);
    pieces.FinishBuilding();
    pieces.EndUpdate(Nodes::Opening::InPieces);
    const std::size_t firstRows = Shown(pieces, piecesView).size();
    int calls = 1;
    while (pieces.OpenNextPieces(0))
        ++calls;

    EXPECT_LT(firstRows, expected.size());
    EXPECT_GT(calls, 3);
    EXPECT_FALSE(pieces.OpenNextPieces(0));
    EXPECT_EQ(Shown(pieces, piecesView), expected);
    ASSERT_GT(expected.size(), std::size_t(atOnce.Count()) / 2);
    EXPECT_FALSE(pieces.Item(closed).Expanded());
    EXPECT_TRUE(pieces.Item(closed + 1).ModelIndex().isValid());
    // The view had room for exactly the rows it shows at the end, from the start.
    if (ViewRows::CanReserve()) {
        EXPECT_EQ(ViewRows::Room(&piecesView), qsizetype(expected.size()));
    }
}

// Showing a large tree costs the window about one piece at a time: the view holds open only
// rows it lays out (recording a row that waits for a later piece would cost the showing, or
// that piece, work for every row of the tree), after the showing and after every piece.
TEST(LargeTree, EachStepOfShowingInPiecesHoldsOpenOnlyRowsLaidOut)
{
    if (!ViewRows::CanRecordOpen())
        GTEST_SKIP() << "the view's open rows cannot be recorded ahead with this toolkit";
    ImageList images;
    QTreeView view;
    Nodes nodes(&view, &images);
    nodes.BeginUpdate();
    BuildWideTree(nodes);
    nodes.FinishBuilding();
    // A row's rectangle may be empty (deep rows are indented past the column): the rows laid
    // out are those the view walks.
    const auto heldOpenButNotLaidOut = [&] {
        std::vector<bool> laidOut(std::size_t(nodes.Count()) + 1, false);
        for (const auto &[node, open] : Shown(nodes, view))
            laidOut[std::size_t(node)] = true;
        int count = 0;
        for (std::int32_t node = 1; node <= nodes.Count(); ++node) {
            if (view.isExpanded(nodes.Item(node).ModelIndex()) && !laidOut[std::size_t(node)])
                ++count;
        }
        return count;
    };
    nodes.EndUpdate(Nodes::Opening::InPieces);
    EXPECT_EQ(heldOpenButNotLaidOut(), 0) << "after the showing";
    int step = 0;
    while (nodes.OpenNextPieces(0)) {
        ++step;
        EXPECT_EQ(heldOpenButNotLaidOut(), 0) << "after piece " << step;
    }
    EXPECT_GT(step, 2);
}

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
    // Every way of opening everything below a node stops at the same depth, and the tree can
    // be drawn then: the view's key, View > Expand All Below and the node's context menu.
    const struct
    {
        const char *way;
        std::function<void()> expand;
    } ways[] = {
        {"key", [&] { QTest::keyClick(form.PieceListView(), Qt::Key_Asterisk); }},
        {"View menu", [&] { form.ExpandAllBelow(); }},
        {"context menu",
         [&] {
             std::unique_ptr<QMenu> menu = form.NodeMenu().MenuFor(nodes.Item(1).ModelIndex());
             ASSERT_TRUE(menu);
             for (QAction *action : menu->actions()) {
                 if (action->text() == QStringLiteral("Expand All Below"))
                     action->trigger();
             }
         }},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.way);
        form.CollapseAll();
        form.PieceListView()->setCurrentIndex(nodes.Item(1).ModelIndex());
        w.expand();
        EXPECT_TRUE(nodes.Item(Nodes::MaxExpandedDepth).Expanded());
        EXPECT_FALSE(nodes.Item(Nodes::MaxExpandedDepth + 2).Expanded());
        EXPECT_FALSE(nodes.Item(kDepth).Expanded());
        form.repaint();
    }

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
    TPart::ResetMaxObjectsPerLoad();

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
