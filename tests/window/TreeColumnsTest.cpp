// View > Columns and View > Expand to Level of the main window, offscreen on the real window:
// the figure columns agree with the explosion report on every node, are off until turned on
// (the tree as before) and are kept for the next start; the tree opens to a level, also while
// a large tree is still being opened in pieces.

#include <QAction>
#include <QHeaderView>
#include <QSettings>
#include <QTreeView>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecordingMessageBoxes.h"
#include "ReportFixtures.h"
#include "ViewWalk.h"
#include "WindowSession.h"
#include "reports/ReportKind.h"
#include "start/MainModule.h"
#include "window/NumberText.h"
#include "window/frmMain.h"
#include "window/piecelist/ImageList.h"
#include "window/piecelist/NodeTable.h"
#include "window/piecelist/Nodes.h"
#include "window/piecelist/PieceListModel.h"
#include "window/shell/MainMenu.h"

namespace {

/// What a column shows for a report cell: a number as the window shows numbers, a text as it
/// is, nothing as nothing.
QString Expected(const reports::Cell &cell)
{
    if (const double *number = std::get_if<double>(&cell))
        return NumberText::General(*number);
    return QString::fromStdString(reports::CellText(cell));
}

void TurnAllColumnsOn(frmMain &form)
{
    for (int figure = 0; figure < NodeColumns::FigureCount; ++figure) {
        QAction *action = form.Menu()->ColumnAction(figure);
        ASSERT_NE(action, nullptr);
        action->trigger();
        EXPECT_TRUE(action->isChecked());
    }
}

struct ColumnCase
{
    const char *name;
    std::string sql;
    const char *part;
    int loadIndex;  // 0: with operations
};

// Every node of the fixtures against the explosion's row of the same place: with and without
// operations, shared parts and two lines of one component, a Null quantity, a key stored with
// blanks, loops with text quantities and a quantity that is not a number.
TEST(TreeColumns, AgreeWithTheExplosionOnEveryNode)
{
    const std::vector<ColumnCase> cases = {
        {"structure_ops", StructureSql(), "T", 0},
        {"structure", StructureSql(), "T", 1},
        {"loops_ops", LoopSql(), "L", 0},
        {"loops", LoopSql(), "L", 1},
    };
    for (const ColumnCase &c : cases) {
        SCOPED_TRACE(c.name);
        WindowSession session(std::string("tree_columns_") + c.name, c.sql);
        ASSERT_TRUE(session.Start());
        frmMain &form = *session.Form();
        TurnAllColumnsOn(form);
        session.Load(c.part, c.loadIndex);
        reports::ReportOptions options;
        options.operations = c.loadIndex == 0;
        const reports::Report report = reports::RunReport(reports::ReportKind::Explode,
                                                          MainModule::gConnection, c.part, options);
        const std::vector<int> columns = {
            report.ColumnIndex("Quantity"), report.ColumnIndex("Extended quantity"),
            report.ColumnIndex("On hand"), report.ColumnIndex("Kind")};
        const QAbstractItemModel &model = *form.PieceListView()->model();
        ASSERT_EQ(model.columnCount(), 5);
        std::size_t row = 0;
        WalkView(model, [&](const QModelIndex &index, int depth) {
            ASSERT_LT(row, report.rows.size());
            const reports::Row &expected = report.rows[row];
            const QString node = index.data().toString();
            EXPECT_EQ(depth, expected.level) << node.toStdString();
            EXPECT_TRUE(
                node.startsWith(QString::fromStdString(reports::CellText(expected.cells[2])) +
                                QStringLiteral(", ")))
                << node.toStdString();
            for (std::size_t f = 0; f < columns.size(); ++f) {
                const QModelIndex cell = index.siblingAtColumn(int(f) + 1);
                EXPECT_EQ(cell.data().toString(), Expected(expected.cells[std::size_t(columns[f])]))
                    << node.toStdString() << " column " << f;
            }
            ++row;
        });
        EXPECT_EQ(row, report.rows.size());
        EXPECT_TRUE(session.Messages().calls.empty());
    }
}

// Off until turned on: one column, no heading, nothing read; on: a heading and the columns in
// their order whichever is turned on first; the choice comes back at the next start.
TEST(TreeColumns, OffByDefaultShownWithHeadingsAndKeptForTheNextStart)
{
    WindowSession session("tree_columns_kept", StructureSql());
    ASSERT_TRUE(session.Start());
    frmMain &form = *session.Form();
    session.Load("T", 0);
    QTreeView &tree = *form.PieceListView();
    EXPECT_EQ(tree.model()->columnCount(), 1);
    EXPECT_TRUE(tree.isHeaderHidden());
    for (int figure = 0; figure < NodeColumns::FigureCount; ++figure)
        EXPECT_FALSE(form.Menu()->ColumnAction(figure)->isChecked());

    form.Menu()->ColumnAction(NodeColumns::Kind)->trigger();
    form.Menu()->ColumnAction(NodeColumns::Quantity)->trigger();
    EXPECT_FALSE(tree.isHeaderHidden());
    ASSERT_EQ(tree.model()->columnCount(), 3);
    EXPECT_EQ(tree.model()->headerData(0, Qt::Horizontal).toString(), "Part");
    EXPECT_EQ(tree.model()->headerData(1, Qt::Horizontal).toString(), "Quantity");
    EXPECT_EQ(tree.model()->headerData(2, Qt::Horizontal).toString(), "Kind");
    const QModelIndex root = tree.model()->index(0, 0);
    EXPECT_EQ(root.siblingAtColumn(2).data().toString(), "manufactured");
    EXPECT_EQ(tree.model()->index(0, 1, root).data().toString(), NumberText::General(2));
    // The figures come through roles of the node also where no column shows them.
    EXPECT_EQ(
        tree.model()->index(0, 0, root).data(PieceListModel::FigureRole + NodeColumns::Extended),
        2.0);

    // A cell of a column that goes leaves the current node in the first column.
    tree.setCurrentIndex(tree.model()->index(1, 2, root));
    form.Menu()->ColumnAction(NodeColumns::Kind)->trigger();
    EXPECT_EQ(tree.model()->columnCount(), 2);
    EXPECT_EQ(tree.currentIndex().column(), 0);
    EXPECT_EQ(tree.currentIndex().row(), 1);

    // A new window of the next start finds the choice.
    RecordingMessageBoxes boxes;
    frmMain next(boxes);
    EXPECT_TRUE(next.Menu()->ColumnAction(NodeColumns::Quantity)->isChecked());
    EXPECT_FALSE(next.Menu()->ColumnAction(NodeColumns::Kind)->isChecked());
    EXPECT_EQ(next.PieceListView()->model()->columnCount(), 2);
    EXPECT_FALSE(next.PieceListView()->isHeaderHidden());

    form.Menu()->ColumnAction(NodeColumns::Quantity)->trigger();
    EXPECT_EQ(tree.model()->columnCount(), 1);
    EXPECT_TRUE(tree.isHeaderHidden());
    EXPECT_TRUE(session.Messages().calls.empty());
}

/// Whether every node of the view is open exactly when it has children and lies above `level`.
void ExpectOpenTo(const QTreeView &view, int level)
{
    WalkView(*view.model(), [&](const QModelIndex &index, int depth) {
        const bool opens = depth < level && view.model()->rowCount(index) > 0;
        EXPECT_EQ(view.isExpanded(index), opens)
            << index.data().toString().toStdString() << " level " << level;
    });
}

TEST(ExpandToLevel, OpensTheTreeToTheLevelChosenInTheViewMenu)
{
    WindowSession session("expand_to_level", StructureSql());
    ASSERT_TRUE(session.Start());
    frmMain &form = *session.Form();
    session.Load("T", 0);
    QTreeView &tree = *form.PieceListView();
    // A node deep down is current; it gives way to its ancestor in sight.
    WalkView(*tree.model(), [&](const QModelIndex &index, int depth) {
        if (depth == 3 && !tree.currentIndex().parent().parent().isValid())
            tree.setCurrentIndex(index);
    });
    ASSERT_TRUE(tree.currentIndex().parent().parent().parent().isValid());
    for (int level : {1, 2, 9, 3, 1}) {
        form.Menu()->ExpandToLevelAction(level)->trigger();
        ExpectOpenTo(tree, level);
        int depth = 0;
        for (QModelIndex at = tree.currentIndex().parent(); at.isValid(); at = at.parent())
            ++depth;
        EXPECT_LE(depth, level);
    }
    EXPECT_TRUE(session.Messages().calls.empty());
}

// A large tree shown in pieces: the pieces still to open give way to the level chosen.
TEST(ExpandToLevel, StandsInsteadOfThePiecesOfALargeTreeStillToOpen)
{
    ImageList images;
    QTreeView view;
    Nodes nodes(&view, &images);
    nodes.BeginUpdate();
    const Node root = nodes.Add(QStringLiteral("root"));
    for (int a = 0; a < 30; ++a) {
        const Node assembly = nodes.Add(root.Index(), QStringLiteral("A%1").arg(a));
        for (int p = 0; p < 40; ++p) {
            const Node part = nodes.Add(assembly.Index(), QStringLiteral("P%1").arg(p));
            for (int m = 0; m < 20; ++m)
                nodes.Add(part.Index(), QStringLiteral("M%1").arg(m));
            nodes.Item(part.Index()).SetExpanded(true);
        }
        nodes.Item(assembly.Index()).SetExpanded(true);
    }
    nodes.Item(root.Index()).SetExpanded(true);
    nodes.FinishBuilding();
    ASSERT_GT(nodes.Count(), Nodes::PieceRows);
    nodes.EndUpdate(Nodes::Opening::InPieces);
    ASSERT_TRUE(nodes.OpenNextPieces(0));  // pieces are left
    nodes.ExpandToLevel(2);
    EXPECT_FALSE(nodes.OpenNextPieces(0));
    ExpectOpenTo(view, 2);
    nodes.ExpandToLevel(3);
    ExpectOpenTo(view, 3);
}

}  // namespace
