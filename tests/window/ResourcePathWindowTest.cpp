// The reports of the whole database, of a resource and of a part's critical path in the window:
// View > Show Critical Path marks the deciding chain in the tree, the resource list's context
// menu opens Resource Use, and the check's window, its exports and vantorel-bom agree value by
// value.

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BomRun.h"
#include "CheckFixtures.h"
#include "ModelDatabase.h"
#include "RecordingMessageBoxes.h"
#include "ReportFiles.h"
#include "TempDir.h"
#include "TestSupport.h"
#include "WindowSession.h"
#include "model/TProc.h"
#include "reports/ReportKind.h"
#include "start/MainModule.h"
#include "window/frmMain.h"
#include "window/piecelist/PieceListModel.h"
#include "window/reports/ReportWindow.h"
#include "window/reports/ReportsMenu.h"

namespace {

/// The IDs of the marked nodes, in tree order, and whether each is shown bold.
std::vector<std::string> MarkedParts(frmMain &form)
{
    // Nodes are numbered from 1, so the loop runs up to and including Count.
    Nodes &nodes = form.PieceListNodes();
    std::vector<std::string> marked;
    for (std::int32_t i = 1; i <= nodes.Count(); ++i) {
        if (!nodes.Model()->Marked(i)) {
            continue;
        }
        const Node node = nodes.Item(i);
        const QFont font = node.ModelIndex().data(Qt::FontRole).value<QFont>();
        // Problems are written into the text instead of being skipped: a marked node without a
        // part appears as "?", and a marked X1 in normal type as "X1 (not bold)". Either one makes
        // the comparison with the expected IDs fail and shows why.
        marked.push_back((node.Part() != nullptr ? node.Part()->ID() : "?") +
                         (font.bold() ? "" : " (not bold)"));
    }
    return marked;
}

TEST(CriticalPathInTheTree, ShowCriticalPathMarksTheDecidingChainAfterEveryLoad)
{
    WindowSession session("critical_tree", ResourceAndPathSql());
    ASSERT_TRUE(session.Start());
    frmMain &form = *session.Form();
    QAction *show = form.CriticalPathAction();
    ASSERT_NE(show, nullptr);
    EXPECT_TRUE(show->isCheckable());

    // Each part is loaded both ways because operations add nodes and so shift the numbers of
    // others. The expected marks are the same for both buttons, so marks tied to the wrong node
    // numbers would show.
    struct Case
    {
        const char *part;
        int loadButton;  // 0: with operations, whose nodes come after a part's parts
        std::vector<std::string> marked;
    };
    const std::vector<Case> cases = {
        {"K", 1, {"K", "X1", "X2", "X3"}},
        {"K", 0, {"K", "X1", "X2", "X3"}},
        {"Q", 1, {"Q", "E2", "m2"}},
        {"Q", 0, {"Q", "E2", "m2"}},
    };
    // Loading before the action is checked shows that marking is off by default. Checking it then
    // has to mark the tree already loaded, without another load.
    session.Load("K", 1);
    EXPECT_TRUE(MarkedParts(form).empty()) << "nothing marked before it is asked for";
    show->setChecked(true);
    EXPECT_EQ(MarkedParts(form), (std::vector<std::string>{"K", "X1", "X2", "X3"}));
    for (const Case &c : cases) {
        // Marked again after each load while checked.
        session.Load(c.part, c.loadButton);
        EXPECT_EQ(MarkedParts(form), c.marked) << c.part << " " << c.loadButton;
    }
    show->setChecked(false);
    EXPECT_TRUE(MarkedParts(form).empty());
    EXPECT_TRUE(session.Messages().calls.empty());
}

TEST(ResourceListMenu, OpensResourceUseForTheResourceOfTheOperation)
{
    WindowSession session("resource_menu", ResourceAndPathSql());
    ASSERT_TRUE(session.Start());
    frmMain &form = *session.Form();
    // Button 0 loads the operations too; without them there would be no node with a Proc to find
    // below.
    session.Load("T2", 0);
    Nodes &nodes = form.PieceListNodes();
    // Node numbers start at 1, so 0 can stand for "not found". The loop condition also uses it to
    // stop at the first operation whose plan is H.
    std::int32_t drill = 0;
    for (std::int32_t i = 1; i <= nodes.Count() && drill == 0; ++i) {
        const TProc *proc = nodes.Item(i).Proc();
        if (proc != nullptr && proc->ProcPlan() == "H") {
            drill = i;
        }
    }
    ASSERT_NE(drill, 0);
    // The click handler is called directly, in place of a mouse event, and fills the resource list
    // for that operation. The list must therefore be read after this call.
    form.tvwPieceList_NodeClick(nodes.Item(drill));
    QListWidget *resources = form.ResourceList();
    ASSERT_EQ(resources->count(), 2);
    EXPECT_EQ(resources->item(1)->text(), "CNC");

    // Without an item under the pointer there is no menu, and callers have to expect a null
    // pointer.
    EXPECT_EQ(form.ResourceMenuFor(nullptr), nullptr);
    const std::unique_ptr<QMenu> menu = form.ResourceMenuFor(resources->item(1));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "Resource Use");
    menu->actions()[0]->trigger();
    ASSERT_EQ(form.Reports().Windows().size(), 1u);
    ReportWindow *window = form.Reports().Windows().back();
    EXPECT_EQ(window->Kind(), reports::ReportKind::ResourceUse);
    EXPECT_EQ(window->Part(), "CNC");
    EXPECT_EQ(window->windowTitle(), "Where resource CNC is used");
    QApplication::processEvents();  // computed once shown
    EXPECT_EQ(window->Model().rowCount(), 4);
    EXPECT_TRUE(session.Messages().calls.empty());
}

TEST(CheckReport, TheWindowItsExportsAndTheCommandLineAgreeValueByValue)
{
    const ModelDatabase db("check_agree", FaultCheckSql());
    RecordingMessageBoxes messages;
    QWidget owner;
    // The part function returns an empty text on purpose: the check covers the whole database, so
    // it must open a window where a report of a part would show a message.
    ReportsMenu menus(
        &owner, messages, [] { return std::string(); }, [] { return MainModule::gConnection; });
    std::unique_ptr<QMenu> reportsMenu(menus.CreateMenu(nullptr));
    QAction *check = nullptr;
    for (QAction *action : reportsMenu->actions()) {
        if (action->text() == "&Check Database") {
            check = action;
        }
    }
    ASSERT_NE(check, nullptr);
    check->trigger();  // needs no part
    // The text of the first message, if there is one, is added to the failure output, so a report
    // that could not be opened gives its reason.
    ASSERT_EQ(menus.Windows().size(), 1u) << (messages.calls.empty() ? "" : messages.calls[0].text);
    ReportWindow &window = *menus.Windows().back();
    EXPECT_EQ(window.windowTitle(), "Check of the database");
    ASSERT_TRUE(window.Refresh());

    // The expected values come from a run of its own, with no part and default options. The fixed
    // count of 26 rows also keeps the loops below from passing on an empty report.
    const reports::Report report =
        reports::RunReport(reports::ReportKind::Check, MainModule::gConnection, {}, {});
    ASSERT_EQ(report.rows.size(), 26u);
    const testsupport::TempDir tmp;
    const std::string windowCsv = tmp.File("window.csv");
    const std::string windowXlsx = tmp.File("window.xlsx");
    const std::string cliXlsx = tmp.File("cli.xlsx");
    ASSERT_TRUE(window.ExportCsv(QString::fromStdString(windowCsv)));
    ASSERT_TRUE(window.ExportXlsx(QString::fromStdString(windowXlsx)));
    // The command-line runs get the path of the very database the window reads, quoted for the
    // shell, so any difference lies in the output and not in the data.
    const std::string db_ = testsupport::ShellQuoted(MainModule::gConnection->DataSource());
    const testsupport::BomResult csv =
        testsupport::RunBom("--database " + db_ + " check --format csv");
    const testsupport::BomResult json =
        testsupport::RunBom("--database " + db_ + " check --format json");
    const testsupport::BomResult xlsx = testsupport::RunBom(
        "--database " + db_ + " check --format xlsx --output " + testsupport::ShellQuoted(cliXlsx));
    ASSERT_EQ(csv.status, 6) << csv.err;
    ASSERT_EQ(json.status, 6) << json.err;
    ASSERT_EQ(xlsx.status, 6) << xlsx.err;

    // The outputs begin differently. Both workbooks and the window's CSV have the heading lines
    // and then the column names, the command line's CSV has the column names alone, and the JSON
    // rows have neither. Report row r is therefore at heading + 1 + r, at 1 + r and at r.
    const std::size_t heading = ExportHeading(report).size();
    const auto windowCsvRecords = ParseCsv(testsupport::ReadFile(windowCsv));
    const auto cliCsvRecords = ParseCsv(csv.out);
    const auto windowXlsxRows = XlsxTexts(ReadXlsx(windowXlsx)["rows"].toArray());
    const auto cliXlsxRows = XlsxTexts(ReadXlsx(cliXlsx)["rows"].toArray());
    const QJsonArray jsonRows =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object()["rows"].toArray();
    // These sizes are asserted before the loops, which index all the outputs by the same r and
    // would read past the end of a shorter one.
    ASSERT_EQ(windowCsvRecords.size(), heading + 1 + report.rows.size());
    ASSERT_EQ(cliCsvRecords.size(), 1 + report.rows.size());
    ASSERT_EQ(windowXlsxRows.size(), heading + 1 + report.rows.size())
        << "python3 with openpyxl (scripts/bootstrap --test installs it)";
    ASSERT_EQ(cliXlsxRows.size(), heading + 1 + report.rows.size());
    ASSERT_EQ(static_cast<std::size_t>(jsonRows.size()), report.rows.size());
    const QAbstractItemModel *view = window.View()->model();
    ASSERT_EQ(static_cast<std::size_t>(view->rowCount()), report.rows.size());
    for (std::size_t r = 0; r < report.rows.size(); ++r) {
        for (std::size_t c = 0; c < report.columns.size(); ++c) {
            const std::string expected = reports::CellText(report.rows[r].cells[c]);
            const std::string where = "row " + std::to_string(r) + " column " + std::to_string(c);
            const int row = static_cast<int>(r);
            const int column = static_cast<int>(c);
            EXPECT_EQ(view->index(row, column).data().toString().toStdString(), expected) << where;
            EXPECT_EQ(windowCsvRecords[heading + 1 + r][c], expected) << where;
            EXPECT_EQ(cliCsvRecords[1 + r][c], expected) << where;
            EXPECT_EQ(windowXlsxRows[heading + 1 + r][c], expected) << where;
            EXPECT_EQ(cliXlsxRows[heading + 1 + r][c], expected) << where;
            // The JSON cells must be strings: toString gives an empty text for a JSON number,
            // which would not match a filled cell.
            EXPECT_EQ(jsonRows[row].toArray()[column].toString().toStdString(), expected) << where;
        }
    }
    EXPECT_TRUE(messages.calls.empty());
}

}  // namespace
