// The comparison in the window, offscreen, on the two revisions of CompareFixtures.h: the view's
// rows agree value by value with the report, the command line's JSON and the window's CSV and
// XLSX; rows are tinted by change and say it in text; Changes only and Summarized; the dialog
// asking for the other side; Reports > Compare... and Compare With... in the main window, and a
// double-click selecting the row's node in the tree.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTreeView>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BomRun.h"
#include "CompareFixtures.h"
#include "Fixtures.h"
#include "RecordingMessageBoxes.h"
#include "ReportFiles.h"
#include "ReportViews.h"
#include "TempDir.h"
#include "TestSupport.h"
#include "WindowSession.h"
#include "reports/Compare.h"
#include "start/MainModule.h"
#include "window/frmMain.h"
#include "window/piecelist/PieceListContextMenu.h"
#include "window/reports/CompareDialog.h"
#include "window/reports/ReportTableModel.h"
#include "window/reports/ReportWindow.h"
#include "window/reports/ReportsMenu.h"
#include "window/shell/RecentFiles.h"

namespace {

/// Handles events until `window` has computed (it is shown and computes right after), for at
/// most a minute.
bool Computed(ReportWindow &window)
{
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        QApplication::processEvents();
        if (!window.IsRunning() && window.StatusLine()->text().endsWith(QStringLiteral(" rows"))) {
            return true;
        }
    }
    return false;
}

/// The view's row whose Path is `path`; -1 for none.
int RowWithPath(const ReportWindow &window, const std::string &path)
{
    const int column = window.Model().Report().ColumnIndex("Path");
    const auto rows = ReportViewTexts(window);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (column >= 0 && rows[r][static_cast<std::size_t>(column)] == path) {
            return static_cast<int>(r);
        }
    }
    return -1;
}

QAction *ActionNamed(const QList<QAction *> &actions, const QString &text)
{
    for (QAction *action : actions) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

std::vector<std::vector<std::string>> ReportTexts(const reports::Report &report)
{
    std::vector<std::vector<std::string>> rows;
    for (const reports::Row &row : report.rows) {
        std::vector<std::string> texts;
        for (const reports::Cell &cell : row.cells) {
            texts.push_back(reports::CellText(cell));
        }
        rows.push_back(texts);
    }
    return rows;
}

class CompareWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        m_beforePath = fixtures::Write(m_dir, CompareBeforeSql(), jet::Format::Jet4, "before.mdb");
        m_afterPath = fixtures::Write(m_dir, CompareAfterSql(), jet::Format::Jet4, "after.mdb");
        m_before = MainModule::OpenConnection(MainModule::ConnectionStringForFile(m_beforePath));
        m_after = MainModule::OpenConnection(MainModule::ConnectionStringForFile(m_afterPath));
    }

    testsupport::TempDir m_dir;
    std::string m_beforePath;
    std::string m_afterPath;
    std::shared_ptr<ado::Connection> m_before;
    std::shared_ptr<ado::Connection> m_after;
    RecordingMessageBoxes m_messages;
};

TEST_F(CompareWindow, RowsAgreeWithTheReportTheJsonCsvAndXlsxTintedAndFilteredByChange)
{
    ReportWindow window(reports::ReportKind::Compare, "T", m_before, m_messages);
    window.SetOtherSide(m_after, "");
    EXPECT_EQ(window.windowTitle(), "Comparison of T in before.mdb with T in after.mdb");
    ASSERT_NE(window.ChangesOnlyBox(), nullptr);
    ASSERT_NE(window.SummarizedBox(), nullptr);
    ASSERT_NE(window.OperationsBox(), nullptr);
    EXPECT_TRUE(window.ChangesOnlyBox()->isChecked());
    ASSERT_TRUE(window.Refresh());

    reports::ReportOptions options;
    options.operations = true;
    options.withConnection = m_after;
    const reports::Report report = reports::Compare(m_before, "T", options);
    ASSERT_EQ(report.rows.size(), 12u);
    const auto view = ReportViewTexts(window);
    EXPECT_EQ(view, ReportTexts(report));

    // Tinted by change, translucent over the palette's base (so light and dark palettes keep
    // their text's contrast), each change its own tint, and the change in the text too.
    const QAbstractItemModel &model = *window.View()->model();
    std::set<QRgb> tints;
    for (int r = 0; r < model.rowCount(); ++r) {
        const std::string change = view[static_cast<std::size_t>(r)][0];
        EXPECT_TRUE(change == "added" || change == "removed" || change == "changed") << change;
        const QColor tint = ReportTableModel::ChangeTint(change);
        ASSERT_TRUE(tint.isValid());
        EXPECT_LT(tint.alpha(), 128);
        tints.insert(tint.rgba());
        for (int c = 0; c < model.columnCount(); ++c) {
            EXPECT_EQ(model.index(r, c).data(Qt::BackgroundRole).value<QColor>(), tint)
                << r << "," << c;
        }
    }
    EXPECT_EQ(tints.size(), 3u);
    EXPECT_FALSE(ReportTableModel::ChangeTint("").isValid());

    // The command line's JSON has the same rows and values.
    const testsupport::BomResult json = testsupport::RunBom(
        "--database " + testsupport::ShellQuoted(m_beforePath) + " compare T --with " +
        testsupport::ShellQuoted(m_afterPath) + " --operations --format json");
    ASSERT_EQ(json.status, 0) << json.err;
    const QJsonArray jsonRows =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object()["rows"].toArray();
    ASSERT_EQ(static_cast<std::size_t>(jsonRows.size()), view.size());
    for (std::size_t r = 0; r < view.size(); ++r) {
        const QJsonArray row = jsonRows[static_cast<int>(r)].toArray();
        for (std::size_t c = 0; c < view[r].size(); ++c) {
            const QJsonValue value = row[static_cast<int>(c)];
            const std::string text = value.isDouble() ? reports::CellText(value.toDouble())
                                     : value.isNull() ? std::string()
                                                      : value.toString().toStdString();
            EXPECT_EQ(text, view[r][c]) << r << "," << c;
        }
    }

    // The window's CSV and XLSX: its title, then the rows shown.
    const std::string csvFile = m_dir.File("compare.csv");
    const std::string xlsxFile = m_dir.File("compare.xlsx");
    ASSERT_TRUE(window.ExportCsv(QString::fromStdString(csvFile)));
    ASSERT_TRUE(window.ExportXlsx(QString::fromStdString(xlsxFile)));
    auto csv = ParseCsv(testsupport::ReadFile(csvFile));
    const QJsonObject xlsx = ReadXlsx(xlsxFile);
    ASSERT_FALSE(xlsx.isEmpty()) << "python3 with openpyxl (scripts/bootstrap --test installs it)";
    auto xlsxTexts = XlsxTexts(xlsx["rows"].toArray());
    const auto heading = ExportHeading(window.ShownReport());
    EXPECT_EQ(heading[0][0], window.windowTitle().toStdString());
    ASSERT_EQ(csv.size(), heading.size() + 1 + view.size());
    ASSERT_EQ(xlsxTexts.size(), heading.size() + 1 + view.size());
    csv.erase(csv.begin(), csv.begin() + static_cast<long>(heading.size() + 1));
    xlsxTexts.erase(xlsxTexts.begin(), xlsxTexts.begin() + static_cast<long>(heading.size() + 1));
    EXPECT_EQ(csv, view);
    EXPECT_EQ(xlsxTexts, view);

    // Changes only off: the unchanged rows too, with an empty change and no tint.
    window.ChangesOnlyBox()->setChecked(false);
    options.all = true;
    const reports::Report all = reports::Compare(m_before, "T", options);
    EXPECT_EQ(ReportViewTexts(window), ReportTexts(all));
    EXPECT_GT(all.rows.size(), report.rows.size());
    EXPECT_FALSE(model.index(0, 0).data(Qt::BackgroundRole).isValid());
    window.ChangesOnlyBox()->setChecked(true);
    EXPECT_EQ(ReportViewTexts(window), view);

    // Summarized: the totals' comparison, refreshed at once.
    window.SummarizedBox()->setChecked(true);
    options.all = false;
    options.summarized = true;
    EXPECT_EQ(ReportViewTexts(window), ReportTexts(reports::Compare(m_before, "T", options)));
    EXPECT_FALSE(window.ActivateRow(0));  // summarized rows have no place in the tree
    EXPECT_TRUE(m_messages.calls.empty());
}

TEST(CompareInTheMainWindow, MenusAskForTheOtherSideAndADoubleClickSelectsTheNode)
{
    WindowSession session("compare_menu", CompareBeforeSql());
    ASSERT_TRUE(session.Start());
    frmMain &form = *session.Form();
    session.Load("T", 0);
    const testsupport::TempDir dir;
    const std::string after =
        fixtures::Write(dir, CompareAfterSql(), jet::Format::Jet4, "after.mdb");
    std::vector<std::string> asked;
    std::optional<CompareDialog::Choice> answer = CompareDialog::Choice{after, ""};
    form.Reports().SetOtherSideAsker([&](const std::string &part) {
        asked.push_back(part);
        return answer;
    });

    // Reports > Compare... for the loaded part, against another file.
    std::unique_ptr<QMenu> reportsMenu(form.Reports().CreateMenu(nullptr));
    QAction *compare = ActionNamed(reportsMenu->actions(), QStringLiteral("C&ompare..."));
    ASSERT_NE(compare, nullptr);
    compare->trigger();
    ASSERT_EQ(form.Reports().Windows().size(), 1u);
    ReportWindow &window = *form.Reports().Windows()[0];
    ASSERT_TRUE(Computed(window));
    EXPECT_EQ(asked, std::vector<std::string>{"T"});
    EXPECT_EQ(window.windowTitle(), "Comparison of T in qedo.mdb with T in after.mdb");

    QTreeView &tree = *form.PieceListView();
    // A changed row and the second of two lines of one part select their nodes.
    ASSERT_TRUE(window.ActivateRow(RowWithPath(window, "T/B/M2")));
    EXPECT_TRUE(tree.currentIndex().data().toString().startsWith(QStringLiteral("M2, ")));
    EXPECT_TRUE(tree.currentIndex().parent().data().toString().startsWith(QStringLiteral("B, ")));
    ASSERT_TRUE(window.ActivateRow(RowWithPath(window, "T/D#2")));
    EXPECT_TRUE(tree.currentIndex().data().toString().startsWith(QStringLiteral("D, ")));
    EXPECT_EQ(tree.currentIndex().row(), 4);                          // A, B, S1, D, D
    ASSERT_TRUE(window.ActivateRow(RowWithPath(window, "T/B/@10")));  // an operation
    EXPECT_TRUE(tree.currentIndex().data().toString().startsWith(QStringLiteral("10")));
    EXPECT_TRUE(tree.currentIndex().parent().data().toString().startsWith(QStringLiteral("B, ")));
    // A row added in the other file is not in the tree shown.
    EXPECT_FALSE(window.ActivateRow(RowWithPath(window, "T/S2")));
    EXPECT_TRUE(window.StatusLine()->text().contains(QStringLiteral("not in the tree")));
    EXPECT_TRUE(tree.currentIndex().data().toString().startsWith(QStringLiteral("10")))
        << "the current node stays";

    // Compare With... on a node's part, against another part of the database shown.
    const QModelIndex s1 = TreeNodeStartingWith(form, QStringLiteral("S1, "));
    ASSERT_TRUE(s1.isValid());
    answer = CompareDialog::Choice{std::string(), "S2"};
    std::unique_ptr<QMenu> menu = form.NodeMenu().MenuFor(s1);
    QAction *compareWith = ActionNamed(menu->actions(), QStringLiteral("Compare With..."));
    ASSERT_NE(compareWith, nullptr);
    compareWith->trigger();
    ASSERT_EQ(form.Reports().Windows().size(), 2u);
    ReportWindow &parts = *form.Reports().Windows()[1];
    ASSERT_TRUE(Computed(parts));
    EXPECT_EQ(asked.back(), "S1");
    EXPECT_EQ(parts.windowTitle(), "Comparison of S1 in qedo.mdb with S2 in qedo.mdb");
    EXPECT_EQ(parts.View()->model()->rowCount(), 3);
    ASSERT_TRUE(parts.ActivateRow(RowWithPath(parts, "S1/M3")));
    EXPECT_TRUE(tree.currentIndex().data().toString().startsWith(QStringLiteral("M3, ")));
    EXPECT_TRUE(tree.currentIndex().parent().data().toString().startsWith(QStringLiteral("S1, ")));
    EXPECT_TRUE(session.Messages().calls.empty());

    // A part the other side lacks: said, and no window.
    answer = CompareDialog::Choice{after, "ZZ"};
    compare->trigger();
    EXPECT_EQ(form.Reports().Windows().size(), 2u);
    ASSERT_EQ(session.Messages().calls.size(), 1u);
    EXPECT_EQ(session.Messages().calls[0].text, "Part ZZ is not in " + after + ".");
    // Cancelled: nothing.
    answer.reset();
    compare->trigger();
    EXPECT_EQ(form.Reports().Windows().size(), 2u);
    EXPECT_EQ(session.Messages().calls.size(), 1u);
    for (ReportWindow *open : form.Reports().Windows()) {
        open->close();
    }
    QApplication::processEvents();
}

TEST(CompareInTheMainWindow, TheDialogOffersTheShownDatabaseAFileARecentFileAndAServer)
{
    WindowSession session("compare_dialog", CompareBeforeSql());
    ASSERT_TRUE(session.Start());
    RecentFiles::Add(QStringLiteral("/srv/pumps/old.mdb"));
    CompareDialog dialog("T", QStringLiteral("qedo.mdb"));
    EXPECT_TRUE(dialog.ShownChoice()->isChecked());
    EXPECT_EQ(dialog.PartField()->text(), "T");
    EXPECT_EQ(dialog.Chosen().database, "");
    EXPECT_EQ(dialog.Chosen().part, "T");

    // A file chosen without its name stays open and says what is missing.
    dialog.FileChoice()->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.Problem()->text(), "Choose the database file.");
    dialog.FileField()->setText(QStringLiteral("/data/new.mdb"));
    EXPECT_EQ(dialog.Chosen().database, "/data/new.mdb");

    ASSERT_GT(dialog.RecentList()->count(), 0);
    EXPECT_EQ(dialog.RecentList()->itemText(0), "/srv/pumps/old.mdb");
    dialog.RecentChoice()->setChecked(true);
    EXPECT_EQ(dialog.Chosen().database, "/srv/pumps/old.mdb");

    dialog.ServerChoice()->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.Problem()->text(), "Enter the server's connection text.");
    dialog.ServerField()->setText(QStringLiteral(" postgresql:///pumps "));
    dialog.PartField()->setText(QStringLiteral("P2"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Chosen().database, "postgresql:///pumps");
    EXPECT_EQ(dialog.Chosen().part, "P2");
}

}  // namespace
