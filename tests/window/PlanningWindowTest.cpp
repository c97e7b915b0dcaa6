// The planning side of the report windows on the offscreen platform: the summary's demand list
// (add, remove, units per row) gives the mix's summary, which the view, Copy, CSV and XLSX show
// value by value; a bad row is named in the status line; the level field cuts the explosion
// and where-used as --levels does; Reports > Buildable opens the buildable units.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelDatabase.h"
#include "RecordingMessageBoxes.h"
#include "ReportFiles.h"
#include "ReportFixtures.h"
#include "TempDir.h"
#include "TestSupport.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportFormats.h"
#include "start/MainModule.h"
#include "window/reports/DemandEditor.h"
#include "window/reports/ReportWindow.h"
#include "window/reports/ReportsMenu.h"

namespace {

// Compares what the report windows show and export with reports computed directly by RunReport on
// the same connection. The database is shared by the suite, while each test has its own windows
// and message recorder.
class PlanningWindows : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_db = std::make_unique<ModelDatabase>("report_planning_window", PlanningSql());
    }
    static void TearDownTestSuite() { s_db.reset(); }

    // The units go in as text, as a user types them. The window comes back without a Refresh call,
    // so a test calls it or makes an edit that computes.
    std::unique_ptr<ReportWindow> Window(reports::ReportKind kind, const std::string &part,
                                         const char *units = "1")
    {
        auto window =
            std::make_unique<ReportWindow>(kind, part, MainModule::gConnection, m_messages);
        window->UnitsField()->setText(QString::fromLatin1(units));
        return window;
    }

    /// The view's texts, row by row (tree indentation removed).
    static std::vector<std::vector<std::string>> ViewTexts(const ReportWindow &window)
    {
        // Only top-level rows are walked, and depth shows as leading blanks in the text, which
        // trimmed removes along with trailing ones.
        const QAbstractItemModel *model = window.View()->model();
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r < model->rowCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < model->columnCount(); ++c) {
                row.push_back(model->index(r, c).data().toString().trimmed().toStdString());
            }
            rows.push_back(row);
        }
        return rows;
    }

    /// The report's rows as texts, as the view shows them in the C locale.
    static std::vector<std::vector<std::string>> Texts(const reports::Report &report)
    {
        // Nothing is trimmed here, so a report cell with blanks at either end would not match its
        // view text.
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

    // The summary of a mix takes its products from the demand list alone, which is why the part
    // argument is empty.
    static reports::Report Mix(std::vector<reports::ReportOptions::Demand> demand, int levels = -1)
    {
        reports::ReportOptions options;
        options.demand = std::move(demand);
        options.levels = levels;
        return reports::RunReport(reports::ReportKind::Summary, MainModule::gConnection, "",
                                  options);
    }

    // Being inline, the static member needs no definition outside the class. It is reset after the
    // suite's last test.
    static inline std::unique_ptr<ModelDatabase> s_db;
    RecordingMessageBoxes m_messages;
};

TEST_F(PlanningWindows, TheDemandListGivesTheMixAndEveryExportAgreesWithIt)
{
    // The window's own part and units, P and 2, are the first product of the mix; the demand list
    // adds to them.
    auto window = Window(reports::ReportKind::Summary, "P", "2");
    DemandEditor *demand = window->Demand();
    ASSERT_NE(demand, nullptr);
    ASSERT_TRUE(window->Refresh());
    // With an empty demand list the title names the part without units; with more products, each
    // is followed by its units in parentheses.
    EXPECT_EQ(window->Model().Report().title, "Summarized materials of P");

    demand->AddRow(QStringLiteral("Q"), 3);
    demand->AddRow(QStringLiteral("Z"), 1);
    ASSERT_TRUE(window->Refresh());
    // The order matters: the window's part comes first, then the list's rows from top to bottom,
    // as in the title.
    const reports::Report expected = Mix({{"P", 2}, {"Q", 3}, {"Z", 1}});
    EXPECT_EQ(window->Model().Report().title, "Summarized materials of P (2), Q (3), Z (1)");
    EXPECT_EQ(ViewTexts(*window), Texts(expected));

    window->Copy();
    // The clipboard is compared with the expected report and not with the window's model, so the
    // view and Copy are checked independently of each other.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), reports::TabSeparated(expected));
    const testsupport::TempDir tmp;
    const std::string csvFile = tmp.File("mix.csv");
    const std::string xlsxFile = tmp.File("mix.xlsx");
    ASSERT_TRUE(window->ExportCsv(QString::fromStdString(csvFile)));
    ASSERT_TRUE(window->ExportXlsx(QString::fromStdString(xlsxFile)));
    const auto heading = ExportHeading(expected);
    ASSERT_EQ(heading.size(), 2u) << "a mix has a title, no one part and units";
    auto csv = ParseCsv(testsupport::ReadFile(csvFile));
    const QJsonObject xlsx = ReadXlsx(xlsxFile);
    ASSERT_FALSE(xlsx.isEmpty()) << "python3 with openpyxl (scripts/bootstrap --test)";
    auto xlsxTexts = XlsxTexts(xlsx["rows"].toArray());
    // Both exports hold the heading, one line of column names and then the data. With a heading of
    // 2 lines, data row r is at index 3 + r.
    ASSERT_EQ(csv.size(), heading.size() + 1 + expected.rows.size());
    ASSERT_EQ(xlsxTexts.size(), csv.size());
    EXPECT_EQ(Trimmed({csv.begin(), csv.begin() + 1}), (decltype(csv){{expected.title}}));
    const auto rows = Texts(expected);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            EXPECT_EQ(csv[heading.size() + 1 + r][c], rows[r][c]) << "row " << r << " col " << c;
            const auto &xlsxRow = xlsxTexts[heading.size() + 1 + r];
            // A sheet row can be shorter than the report's row, so a cell missing at its end
            // counts as empty text. The CSV has to hold every column.
            EXPECT_EQ(c < xlsxRow.size() ? xlsxRow[c] : std::string(), rows[r][c])
                << "row " << r << " col " << c;
        }
    }

    // Units per row, either separator: the edit computes the mix again.
    demand->Table()->item(0, 1)->setText(QStringLiteral("1,5"));
    // Row 0 of the list is Q, now at 1.5 units. No Refresh is called: the edit of the cell alone
    // must bring the new result.
    EXPECT_EQ(ViewTexts(*window), Texts(Mix({{"P", 2}, {"Q", 1.5}, {"Z", 1}})));
    // The window's own part again in the list counts once, its units summed.
    demand->Table()->item(1, 0)->setText(QStringLiteral("P"));
    // Row 1 was Z with 1 unit and now names P, so P has 2 + 1 = 3 units and keeps the first place,
    // and Z is gone from the mix.
    EXPECT_EQ(ViewTexts(*window), Texts(Mix({{"P", 3}, {"Q", 1.5}})));

    // Remove: the selected rows go, and with them the mix.
    demand->Table()->selectRow(0);
    // Row 0 is Q, so the row that stays is P with 1 unit.
    demand->RemoveSelected();
    EXPECT_EQ(demand->RowCount(), 1);
    // P is now the only product, although one row is left in the list, so the title is again that
    // of a single part.
    EXPECT_EQ(window->Model().Report().title, "Summarized materials of P") << "P (2) and P (1)";
    demand->Table()->selectRow(0);
    demand->RemoveSelected();
    EXPECT_EQ(demand->RowCount(), 0);
    EXPECT_EQ(window->Model().Report().title, "Summarized materials of P");
    // The units are those of the window's field again; the 1 from the removed row is no longer
    // added.
    EXPECT_EQ(window->Model().Report().units, 2);
    EXPECT_TRUE(m_messages.calls.empty());
}

TEST_F(PlanningWindows, SharePerProductAddsAColumnPerProductOfTheMix)
{
    auto window = Window(reports::ReportKind::Summary, "P", "2");
    window->Demand()->AddRow(QStringLiteral("Q"), 3);
    // A fatal check, since the next line uses the box.
    ASSERT_NE(window->ByProductBox(), nullptr);
    window->ByProductBox()->setChecked(true);  // computes again
    reports::ReportOptions options;
    options.demand = {{"P", 2}, {"Q", 3}};
    options.byProduct = true;
    // The expected report names both products in its demand list, with P first as the window puts
    // it.
    const reports::Report expected =
        reports::RunReport(reports::ReportKind::Summary, MainModule::gConnection, "", options);
    EXPECT_EQ(window->Model().Report().ColumnIndex("Share of Q"), 7);
    EXPECT_EQ(ViewTexts(*window), Texts(expected));
    // The explosion has no such box. The window is a temporary that lives to the end of this
    // statement, long enough to ask it.
    EXPECT_EQ(Window(reports::ReportKind::Explode, "P")->ByProductBox(), nullptr);
}

TEST_F(PlanningWindows, TheExplosionExportsAWorkbookWithASheetPerAssembly)
{
    auto window = Window(reports::ReportKind::Explode, "P", "2");
    ASSERT_TRUE(window->Refresh());
    const testsupport::TempDir tmp;
    const std::string path = tmp.File("sheets.xlsx");
    // Unlike ExportXlsx, this writes one sheet for the whole report and then one for each
    // assembly.
    ASSERT_TRUE(window->ExportXlsxSheets(QString::fromStdString(path)));
    const QJsonObject book = ReadXlsx(path);
    ASSERT_FALSE(book.isEmpty()) << "python3 with openpyxl (scripts/bootstrap --test)";
    QStringList names;
    for (const QJsonValue &name : book["sheets"].toArray()) {
        names << name.toString();
    }
    // The full report comes first. S is also a component of Q, as Q's first line shows, yet it has
    // only one sheet.
    EXPECT_EQ(names, (QStringList{"Report", "P", "S", "Q"}));
    const auto q = XlsxTexts(book["cells"].toObject()["Q"].toArray());
    // Index 0 is the title, 1 the part, 2 the units, 3 the blank line and 4 the column names, so
    // Q's lines are at 5 and 6.
    ASSERT_EQ(q.size(), 7u) << "title, part, units, a blank, the header and Q's two lines";
    EXPECT_EQ(q[5][1], "S");
    EXPECT_EQ(q[6][1], "M2");
    EXPECT_EQ(q[6][3], "4");
    EXPECT_TRUE(m_messages.calls.empty());
}

TEST_F(PlanningWindows, ABadRowOfTheDemandListIsNamedAndNothingIsComputed)
{
    // What is typed into the second row of the list, and the status line it must give.
    struct Case
    {
        QString part;
        QString units;
        QString status;
    };
    // The cases are a missing part, units that are no number, units of zero, and an unknown part
    // whose name looks like markup.
    const Case cases[] = {
        {QString(), QStringLiteral("1"), QStringLiteral("Also in the mix, row 2: enter a part.")},
        {QStringLiteral("Q"), QStringLiteral("abc"),
         QStringLiteral("Also in the mix, row 2: enter a positive number of units.")},
        {QStringLiteral("Q"), QStringLiteral("0"),
         QStringLiteral("Also in the mix, row 2: enter a positive number of units.")},
        {QStringLiteral("<b>NOPE</b>"), QStringLiteral("1"),
         QStringLiteral("Also in the mix, row 2: <b>NOPE</b> is not in the database.")},
    };
    for (const Case &c : cases) {
        // Each case has a window of its own, so no row or status of the case before can be
        // mistaken for this one's.
        auto window = Window(reports::ReportKind::Summary, "P");
        // A good row comes first, so the status must count to the bad one. Users see rows counted
        // from 1: table index 1 is "row 2".
        window->Demand()->AddRow(QStringLiteral("Q"), 1);
        // Goes through the button and not AddRow, because the row it adds must have an empty part
        // cell for the user to fill.
        window->Demand()->findChild<QPushButton *>(QStringLiteral("btnDemandAdd"))->click();
        QTableWidget *table = window->Demand()->Table();
        ASSERT_EQ(table->rowCount(), 2);
        EXPECT_TRUE(table->item(1, 0)->text().isEmpty()) << "Add gives a row to type the part in";
        table->item(1, 1)->setText(c.units);
        // The part is set last, so the row is complete only after this edit.
        table->item(1, 0)->setText(c.part);
        EXPECT_FALSE(window->Refresh()) << c.status.toStdString();
        EXPECT_EQ(window->StatusLine()->text(), c.status);
        // The status repeats what the user typed. As plain text, <b>NOPE</b> appears letter by
        // letter instead of as bold type.
        EXPECT_EQ(window->StatusLine()->textFormat(), Qt::PlainText);
        // Bad input is reported in the status line alone and opens no message box.
        EXPECT_TRUE(m_messages.calls.empty());
    }
}

TEST_F(PlanningWindows, TheLevelFieldCutsTheReportAsLevelsDoes)
{
    struct Case
    {
        reports::ReportKind kind;
        std::string part;
        int levels;
    };
    // The level is tried on three kinds of report, and on the explosion at three depths from 0
    // upwards.
    const Case cases[] = {
        {reports::ReportKind::Explode, "P", 0}, {reports::ReportKind::Explode, "P", 1},
        {reports::ReportKind::Explode, "P", 7}, {reports::ReportKind::WhereUsed, "M1", 1},
        {reports::ReportKind::Summary, "P", 2},
    };
    for (const Case &c : cases) {
        auto window = Window(c.kind, c.part);
        QSpinBox *levels = window->LevelsField();
        ASSERT_NE(levels, nullptr);
        EXPECT_EQ(levels->text(), "All") << "every level until the user asks for fewer";
        ASSERT_TRUE(window->Refresh());
        // A spin box signals only a real change, so the level of each case must differ from the
        // value shown as "All".
        levels->setValue(c.levels);  // computes again
        reports::ReportOptions options;
        options.levels = c.levels;
        // Operations are expected exactly where the window offers a box for them, so one loop
        // serves every kind of report.
        options.operations = window->OperationsBox() != nullptr;
        const reports::Report expected =
            reports::RunReport(c.kind, MainModule::gConnection, c.part, options);
        EXPECT_EQ(ViewTexts(*window), Texts(expected))
            << reports::ReportName(c.kind) << " " << c.levels;
    }
    // A routing report has no levels to cut, so its window has no field for them.
    EXPECT_EQ(Window(reports::ReportKind::Routing, "P")->LevelsField(), nullptr);
}

TEST_F(PlanningWindows, ReportsBuildableOpensTheBuildableUnitsOfThePart)
{
    QWidget owner;
    const std::string part = "P";
    // The menu asks for the part and the connection through these callbacks. The first one refers
    // to the local part, which is declared earlier and so outlives the menus.
    ReportsMenu menus(
        &owner, m_messages, [&] { return part; }, [] { return MainModule::gConnection; });
    // Created without a parent, the menu belongs to this pointer. It is declared after menus and
    // is therefore destroyed before it.
    std::unique_ptr<QMenu> menu(menus.CreateMenu(nullptr));
    QAction *buildable = nullptr;
    for (QAction *action : menu->actions()) {
        // The text is compared with its mnemonic mark, so moving the & to another letter would
        // make the search fail.
        if (action->text() == QStringLiteral("&Buildable")) {
            buildable = action;
        }
    }
    ASSERT_NE(buildable, nullptr);
    EXPECT_EQ(buildable->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+B")));
    buildable->trigger();
    // Triggering the action must open exactly one window, which is then reached through the menus'
    // list.
    ASSERT_EQ(menus.Windows().size(), 1u);
    ReportWindow *window = menus.Windows()[0];
    EXPECT_EQ(window->windowTitle(), "Buildable units of P");
    // The units are changed after opening, so the expected report must be computed for 2 as well.
    window->UnitsField()->setText(QStringLiteral("2"));
    ASSERT_TRUE(window->Refresh());
    reports::ReportOptions options;
    options.units = 2;
    EXPECT_EQ(ViewTexts(*window), Texts(reports::RunReport(reports::ReportKind::Buildable,
                                                           MainModule::gConnection, "P", options)));
    // The first cell of the first row; the order of rows is part of the result.
    EXPECT_EQ(ViewTexts(*window).front().front(), "M3") << "the limiting material first";
    window->close();
}

}  // namespace
