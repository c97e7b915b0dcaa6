// The piece-list tree: what a load shows, node by node, with indexes and pictures.

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include "PieceListFixture.h"
#include "WindowTexts.h"
#include "model/TPart.h"

namespace {

using PieceList = PieceListFixture;

// One load and the tree it must give. In the tree text the number before the brackets is the
// node's index and the one inside is its picture.
struct TreeCase
{
    const char *name;
    const char *text;
    // The load button's index: 0 loads with operations, 1 without.
    int button;
    const char *tree;
};

class PieceListTrees : public PieceListFixture, public testing::WithParamInterface<TreeCase>
{
};

TEST_P(PieceListTrees, ShowsTheStructureDepthFirstWithIndexesAndPictures)
{
    const TreeCase &c = GetParam();
    Session().Load(c.text, c.button);
    EXPECT_EQ(TreeText(Form()), c.tree);
    // An identifier that is not in the database is no error either: it gives a tree and no
    // message.
    EXPECT_TRUE(Session().Messages().calls.empty());
}

// Indexes run through the whole tree in the order shown. With operations, the first A1 is 2 and
// its children take 3 and 4, so M1 is 5 and the second A1 is 6, with children 7 and 8; the pump's
// own steps end the list as 9 and 10. Without operations the same structure has 6 nodes. An
// unknown X stands as its own description, and a text of two blanks counts as an identifier,
// unlike an empty one.
INSTANTIATE_TEST_SUITE_P(Window, PieceListTrees,
                         testing::Values(
                             // Components first, then the chain of operations; the same
                             // component twice gives two nodes; J20 has no description.
                             TreeCase{"with_operations", "P1", 0,
                                      "1 [1] P1, Pump +\n"
                                      "  2 [1] A1, Housing +\n"
                                      "    3 [2] M2, Bolt\n"
                                      "    4 [3] K1, Drill\n"
                                      "  5 [2] M1, Screw M8\n"
                                      "  6 [1] A1, Housing +\n"
                                      "    7 [2] M2, Bolt\n"
                                      "    8 [3] K1, Drill\n"
                                      "  9 [3] J10, Cast\n"
                                      "  10 [3] J20, \n"},
                             TreeCase{"without_operations", "P1", 1,
                                      "1 [1] P1, Pump +\n"
                                      "  2 [1] A1, Housing +\n"
                                      "    3 [2] M2, Bolt\n"
                                      "  4 [2] M1, Screw M8\n"
                                      "  5 [1] A1, Housing +\n"
                                      "    6 [2] M2, Bolt\n"},
                             TreeCase{"unknown_identifier", "X", 0, "1 [2] X, X +\n"},
                             TreeCase{"blanks_are_loaded", "  ", 1, "1 [2]   ,    +\n"},
                             TreeCase{"purchased_root", "M1", 1, "1 [2] M1, Screw M8 +\n"}),
                         [](const testing::TestParamInfo<TreeCase> &p) {
                             return std::string(p.param.name);
                         });

TEST_F(PieceList, EmptyTextChangesNothing)
{
    Session().Load("P1", 1);
    const std::string before = TreeText(Form());
    // Holding the old root keeps its address from being reused, so equal pointers below mean the
    // same object and not a new load of P1.
    const std::shared_ptr<TPart> root = Form().RootPart();
    for (int button : {0, 1}) {
        Session().Load("", button);
        EXPECT_EQ(TreeText(Form()), before);
        EXPECT_EQ(Form().RootPart(), root);
        EXPECT_EQ(Form().DetailText(0)->text(), QStringLiteral("P1"));
    }
}

TEST_F(PieceList, LoadingAgainReplacesTheWholeTree)
{
    Session().Load("P1", 0);
    Session().Load("A1", 1);
    EXPECT_EQ(TreeText(Form()), "1 [1] A1, Housing +\n  2 [2] M2, Bolt\n");
    EXPECT_EQ(Form().RootPart()->ID(), "A1");
    // Only the new structure is alive: A1 and its one component.
    EXPECT_EQ(TPart::LiveCount(), 2);
}

TEST_F(PieceList, PickFromListAndEnterLoadLikeButtonZeroButTypingAloneDoesNot)
{
    Session().Load("P1", 0);
    const std::string expected = TreeText(Form());
    // A1 without operations differs from the expected tree, so finding that tree again later
    // proves a new load with button 0's meaning.
    Session().Load("A1", 1);

    QComboBox *chooser = Form().PartChooser();
    chooser->lineEdit()->clear();
    chooser->setFocus();
    QTest::keyClicks(chooser->lineEdit(), "P1");
    // Moving the focus away ends the edit with P1 typed, yet the loaded part must still be A1.
    Form().PieceListView()->setFocus();  // finishing the edit by leaving it is no pick
    EXPECT_EQ(Form().RootPart()->ID(), "A1");

    chooser->setFocus();
    QTest::keyClick(chooser->lineEdit(), Qt::Key_Return);  // Enter loads the typed part
    EXPECT_EQ(Form().RootPart()->ID(), "P1");
    EXPECT_EQ(TreeText(Form()), expected);
    // Back to A1, so that the pick below has something to change.
    Session().Load("A1", 1);

    const int p1 = chooser->findText(QStringLiteral("P1"));
    ASSERT_GE(p1, 0);
    // Stands one entry before P1, so that Down lands on it; if P1 were first, this would be -1,
    // from which Down goes to entry 0. Setting the index from code is not a user's pick, whereas
    // the key press is.
    chooser->setCurrentIndex(p1 - 1);
    chooser->setFocus();
    QTest::keyClick(chooser, Qt::Key_Down);  // a keyboard pick of the entry P1
    EXPECT_EQ(chooser->currentText(), QStringLiteral("P1"));
    EXPECT_EQ(TreeText(Form()), expected);
}

TEST_F(PieceList, ObjectsKnowTheirNodesAndTheLoopIsMarked)
{
    Session().Load("L1", 1);
    EXPECT_EQ(TreeText(Form()),
              "1 [1] L1, Loop head +\n  2 [1] L2, Loop tail +\n    3 [2] L1, Loop head\n");
    // The walk follows the loop: the root L1 has the line L2, whose part has a line leading back
    // to L1. The indexes 2 and 3 are those in the tree text above.
    const BomItem &l2 = Form().RootPart()->BOM().at(0);
    EXPECT_EQ(l2.TreeIndex(), 2);
    const BomItem &closing = l2.Part()->BOM().at(0);
    EXPECT_EQ(closing.TreeIndex(), 3);
    ASSERT_FALSE(closing.LoopNote().empty());

    Node node = Form().PieceListNodes().Item(3);
    EXPECT_EQ(node.ToolTip().toStdString(), closing.LoopNote());
    EXPECT_TRUE(node.Italic());
    EXPECT_EQ(node.Part(), closing.Part().get());  // the node names its object
    // L2 is part of the loop but does not close it, so it carries neither note nor italics.
    EXPECT_TRUE(Form().PieceListNodes().Item(2).ToolTip().isEmpty());
    EXPECT_FALSE(Form().PieceListNodes().Item(2).Italic());
}

}  // namespace
