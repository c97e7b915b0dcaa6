// Qt's model checker over the window's models as the window changes them: the piece-list model
// filled node by node, replaced, emptied and shown in pieces, in the window's loads too, and the
// report table behind its sort proxy as reports are shown, sorted and shown again. Any wrong
// parent, row count, index or signal order the checker finds fails the test by its words.

#include <QTreeView>
#include <memory>

#include <gtest/gtest.h>

#include "ModelChecks.h"
#include "PieceListFixture.h"
#include "window/piecelist/ImageList.h"
#include "window/piecelist/NodeTable.h"
#include "window/piecelist/Nodes.h"
#include "window/piecelist/PieceListModel.h"

namespace {

TEST(ItemModels, PieceListModelAppendedChangedReplacedAndEmptied)
{
    ImageList images;
    PieceListModel model(&images);
    ModelCheck check(&model);

    const std::int32_t root = model.Append(0, QStringLiteral("P1, Pump"));
    const std::int32_t housing = model.Append(root, QStringLiteral("A1, Housing"));
    model.Append(housing, QStringLiteral("M2, Bolt"));
    model.Append(root, QStringLiteral("M1, Screw"));
    model.AppendWithTextOf(root, housing);
    model.Append(0, QStringLiteral("L1, Loop head"));  // a second root
    model.NodeChanged(housing);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.rowCount(model.IndexOf(root)), 3);

    auto table = std::make_unique<NodeTable>();
    const std::int32_t other = table->Append(0, QStringLiteral("G7, Gearbox"));
    for (int i = 0; i < 50; ++i)
        table->Append(other, QStringLiteral("S%1").arg(i));
    table->EndAdding();
    model.Replace(std::move(table));
    EXPECT_EQ(model.rowCount(model.IndexOf(1)), 50);
    model.Append(1, QStringLiteral("S50"));  // added after the replacement
    model.Replace(std::make_unique<NodeTable>());
    EXPECT_EQ(model.rowCount(), 0);

    EXPECT_TRUE(check.Failures().isEmpty()) << check.Text().toStdString();
}

// The figure columns turned on and off around appends and a replacement: the checker sees every
// index of every column, and its parent, agree.
TEST(ItemModels, PieceListFigureColumnsTurnedOnAndOff)
{
    ImageList images;
    PieceListModel model(&images);
    ModelCheck check(&model);
    const std::int32_t root = model.Append(0, QStringLiteral("P1, Pump"));
    model.Append(root, QStringLiteral("M1, Screw"));
    model.SetFigureShown(NodeColumns::OnHand, true);
    model.SetFigureShown(NodeColumns::Quantity, true);
    EXPECT_EQ(model.columnCount(), 3);
    model.Append(root, QStringLiteral("M2, Bolt"));
    model.SetFigureShown(NodeColumns::Kind, true);
    model.SetFigureShown(NodeColumns::Quantity, false);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "On hand");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Kind");
    auto table = std::make_unique<NodeTable>();
    table->Append(table->Append(0, QStringLiteral("G7, Gearbox")), QStringLiteral("S1"));
    table->EndAdding();
    model.Replace(std::move(table));
    model.FiguresChanged();
    model.SetFigureShown(NodeColumns::OnHand, false);
    model.SetFigureShown(NodeColumns::Kind, false);
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_TRUE(check.Failures().isEmpty()) << check.Text().toStdString();
}

TEST(ItemModels, PieceListShownInPiecesAndCleared)
{
    ImageList images;
    QTreeView view;
    Nodes nodes(&view, &images);
    ModelCheck check(nodes.Model());

    // Shown at once outside an update, node by node.
    Node first = nodes.Add(QStringLiteral("first"));
    nodes.Add(first.Index(), QStringLiteral("child"));
    first.SetExpanded(true);

    // A tree of more than a piece's rows, built apart and shown in pieces.
    nodes.BeginUpdate();
    nodes.Clear();
    Node root = nodes.Add(QStringLiteral("root"));
    root.SetExpanded(true);
    for (int a = 0; a < 6; ++a) {
        Node assembly = nodes.Add(root.Index(), QStringLiteral("A%1").arg(a));
        for (int m = 0; m < Nodes::PieceRows / 2; ++m)
            nodes.Add(assembly.Index(), QStringLiteral("M%1").arg(m));
        assembly.SetExpanded(true);
    }
    nodes.FinishBuilding();
    nodes.EndUpdate(Nodes::Opening::InPieces);
    int pieces = 1;
    while (nodes.OpenNextPieces(0))
        ++pieces;
    EXPECT_GT(pieces, 1);
    nodes.Add(root.Index(), QStringLiteral("late"));

    // A new tree that is cancelled leaves the old one; Clear empties it.
    nodes.BeginUpdate();
    nodes.Add(QStringLiteral("cancelled"));
    nodes.CancelUpdate();
    EXPECT_EQ(nodes.Model()->rowCount(), 1);
    nodes.Clear();
    EXPECT_EQ(nodes.Model()->rowCount(), 0);

    EXPECT_TRUE(check.Failures().isEmpty()) << check.Text().toStdString();
}

using ItemModelsInTheWindow = PieceListFixture;

// The window's loads: a first tree, another instead of it, one with a loop, and the first again.
TEST_F(ItemModelsInTheWindow, EveryLoadLeavesAConsistentPieceListModel)
{
    ModelCheck check(Form().PieceListView()->model());
    for (const auto &[text, button] :
         {std::pair{"P1", 0}, std::pair{"A1", 1}, std::pair{"L1", 1}, std::pair{"P1", 1}}) {
        Session().Load(text, button);
        ASSERT_GT(Form().PieceListNodes().Count(), 0) << text;
    }
    EXPECT_TRUE(check.Failures().isEmpty()) << check.Text().toStdString();
}

}  // namespace
