// The window by keyboard: the details follow the current node, find with F3 / Shift+F3,
// reload, expand and collapse, every menu function's shortcut.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <memory>

#include "PieceListFixture.h"
#include "WindowTexts.h"
#include "ado/Connection.h"
#include "start/MainModule.h"
#include "window/shell/MainMenu.h"

namespace {

using Keyboard = PieceListFixture;

/// The node shown in the details panel: the first caption and the identifier.
std::string Shown(frmMain &form)
{
    // The caption tells the kind of node, "Part ID" or "Operation ID", which the identifier alone
    // would not.
    return form.DetailLabel(0)->text().toStdString() + " " +
           form.DetailText(0)->text().toStdString();
}

// Turns the view's current model index into the node number the cases use, where the root of the
// first tree is 1.
std::int32_t Current(frmMain &form)
{
    return form.PieceListNodes().IndexOf(form.PieceListView()->currentIndex());
}

// Menu shortcuts fire only in the active window, so tests that send keys to the form call this
// first. A failed ASSERT_TRUE leaves this helper, not the test that called it.
void Activate(frmMain &form)
{
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

struct KeysCase
{
    const char *name;
    // Pressed in this order after the load; an empty list checks the state the load itself leaves.
    std::vector<Qt::Key> keys;
    std::int32_t node;
    const char *shown;
};

class DetailsFollowKeys : public PieceListFixture, public testing::WithParamInterface<KeysCase>
{
};

TEST_P(DetailsFollowKeys, TheCurrentNodesDetailsAreShown)
{
    // P1 with operations: 1 P1, 2 A1, 3 M2, 4 K1, 5 M1, 6 A1, 7 M2, 8 K1, 9 J10, 10 J20
    Session().Load("P1", 0);
    Form().PieceListView()->setFocus();
    // No click is involved, so the details can change only because the current node does.
    for (Qt::Key key : GetParam().keys)
        QTest::keyClick(Form().PieceListView(), key);
    EXPECT_EQ(Current(Form()), GetParam().node);
    EXPECT_EQ(Shown(Form()), GetParam().shown);
}

// The moves rely on the tree being open after a load. Three times Down goes 1, 2, 3, 4, into the
// operation K1. In the last case Left closes A1 at node 2, so the next Down passes over 3 and 4
// and lands on 5.
INSTANTIATE_TEST_SUITE_P(
    Window, DetailsFollowKeys,
    testing::Values(KeysCase{"after_load", {}, 1, "Part ID P1"},
                    KeysCase{"down", {Qt::Key_Down}, 2, "Part ID A1"},
                    KeysCase{"down_into_an_operation",
                             {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down},
                             4,
                             "Operation ID K1"},
                    KeysCase{"end", {Qt::Key_End}, 10, "Operation ID J20"},
                    KeysCase{"end_then_up", {Qt::Key_End, Qt::Key_Up}, 9, "Operation ID J10"},
                    KeysCase{"back_home", {Qt::Key_End, Qt::Key_Home}, 1, "Part ID P1"},
                    KeysCase{"collapse_and_pass_the_subtree",
                             {Qt::Key_Down, Qt::Key_Left, Qt::Key_Down},
                             5,
                             "Part ID M1"}),
    [](const testing::TestParamInfo<KeysCase> &p) { return std::string(p.param.name); });

TEST_F(Keyboard, AMouseClickReadsTheNodeOnceAndAgainWhenItWasCurrent)
{
    Session().Load("P1", 0);
    // The load has already run statements, so the test works with differences. If the count is 20
    // here, 23 after the first click and 26 after the second, first is 3 and second is 26 - 20 - 3
    // = 3.
    const std::uint64_t before = MainModule::gConnection->ExecuteCount();
    Click(5);  // a purchased part, made current by the click
    const std::uint64_t first = MainModule::gConnection->ExecuteCount() - before;
    EXPECT_EQ(Shown(Form()), "Part ID M1");
    Click(5);  // already current: read again
    const std::uint64_t second = MainModule::gConnection->ExecuteCount() - before - first;
    // Rules out two equal counts of zero, which would satisfy the next check without anything
    // being read.
    EXPECT_GT(first, 0u);
    // The first click both changes the current node and counts as a click. If each of these read
    // the node, first would be twice second.
    EXPECT_EQ(first, second) << "a click that makes a node current shows it once";
}

struct FindCase
{
    const char *name;
    const char *text;
    // These come on top of the search that Find() itself makes, so an empty list still means one
    // search.
    std::vector<bool> backwards;  // one search per entry: F3 (false) or Shift+F3 (true)
    std::int32_t node;
    const char *shown;
    // True expects exactly one message box, false none at all.
    bool notFound;
};

class FindByKeys : public PieceListFixture, public testing::WithParamInterface<FindCase>
{
};

TEST_P(FindByKeys, SelectsShowsOrSaysNotFound)
{
    const FindCase &c = GetParam();
    Session().Load("P1", 0);
    Activate(Form());
    Form().Find(QString::fromUtf8(c.text));  // what Ctrl+F's dialog runs
    // Sent to the form, not to the tree, because F3 and Shift+F3 are menu shortcuts.
    for (bool backward : c.backwards)
        QTest::keyClick(&Form(), Qt::Key_F3, backward ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(Current(Form()), c.node);
    EXPECT_EQ(Shown(Form()), c.shown);
    // Current and selected are separate states in a Qt selection model, so the highlight is
    // checked on its own.
    if (c.node > 0) {
        EXPECT_TRUE(Form().PieceListView()->selectionModel()->isSelected(
            Form().PieceListView()->currentIndex()));
    }
    EXPECT_EQ(Session().Messages().calls.size(), c.notFound ? 1u : 0u);
    if (c.notFound) {
        EXPECT_EQ(Session().Messages().calls[0].text,
                  std::string("No node contains \"") + c.text + "\".");
    }
}

// A search starts after the current node, ignores case and wraps around. "housing" is in nodes 2
// and 6: from the root it finds 2, F3 goes to 6 and the next F3 back to 2. "k1" is in 4 and 8, so
// going back from 4 passes the top and ends at 8. "pump" is in the root alone, which is reached
// last, after a full round.
INSTANTIATE_TEST_SUITE_P(
    Window, FindByKeys,
    testing::Values(FindCase{"first_match_after_the_root", "housing", {}, 2, "Part ID A1", false},
                    FindCase{"next", "HOUSING", {false}, 6, "Part ID A1", false},
                    FindCase{"wraps_to_the_top", "housing", {false, false}, 2, "Part ID A1", false},
                    FindCase{
                        "previous_wraps_to_the_bottom", "k1", {true}, 8, "Operation ID K1", false},
                    FindCase{"previous", "m2", {false, true}, 3, "Part ID M2", false},
                    FindCase{"the_current_node_last", "pump", {false}, 1, "Part ID P1", false},
                    FindCase{"not_found_changes_nothing", "gear", {}, 1, "Part ID P1", true}),
    [](const testing::TestParamInfo<FindCase> &p) { return std::string(p.param.name); });

TEST_F(Keyboard, FindOpensClosedNodesToShowTheMatch)
{
    Session().Load("P1", 0);
    Form().CollapseAll();
    // "Drill" is the description of K1, node 4 below the closed node 2, so the match can be seen
    // only if its parent is opened.
    Form().Find(QStringLiteral("drill"));
    EXPECT_EQ(Current(Form()), 4);
    EXPECT_TRUE(Form().PieceListNodes().Item(2).Expanded());
    EXPECT_EQ(Shown(Form()), "Operation ID K1");
}

TEST_F(Keyboard, ReloadLoadsTheShownPartAgainAsTheLastLoadDid)
{
    // Part and button both differ from what a careless reload would pick: the chooser will say A1,
    // and button 0 would add operations to the tree, which the comparison of the tree texts would
    // show.
    Session().Load("P1", 1);  // without operations
    const std::string tree = TreeText(Form());
    Form().PartChooser()->setEditText(QStringLiteral("A1"));  // typed, not loaded
    Activate(Form());
    QTest::keyClick(&Form(), Qt::Key_F5);
    EXPECT_EQ(Form().RootPart()->ID(), "P1");
    EXPECT_EQ(TreeText(Form()), tree);
}

TEST_F(Keyboard, StarAndSlashInTheTreeExpandAndCollapseButTypeInTheChooser)
{
    Session().Load("P1", 0);
    Activate(Form());
    Form().PieceListView()->setFocus();
    QTest::keyClick(Form().PieceListView(), Qt::Key_Slash);
    EXPECT_FALSE(Form().PieceListNodes().Item(1).Expanded());
    QTest::keyClick(Form().PieceListView(), Qt::Key_Asterisk);
    EXPECT_TRUE(Form().PieceListNodes().Item(1).Expanded());
    // Node 6 is the second A1, below the root: the star opens the whole subtree, not just the
    // current node.
    EXPECT_TRUE(Form().PieceListNodes().Item(6).Expanded());

    Form().PartChooser()->setFocus();
    Form().PartChooser()->lineEdit()->clear();
    // The slash comes last, so if the shortcuts fired here too, the tree would end up collapsed
    // and the check of node 1 would fail.
    QTest::keyClicks(Form().PartChooser()->lineEdit(), "*/");
    EXPECT_EQ(Form().PartChooser()->currentText(), QStringLiteral("*/"));
    EXPECT_TRUE(Form().PieceListNodes().Item(1).Expanded());
}

TEST(MenuShortcuts, EveryFunctionHasItsKeys)
{
    QWidget window;
    MainMenu menu(&window);
    const struct
    {
        const char *action;
        const char *text;
        QKeySequence keys;
    } cases[] = {
        {"actOpen", "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"actOpenServer", "Open &Server...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
        {"actReload", "Re&load", QKeySequence(Qt::Key_F5)},
        {"actQuit", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"actExpandAllBelow", "&Expand All Below", QKeySequence(Qt::Key_Asterisk)},
        {"actCollapseAll", "&Collapse All", QKeySequence(Qt::Key_Slash)},
        {"actFind", "&Find...", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"actFindNext", "Find &Next", QKeySequence(Qt::Key_F3)},
        {"actFindPrevious", "Find &Previous", QKeySequence(Qt::SHIFT | Qt::Key_F3)},
        {"actAbout", "&About Vantorel", QKeySequence(Qt::Key_F1)},
    };
    for (const auto &c : cases) {
        auto *action = menu.findChild<QAction *>(QLatin1String(c.action));
        // Stops the test, since the lines below dereference the action.
        ASSERT_NE(action, nullptr) << c.action;
        EXPECT_EQ(action->text(), QLatin1String(c.text));
        EXPECT_EQ(action->shortcut(), c.keys) << c.action;
    }
    QStringList titles;
    for (QAction *top : menu.actions())
        titles << top->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&View", "&Help"}));
    // An added menu goes in before Help, which stays last.
    menu.AddMenu(QStringLiteral("&Reports"));
    titles.clear();
    for (QAction *top : menu.actions())
        titles << top->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&View", "&Reports", "&Help"}));
    EXPECT_EQ(menu.OpenServerPlace(), menu.RecentMenu()->menuAction());
}

TEST(MenuShortcuts, RecentEntriesAreNumberedAndVanishedFilesDisabled)
{
    QWidget window;
    // Any existing path will do for an enabled entry; the temporary folder is sure to be there,
    // the second path is not.
    const QString here = QString::fromStdString(testing::TempDir());
    MainMenu menu(&window, {here, QStringLiteral("/no/such/file.mdb")});
    const QList<QAction *> entries = menu.RecentMenu()->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("&1 ") + here);
    EXPECT_TRUE(entries[0]->isEnabled());
    EXPECT_EQ(entries[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("&2 /no/such/file.mdb"));
    EXPECT_FALSE(entries[1]->isEnabled());
    // An empty list still leaves one entry, disabled, so the menu is not blank.
    menu.SetRecentFiles({});
    ASSERT_EQ(menu.RecentMenu()->actions().size(), 1);
    EXPECT_FALSE(menu.RecentMenu()->actions()[0]->isEnabled());
}

}  // namespace

namespace {

/// Runs `act` on the next modal dialog of type D once it shows, while the caller's code waits
/// in that dialog's own loop.
template <typename D, typename Act>
void WhenDialogShows(Act act)
{
    // Owned by the application, so that a poll still waiting when the test ends is freed.
    auto *poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(20);
    // Acts on the dialog until it has gone: a dialog may show before its event loop runs, or
    // not yet take an answer given at once (a file dialog still reading its folder), and a
    // dialog that never closes must not hold the test for good.
    auto acted = std::make_shared<int>(0);
    // The counter is shared and captured by value because the function returns long before the
    // timer fires. With the timer as context object, the connection ends when the timer is
    // deleted.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, acted] {
        D *shown = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<D *>(w); dialog && dialog->isVisible()) {
                shown = dialog;
            }
        }
        // No dialog means one of two things: before the first action it has not opened yet, so
        // polling goes on; after it the dialog has closed, so the timer's work is done.
        if (!shown) {
            if (*acted > 0) {
                poll->stop();
                // Deleted later rather than at once, because this code runs inside the timer's own
                // signal.
                poll->deleteLater();
            }
            return;
        }
        // 250 ticks of 20 ms give the dialog about five seconds to take the answer; the next tick
        // rejects it.
        if (++*acted > 250) {
            shown->reject();
            poll->stop();
            poll->deleteLater();
            return;
        }
        // May run many times on the same dialog, so an action has to be repeatable without harm.
        act(shown);
    });
    poll->start();
}

TEST_F(Keyboard, CtrlFAsksForTheTextAndFindsIt)
{
    Session().Load("P1", 0);
    Activate(Form());
    // Set up before the key is sent: the key click does not return until the dialog has closed, so
    // nothing after it could answer the dialog.
    WhenDialogShows<QInputDialog>([](QInputDialog *dialog) {
        dialog->setTextValue(QStringLiteral("screw"));
        dialog->accept();
    });
    QTest::keyClick(&Form(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(Form().FindText(), QStringLiteral("screw"));
    EXPECT_EQ(Current(Form()), 5);
    EXPECT_EQ(Shown(Form()), "Part ID M1");
}

TEST_F(Keyboard, F1ShowsTheAboutBoxWithTheDatabase)
{
    Activate(Form());
    QString text;
    // The text is captured by reference and read after the key click, which comes back once the
    // box is closed and the text filled in.
    WhenDialogShows<QMessageBox>([&text](QMessageBox *box) {
        text = box->text();
        box->accept();
    });
    QTest::keyClick(&Form(), Qt::Key_F1);
    EXPECT_TRUE(text.contains(QStringLiteral("Database: ") + Form().DatabasePath()))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Format: Jet 3"))) << text.toStdString();
}

TEST_F(Keyboard, CtrlOOpensTheChosenFile)
{
    // A different name in the same folder, so that both the path and the window title show which
    // file is open. A copy left from an earlier run is overwritten instead of making copy_file
    // throw.
    const std::string other = Session().Folder() + "/copy of qedo.mdb";
    std::filesystem::copy_file(Session().Folder() + "/qedo.mdb", other,
                               std::filesystem::copy_options::overwrite_existing);
    Activate(Form());
    // Each step can be repeated, as the poll requires. The cast to QDialog is needed because
    // QFileDialog declares its own done() protected.
    WhenDialogShows<QFileDialog>([other](QFileDialog *dialog) {
        // Typed into its file name field, as a user does: selectFile() depends on the folder
        // having been read, which the dialog does in the background.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (name)
            name->setText(QString::fromStdString(other));
        else
            dialog->selectFile(QString::fromStdString(other));
        // As the Open button ends it; accept() would wait for the folder to be read first.
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    });
    QTest::keyClick(&Form(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Form().DatabasePath().toStdString(), other);
    EXPECT_EQ(Form().windowTitle(), QStringLiteral("copy of qedo.mdb - Vantorel"));
    // Back to the suite's own database for the tests that follow.
    EXPECT_TRUE(Form().OpenDatabaseFile(QString::fromStdString(Session().Folder() + "/qedo.mdb")));
}

}  // namespace
