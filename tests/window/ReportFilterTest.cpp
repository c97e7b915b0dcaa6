// The filters of the report windows, offscreen, on the structure of ReportFixtures.h with
// expectations derived by hand: text (ID or description, any case), kind, shortage only, and
// all together; Copy and the exports take the rows shown, the filter named in the title.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelDatabase.h"
#include "RecordingMessageBoxes.h"
#include "ReportFiles.h"
#include "ReportFixtures.h"
#include "TempDir.h"
#include "TestSupport.h"
#include "start/MainModule.h"
#include "window/reports/ReportFilter.h"
#include "window/reports/ReportWindow.h"

namespace {

class ReportFilters : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_db = std::make_unique<ModelDatabase>("report_filter", StructureSql());
    }
    static void TearDownTestSuite() { s_db.reset(); }

    std::unique_ptr<ReportWindow> Window(reports::ReportKind kind, const std::string &part)
    {
        auto window =
            std::make_unique<ReportWindow>(kind, part, MainModule::gConnection, m_messages);
        EXPECT_TRUE(window->Refresh());
        return window;
    }

    /// The IDs (or first column) of the rows the view shows, in its order.
    static std::vector<std::string> ShownIds(const ReportWindow &window)
    {
        const reports::Report shown = window.ShownReport();
        int column = shown.ColumnIndex("ID");
        column = column < 0 ? 0 : column;
        std::vector<std::string> ids;
        for (const reports::Row &row : shown.rows)
            ids.push_back(reports::CellText(row.cells[std::size_t(column)]));
        EXPECT_EQ(int(ids.size()), window.View()->model()->rowCount());
        return ids;
    }

    static void SetKind(ReportWindow &window, const char *kind)
    {
        QComboBox &chooser = *window.KindChooser();
        const int index = *kind == 0 ? 0 : chooser.findText(QString::fromLatin1(kind));
        ASSERT_GE(index, 0) << kind;
        chooser.setCurrentIndex(index);
    }

    static inline std::unique_ptr<ModelDatabase> s_db;
    RecordingMessageBoxes m_messages;
};

struct FilterCase
{
    const char *text;
    const char *kind;  // "" for every kind
    bool shortageOnly;
    std::vector<std::string> ids;
    const char *title;  // what the title of the shown report ends in; "" for no filter
};

// The summary of T: materials M1 (12.5 needed, 5 on hand), M2 "Bolt" (6.75, 1), M3 (90, 1000);
// then the manufactured parts in the order met: T itself, A, S "Shared kit", B, N "Unquantified
// kit".
TEST_F(ReportFilters, TheSummaryByTextKindAndShortage)
{
    auto window = Window(reports::ReportKind::Summary, "T");
    EXPECT_TRUE(window->ShortageOnlyBox()->isVisibleTo(window.get()));
    EXPECT_TRUE(window->KindChooser()->isEnabled());
    EXPECT_EQ(window->Filter().Kinds(), (QStringList{"material", "manufactured"}));
    const std::string title = window->Model().Report().title;
    const std::vector<FilterCase> cases = {
        {"", "", false, {"M1", "M2", "M3", "T", "A", "S", "B", "N"}, ""},
        {"", "", true, {"M1", "M2"}, " (filtered: shortage only)"},
        {"", "material", false, {"M1", "M2", "M3"}, " (filtered: kind material)"},
        {"bOLT", "", false, {"M2"}, " (filtered: text \"bOLT\")"},
        {" kit ", "", false, {"S", "N"}, " (filtered: text \"kit\")"},
        {"m",
         "material",
         true,
         {"M1", "M2"},
         " (filtered: text \"m\", kind material, shortage only)"},
        {"kit",
         "manufactured",
         true,
         {},
         " (filtered: text \"kit\", kind manufactured, shortage only)"},
        {"no such part", "", false, {}, " (filtered: text \"no such part\")"},
    };
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(std::string(c.text) + "/" + c.kind + "/" + (c.shortageOnly ? "short" : ""));
        window->FilterField()->setText(QString::fromLatin1(c.text));
        SetKind(*window, c.kind);
        window->ShortageOnlyBox()->setChecked(c.shortageOnly);
        EXPECT_EQ(ShownIds(*window), c.ids);
        EXPECT_EQ(window->ShownReport().title, title + c.title);
        EXPECT_EQ(window->StatusLine()->text(),
                  *c.title == 0 ? QStringLiteral("8 rows")
                                : QStringLiteral("%1 of 8 rows (filtered)").arg(c.ids.size()));
    }
    // A new computation keeps the filters that still apply.
    window->FilterField()->setText(QStringLiteral("m"));
    SetKind(*window, "material");
    ASSERT_TRUE(window->Refresh());
    EXPECT_EQ(ShownIds(*window), (std::vector<std::string>{"M1", "M2", "M3"}));
    EXPECT_TRUE(m_messages.calls.empty());
}

// The other reports: the explosion by kind and text (its three places of M1), where-used by a
// description, the routing (no ID, no kind, no shortage) by its resource.
TEST_F(ReportFilters, EveryReportWindowFiltersByTextAndKindWhereItHasOne)
{
    auto explosion = Window(reports::ReportKind::Explode, "T");
    EXPECT_FALSE(explosion->ShortageOnlyBox()->isVisibleTo(explosion.get()));
    EXPECT_EQ(explosion->Filter().Kinds(), (QStringList{"manufactured", "purchased", "operation"}));
    explosion->FilterField()->setText(QStringLiteral("m1"));
    EXPECT_EQ(ShownIds(*explosion), (std::vector<std::string>{"M1", "M1", "M1"}));
    explosion->FilterField()->clear();
    SetKind(*explosion, "operation");
    std::set<std::string> operations;
    for (const std::string &id : ShownIds(*explosion))
        operations.insert(id);
    EXPECT_EQ(operations, (std::set<std::string>{"10", "20", "30"}));

    auto whereUsed = Window(reports::ReportKind::WhereUsed, "M2");
    whereUsed->FilterField()->setText(QStringLiteral("SHARED"));
    for (const std::string &id : ShownIds(*whereUsed))
        EXPECT_EQ(id, "S");
    EXPECT_FALSE(ShownIds(*whereUsed).empty());

    auto routing = Window(reports::ReportKind::Routing, "T");
    EXPECT_FALSE(routing->KindChooser()->isEnabled());
    EXPECT_FALSE(routing->ShortageOnlyBox()->isVisibleTo(routing.get()));
    routing->FilterField()->setText(QStringLiteral("r1"));
    EXPECT_EQ(ShownIds(*routing), (std::vector<std::string>{"R1"}));
    EXPECT_TRUE(m_messages.calls.empty());
}

// Copy and the CSV export write the rows shown under the title that names the filter.
TEST_F(ReportFilters, CopyAndExportTakeTheRowsShownWithTheFilterInTheTitle)
{
    auto window = Window(reports::ReportKind::Summary, "T");
    window->ShortageOnlyBox()->setChecked(true);
    window->Copy();
    const QStringList copied =
        QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(copied.size(), 3);  // the header row and M1, M2
    EXPECT_TRUE(copied[1].startsWith(QStringLiteral("material\tM1\t")));
    EXPECT_TRUE(copied[2].startsWith(QStringLiteral("material\tM2\t")));

    const testsupport::TempDir tmp;
    const std::string path = tmp.File("short.csv");
    ASSERT_TRUE(window->ExportCsv(QString::fromStdString(path)));
    const auto records = ParseCsv(testsupport::ReadFile(path));
    ASSERT_GE(records.size(), 7u);
    EXPECT_EQ(records[0][0], "Summarized materials of T (filtered: shortage only)");
    std::vector<std::string> ids;
    for (std::size_t r = 5; r < records.size(); ++r)
        ids.push_back(records[r][1]);
    EXPECT_EQ(ids, (std::vector<std::string>{"M1", "M2"}));
    EXPECT_TRUE(m_messages.calls.empty());
}

}  // namespace
