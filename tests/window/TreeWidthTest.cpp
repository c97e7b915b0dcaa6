// Room to read: a node text longer than the tree is wide is not cut; the tree scrolls sideways
// to its end. The column is measured on the rows in sight only, so a large tree costs nothing
// more per node.

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <string>

#include <gtest/gtest.h>

#include "WindowSession.h"

namespace {

const char *const LongDescription = "Pump housing, grey cast iron, machined, painted";

std::string Sql()
{
    return WindowSession::Tables() +
           "INSERT INTO PART000 VALUES ('PMP-110', 'Pump housing', 'PMP-110'), ('S', 'Short', "
           "'S');"
           "INSERT INTO MATL001 VALUES ('M1', '" +
           LongDescription +
           "', 1), ('M2', 'Bolt', 2);"
           "INSERT INTO BOM000 VALUES ('PMP-110', 'M1', 1), ('PMP-110', 'M2', 1), ('S', 'M2', 1);";
}

class TreeWidth : public testing::Test
{
protected:
    void SetUp() override
    {
        session = std::make_unique<WindowSession>("treewidth", Sql());
        ASSERT_TRUE(session->Start());
        form = session->Form();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    /// Whether the node with `index` has room for its whole text and picture.
    bool HasRoom(std::int32_t index) const
    {
        QTreeView *tree = form->PieceListView();
        const QModelIndex item = form->PieceListNodes().ModelIndex(index);
        const int needed = tree->fontMetrics().horizontalAdvance(item.data().toString()) +
                           tree->iconSize().width();
        return tree->visualRect(item).width() >= needed;
    }
    std::unique_ptr<WindowSession> session;
    frmMain *form = nullptr;
};

TEST_F(TreeWidth, ALongTextIsWholeAndTheTreeScrollsToItsEnd)
{
    session->Load("PMP-110", 0);
    QTreeView *tree = form->PieceListView();
    ASSERT_EQ(form->PieceListNodes().Item(2).Text(), QStringLiteral("M1, ") + LongDescription);
    EXPECT_TRUE(QTest::qWaitFor([&] { return HasRoom(2); }, 5000));
    EXPECT_GT(tree->horizontalScrollBar()->maximum(), 0);
    // Scrolled to the end, the text's end is in sight.
    tree->horizontalScrollBar()->setValue(tree->horizontalScrollBar()->maximum());
    const QRect item = tree->visualRect(form->PieceListNodes().ModelIndex(2));
    EXPECT_LE(item.right() - tree->viewport()->width(), 1);

    // A tree whose texts fit has nothing to scroll.
    session->Load("S", 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree->horizontalScrollBar()->maximum() == 0; }, 5000));
    EXPECT_TRUE(HasRoom(1));
    EXPECT_TRUE(HasRoom(2));
}

}  // namespace
