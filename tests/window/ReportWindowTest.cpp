// The report windows on the offscreen platform: what the view shows agrees value by value with
// the report, with Copy and with the CSV and XLSX exports; columns sort by value; the PDF has
// at most 45 lines a page and no row alone, its headings apart; exports under their own names,
// never through a link; the units field; Cancel in a long report; failures; the Reports menu.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelChecks.h"
#include "ModelDatabase.h"
#include "RecordingMessageBoxes.h"
#include "ReportFiles.h"
#include "ReportFixtures.h"
#include "TestSupport.h"
#include "WindowSession.h"
#include "jetwriter/JetWriter.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportFormats.h"
#include "start/MainModule.h"
#include "window/frmMain.h"
#include "window/piecelist/PieceListContextMenu.h"
#include "window/reports/ReportWindow.h"
#include "window/reports/ReportsMenu.h"

namespace {

/// The structure of ReportFixtures.h, plus WIDE with 100 lines, R45 and R46 with 44 and 45 of
/// them (W0...) and D1..D14, each using the next twice (16,383 places).
std::string WindowSql()
{
    // The extra rows form one INSERT that stays open until the return statement adds the
    // semicolon. Its first row is written here, so each later piece has to begin with a comma.
    std::string sql = StructureSql() + "INSERT INTO BOM000 VALUES ('WIDE', 'W0', 1)";
    for (int i = 1; i < 100; ++i) {
        sql += ", ('WIDE', 'W" + std::to_string(i) + "', 1)";
    }
    for (int i = 0; i < 45; ++i) {
        // R45 stops one line earlier than R46: at i = 44 the first operand is an empty string and
        // only the R46 row is added. With the part's own row on top, exploding them gives 45 and
        // 46 rows, the two sides of the page limit the PDF test checks.
        sql += (i < 44 ? ", ('R45', 'W" + std::to_string(i) + "', 1)" : std::string()) +
               ", ('R46', 'W" + std::to_string(i) + "', 1)";
    }
    // The loop ends at 13, so D14 is used but has no parts of its own. Two separate lines lead
    // from each part to the next, which doubles the nodes per level: 1, 2, 4 and so on up to 8192
    // for D14, together 2^14 - 1 = 16383.
    for (int i = 1; i < 14; ++i) {
        const std::string next = "'D" + std::to_string(i + 1) + "'";
        sql += ", ('D" + std::to_string(i) + "', " + next + ", 1), ('D" + std::to_string(i) +
               "', " + next + ", 1)";
    }
    return sql + ";\n";
}

class ReportWindows : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // One database serves the whole suite instead of being built again for each test. It is
        // released in TearDownTestSuite, because a static pointer would otherwise hold it until
        // after main has returned.
        s_db = std::make_unique<ModelDatabase>("report_window", WindowSql());
    }
    static void TearDownTestSuite() { s_db.reset(); }

    // Builds a window with its units filled in but computes nothing: the caller has to call
    // Refresh before it looks at rows, copies or exports. The window reports to m_messages, which
    // belongs to the fixture and so outlives the windows a test holds as locals.
    std::unique_ptr<ReportWindow> Window(reports::ReportKind kind, const std::string &part,
                                         const char *units = "1")
    {
        auto window =
            std::make_unique<ReportWindow>(kind, part, MainModule::gConnection, m_messages);
        window->UnitsField()->setText(QString::fromLatin1(units));
        return window;
    }

    /// The view's texts, row by row, in its current order (tree indentation removed).
    static std::vector<std::vector<std::string>> ViewTexts(const ReportWindow &window)
    {
        // This is the view's own model, the sort proxy, so the rows come out as the user sees them
        // and not in the report's order. Trimming takes off the indentation that would otherwise
        // spoil comparisons with plain cell texts.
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

    static inline std::unique_ptr<ModelDatabase> s_db;
    RecordingMessageBoxes m_messages;
};

// For each fixture report the expected values come from a separate RunReport call. The view is
// compared with that report first; the CSV and XLSX cells are then compared with the view, so a
// difference shows which step it entered at.
TEST_F(ReportWindows, ViewCopyCsvAndXlsxAgreeValueByValue)
{
    const testsupport::TempDir tmp;
    const std::string dir = tmp.Path().string() + "/";
    for (const auto &[kind, part] : FixtureReports()) {
        const std::string name = reports::ReportName(kind);
        auto window = Window(kind, part, "20");
        ASSERT_TRUE(window->Refresh()) << name;
        // These options have to match what the window uses, the 20 typed into its units field and
        // operations included. Otherwise the two reports would differ in rows or quantities
        // although the window is right.
        reports::ReportOptions options;
        options.units = 20;
        options.operations = true;
        const reports::Report report =
            reports::RunReport(kind, MainModule::gConnection, part, options);
        const auto view = ViewTexts(*window);
        // An ASSERT, because the loops below index both sides by the same row number and a shorter
        // report would be read past its end.
        ASSERT_EQ(view.size(), report.rows.size()) << name;
        for (std::size_t r = 0; r < view.size(); ++r) {
            for (std::size_t c = 0; c < report.columns.size(); ++c) {
                EXPECT_EQ(view[r][c], reports::CellText(report.rows[r].cells[c]))
                    << name << " row " << r << " column " << c;
            }
        }

        window->Copy();
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), reports::TabSeparated(report))
            << name;

        const std::string csvFile = dir + "vantorel_window.csv";
        const std::string xlsxFile = dir + "vantorel_window.xlsx";
        ASSERT_TRUE(window->ExportCsv(QString::fromStdString(csvFile)));
        ASSERT_TRUE(window->ExportXlsx(QString::fromStdString(xlsxFile)));
        // Both carry the title, the part and the units above the table, as the PDF does.
        auto csv = ParseCsv(testsupport::ReadFile(csvFile));
        const QJsonObject xlsx = ReadXlsx(xlsxFile);
        // A copy that can be changed, since the heading rows are taken off its front further down.
        QJsonArray xlsxRows = xlsx["rows"].toArray();
        const auto heading = ExportHeading(report);
        // The checks on both sizes come before the heading is cut off: the iterator range begin()
        // + heading.size() is valid only if the file has at least that many records. Being
        // strictly greater also leaves room for the row of column names.
        ASSERT_GT(csv.size(), heading.size()) << name;
        ASSERT_GT(static_cast<std::size_t>(xlsxRows.size()), heading.size())
            << name << ": python3 with openpyxl (scripts/bootstrap --test installs it)";
        EXPECT_EQ(Trimmed({csv.begin(), csv.begin() + heading.size()}), heading) << name;
        EXPECT_EQ(Trimmed(XlsxTexts(xlsxRows)).at(0), heading[0]) << name;
        EXPECT_EQ(Trimmed(XlsxTexts(xlsxRows)).at(2), heading[2]) << name;
        EXPECT_EQ(heading[0][0], window->windowTitle().toStdString());
        // With the heading gone, record 0 holds the column names and record r + 1 belongs to view
        // row r. That is why both sizes are compared with view.size() + 1.
        csv.erase(csv.begin(), csv.begin() + heading.size());
        for (std::size_t i = 0; i < heading.size(); ++i) {
            xlsxRows.removeFirst();
        }
        ASSERT_EQ(csv.size(), view.size() + 1) << name;
        ASSERT_EQ(static_cast<std::size_t>(xlsxRows.size()), view.size() + 1) << name;
        for (std::size_t r = 0; r < view.size(); ++r) {
            const QJsonArray xlsxRow = xlsxRows[static_cast<int>(r + 1)].toArray();
            for (std::size_t c = 0; c < view[r].size(); ++c) {
                EXPECT_EQ(csv[r + 1][c], view[r][c]) << name << " row " << r << " column " << c;
                const QJsonValue cell = xlsxRow[static_cast<int>(c)];
                // A number in the workbook has no text of its own, so it goes through CellText,
                // the same formatting the view is checked against. Cells stored as strings are
                // compared as they are.
                const std::string fromXlsx = cell.isDouble() ? reports::CellText(cell.toDouble())
                                                             : cell.toString().toStdString();
                EXPECT_EQ(fromXlsx, view[r][c]) << name << " row " << r << " column " << c;
                // The cell's type matters as well as its value: a filled cell in a numeric column
                // must be a real number in the workbook, while an empty one there must not turn
                // into a number such as 0.
                EXPECT_EQ(cell.isDouble(), report.columns[c].numeric && !view[r][c].empty())
                    << name << " row " << r << " column " << c;
            }
        }
        // The next report exports to the same two names. Removing the files keeps its checks from
        // reading the results of this one.
        std::filesystem::remove(csvFile);
        std::filesystem::remove(xlsxFile);
    }
    EXPECT_TRUE(m_messages.calls.empty());
}

TEST_F(ReportWindows, ColumnsSortByValueAndCopyFollowsTheShownOrder)
{
    auto window = Window(reports::ReportKind::Summary, "T", "20");
    ASSERT_TRUE(window->Refresh());
    // The column is looked up by its name, so the sort still hits the right one if columns are
    // added before it. The checks below do rely on position: column 1 is the ID.
    const int total = window->Model().Report().ColumnIndex("Total quantity");
    window->View()->sortByColumn(total, Qt::DescendingOrder);
    const auto view = ViewTexts(*window);
    // By value: 250 before 180 and 60, which a sort of texts would not give.
    EXPECT_EQ(view[0][1], "M3");
    EXPECT_EQ(view[1][1], "M1");
    EXPECT_EQ(view[2][1], "S");
    EXPECT_EQ(view.back()[1], "N");
    window->Copy();
    const QStringList lines = QApplication::clipboard()->text().split('\n');
    EXPECT_TRUE(lines[0].startsWith("Kind\tID\tDescription\tTotal quantity"));
    EXPECT_TRUE(lines[1].startsWith("material\tM3\tWasher\t1800\t1000\t800"));
}

// Qt's model checker over the report table and its sort proxy while reports are shown, sorted by
// every column both ways, shown again with other units while sorted, and back in their own order.
TEST_F(ReportWindows, TheReportTableAndItsSortProxyStayConsistentModels)
{
    for (const auto &[kind, part] : {std::pair{reports::ReportKind::Explode, "T"},
                                     std::pair{reports::ReportKind::Summary, "T"},
                                     std::pair{reports::ReportKind::Routing, "T"}}) {
        auto window = Window(kind, part);
        QAbstractItemModel *sorted = window->View()->model();
        // The checker is attached before the first Refresh so that it also watches the model being
        // filled. Declared after the window, it is destroyed first, while the model it watches
        // still exists.
        ModelCheck check(sorted);
        ASSERT_TRUE(window->Refresh()) << part;
        const int columns = sorted->columnCount();
        ASSERT_GT(columns, 0);
        for (int column = 0; column < columns; ++column) {
            window->View()->sortByColumn(column, Qt::AscendingOrder);
            window->View()->sortByColumn(column, Qt::DescendingOrder);
        }
        // The last sort is still in force here, so this Refresh replaces the rows under an active
        // sort, where the proxy has to rebuild its mapping between shown rows and source rows.
        window->UnitsField()->setText(QStringLiteral("3"));
        ASSERT_TRUE(window->Refresh());
        // Sorting by column -1 is Qt's way to put the proxy back into the order of its source
        // model. The Refresh after it covers replacing the rows while no sort is active.
        window->View()->sortByColumn(-1, Qt::AscendingOrder);
        ASSERT_TRUE(window->Refresh());
        EXPECT_GT(sorted->rowCount(), 0);
        EXPECT_TRUE(check.Failures().isEmpty()) << check.Text().toStdString();
    }
    // The source model under a checker of its own (the proxy's checker sees what it passes on).
    auto window = Window(reports::ReportKind::Summary, "T");
    // Model() gives out a const reference, but the checker takes a pointer it could change the
    // model through, hence the cast. Two Refresh calls follow, so both filling an empty model and
    // replacing existing rows are watched.
    ModelCheck check(const_cast<ReportTableModel *>(&window->Model()));
    ASSERT_TRUE(window->Refresh());
    ASSERT_TRUE(window->Refresh());
    EXPECT_TRUE(check.Failures().isEmpty()) << check.Text().toStdString();
}

/// A word of a PDF page and its box, as pdftotext (poppler-utils) finds it.
struct PdfWord
{
    std::string text;
    double left, top, right, bottom;
};

/// The words of page `page` of a PDF (from 1), line by line from the top, each line from the
/// left.
std::vector<std::vector<PdfWord>> PdfLines(const std::string &path, int page)
{
    // The same number as first and last page limits the output to that page, and the final dash
    // sends it to standard output, where RunCommand collects it. The path is quoted for the shell
    // because the command is a single string.
    const std::string html =
        testsupport::RunCommand("pdftotext -bbox -f " + std::to_string(page) + " -l " +
                                std::to_string(page) + " " + testsupport::ShellQuoted(path) + " -");
    std::vector<PdfWord> words;
    for (std::size_t at = html.find("<word "); at != std::string::npos;
         at = html.find("<word ", at + 1)) {
        // Reads one attribute of the word tag at `at`. The search finds the name with its equals
        // sign and opening quote, and the offset skips them: for xMin that is 4 + 2 = 6
        // characters. atof then stops by itself at the closing quote.
        auto number = [&](const char *name) {
            return std::atof(html.c_str() + html.find(std::string(name) + "=\"", at) +
                             std::strlen(name) + 2);
        };
        const std::size_t open = html.find('>', at) + 1;
        words.push_back({html.substr(open, html.find("</word>", open) - open), number("xMin"),
                         number("yMin"), number("xMax"), number("yMax")});
    }
    // Ordering by top edge first is what lets the next loop build lines in a single pass: once a
    // word starts a new line, no later word can belong to an earlier one.
    std::sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    std::vector<std::vector<PdfWord>> lines;
    for (const PdfWord &word : words) {
        // A word opens a new line when its top lies below the bottom of the current line's first
        // word. If that word spans 100 to 110, a word with top 104 joins the line and one with top
        // 112 starts another. Testing for an empty list first keeps back() from being called on
        // it.
        if (lines.empty() || word.top > lines.back()[0].bottom) {
            lines.emplace_back();
        }
        lines.back().push_back(word);
    }
    for (auto &line : lines) {
        // Words of one line may differ slightly in their top edge and then arrive in that order,
        // not from left to right. A word at left 300 and top 100.0 would come before one at left
        // 50 and top 100.3, so each line is sorted again by its left edge alone.
        std::sort(line.begin(), line.end(),
                  [](const PdfWord &a, const PdfWord &b) { return a.left < b.left; });
    }
    return lines;
}

TEST_F(ReportWindows, PdfHasAtMostFortyFiveLinesAPageAndNeverARowAlone)
{
    const testsupport::TempDir dir;
    const std::string file = dir.File("report.pdf");
    // lastRows counts lines whose ID starts with W, so the part's own row is left out: R45 has 45
    // rows on its page but 44 are counted. WIDE fills 45 + 45 lines and leaves 101 - 90 = 11. For
    // R46 one row moves over from a full first page, so that the last one is not alone.
    struct Case
    {
        reports::ReportKind kind;
        const char *part;
        int pages;     // lines: rows, then a blank and the notes
        int lastRows;  // rows W<n> on the last page; -1: not counted
    } cases[] = {
        {reports::ReportKind::Summary, "T", 2, -1},     // 8 rows; the chart's page
        {reports::ReportKind::Routing, "T", 2, -1},     // 5 rows, blank, 3 notes; the chart
        {reports::ReportKind::Explode, "R45", 1, 44},   // 45 rows
        {reports::ReportKind::Explode, "R46", 2, 2},    // 46 rows: 44 and 2, not 45 and 1
        {reports::ReportKind::Explode, "WIDE", 3, 11},  // 101 rows
    };
    for (const Case &c : cases) {
        auto window = Window(c.kind, c.part);
        ASSERT_TRUE(window->Refresh());
        ASSERT_TRUE(window->ExportPdf(QString::fromStdString(file)));
        EXPECT_EQ(PdfPages(file), c.pages) << c.part << " (pdfinfo from poppler-utils)";
        if (c.lastRows >= 0) {
            int rows = 0;
            // The size test comes first because line[2] is read after it. Requiring digits alone
            // in the first word leaves out the title and the column headings, whose first words
            // are not levels. Each matching line adds true, that is 1.
            for (const auto &line : PdfLines(file, c.pages)) {
                // A row: its level, its kind, its ID.
                rows += line.size() > 2 &&
                        line[0].text.find_first_not_of("0123456789") == std::string::npos &&
                        line[2].text[0] == 'W';
            }
            EXPECT_EQ(rows, c.lastRows) << c.part;
        }
        std::filesystem::remove(file);
    }
}

TEST_F(ReportWindows, PdfColumnsGiveEveryHeadingRoomAndCutNoShortText)
{
    const testsupport::TempDir dir;
    const std::string file = dir.File("report.pdf");
    for (const auto &[kind, part] : FixtureReports()) {
        const std::string name = reports::ReportName(kind);
        auto window = Window(kind, part, "20");
        ASSERT_TRUE(window->Refresh()) << name;
        ASSERT_TRUE(window->ExportPdf(QString::fromStdString(file))) << name;
        const auto lines = PdfLines(file, 1);
        ASSERT_GT(lines.size(), 3u) << name << " (pdftotext from poppler-utils)";
        // Title, units, then the headings: every one whole, one em or more from the next.
        const std::vector<PdfWord> &headings = lines[2];
        // Index of the next heading word on the page. It runs on across the columns, because
        // pdftotext returns a heading of several words as separate words with nothing to show
        // where one column ends.
        std::size_t at = 0;
        double previousRight = -1;
        for (const reports::Column &column : window->Model().Report().columns) {
            // The column name is split at white space to match the words on the page one by one,
            // in column order. A cut or missing heading therefore shows up as a text that differs
            // or as an index past the end.
            std::istringstream words(column.name);
            std::string word;
            bool first = true;
            while (words >> word) {
                ASSERT_LT(at, headings.size()) << name << ": " << column.name;
                EXPECT_EQ(headings[at].text, word) << name << ": " << column.name;
                const double height = headings[at].bottom - headings[at].top;
                // The gap is measured just before the first word of a column, since words within
                // one heading stand closer together. previousRight is -1 until a heading has been
                // read, which exempts the first column. With a word box 10 units high, the gap
                // must be at least 6.
                if (first && previousRight >= 0) {
                    EXPECT_GE(headings[at].left - previousRight, 0.6 * height)
                        << name << ": " << column.name << " runs into the heading before";
                }
                first = false;
                previousRight = headings[at].right;
                ++at;
            }
        }
        // Every word on the heading line must have been matched, so anything extra printed there
        // fails as well.
        EXPECT_EQ(at, headings.size()) << name;
        // The fixture's texts are short: none is cut.
        for (const auto &line : lines) {
            for (const PdfWord &word : line) {
                EXPECT_EQ(word.text.find("\xe2\x80\xa6"), std::string::npos)
                    << name << ": " << word.text;
            }
        }
        std::filesystem::remove(file);
    }
}

TEST_F(ReportWindows, ExportsOfEachReportOfAPartAreOfferedUnderTheirOwnNames)
{
    // A set drops duplicates, so two reports or formats that share a name would make it smaller
    // than 4 kinds times 3 suffixes = 12. No window is refreshed here: the names have to be
    // available before a report has been computed.
    std::set<QString> names;
    for (const reports::ReportKind kind :
         {reports::ReportKind::Explode, reports::ReportKind::Summary,
          reports::ReportKind::WhereUsed, reports::ReportKind::Routing}) {
        auto window = Window(kind, "T");
        for (const char *suffix : {"csv", "xlsx", "pdf"}) {
            names.insert(window->ExportFileName(QString::fromLatin1(suffix)));
        }
    }
    EXPECT_EQ(names.size(), 12u);
    EXPECT_EQ(Window(reports::ReportKind::Summary, "T")->ExportFileName("csv"), "T summary.csv");
}

TEST_F(ReportWindows, ExportsAreWrittenWholeAndNeverThroughALink)
{
    const testsupport::TempDir dir;
    const std::string victim = dir.File("victim.txt");
    auto window = Window(reports::ReportKind::Summary, "T");
    ASSERT_TRUE(window->Refresh());
    // Pointers to the three export methods let one loop put each format through the same steps.
    // The suffix names the target file and also marks the failure messages.
    const std::vector<std::pair<const char *, bool (ReportWindow::*)(const QString &)>> formats = {
        {"csv", &ReportWindow::ExportCsv},
        {"xlsx", &ReportWindow::ExportXlsx},
        {"pdf", &ReportWindow::ExportPdf}};
    for (const auto &[suffix, exportTo] : formats) {
        // Written anew for each format, so that damage done by one export is not blamed on the
        // next.
        testsupport::WriteFile(victim, "keep me\n");
        const std::string target = dir.File(std::string("report.") + suffix);
        // The target already exists as a link to the victim file. A plain open for writing would
        // follow it and overwrite the victim; the export must put a regular file in the link's
        // place. The size check below also rules out an empty result and the victim's 8 bytes.
        std::filesystem::create_symlink(victim, target);
        ASSERT_TRUE((window.get()->*exportTo)(QString::fromStdString(target))) << suffix;
        EXPECT_EQ(testsupport::ReadFile(victim), "keep me\n") << suffix;
        EXPECT_FALSE(std::filesystem::is_symlink(target)) << suffix;
        EXPECT_GT(std::filesystem::file_size(target), 100u) << suffix;

        // The directory `no` does not exist, so the export has to fail, return false and show
        // exactly one message that names the report, the path and the system's reason.
        const std::string missing = dir.File(std::string("no/such.") + suffix);
        EXPECT_FALSE((window.get()->*exportTo)(QString::fromStdString(missing))) << suffix;
        ASSERT_EQ(m_messages.calls.size(), 1u) << suffix;
        EXPECT_EQ(m_messages.calls[0].text, "Summarized materials of T: Cannot write " + missing +
                                                ": No such file or directory.")
            << suffix;
        // Cleared so that the count of one message holds again in the next round.
        m_messages.calls.clear();
    }
    // Directory order is not specified, so the names are sorted before the comparison. Comparing
    // the complete list catches leftovers under whatever name, after the failed exports as well as
    // the successful ones.
    std::vector<std::string> entries = dir.Entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries,
              (std::vector<std::string>{"report.csv", "report.pdf", "report.xlsx", "victim.txt"}))
        << "no temporary file left behind";
}

TEST_F(ReportWindows, TheUnitsFieldTakesPositiveNumbersWithEitherSeparator)
{
    // A comma is accepted as the decimal separator on input, while the cell shows the value with a
    // point. The rejected inputs that follow make Refresh return false, and zero is among them
    // because the number must be greater than zero.
    auto window = Window(reports::ReportKind::Explode, "T", "2,5");
    ASSERT_TRUE(window->Refresh());
    EXPECT_EQ(ViewTexts(*window)[0][5], "2.5");
    window->UnitsField()->setText("abc");
    EXPECT_FALSE(window->Refresh());
    EXPECT_EQ(window->StatusLine()->text(), "Units: enter a positive number.");
    window->UnitsField()->setText("0");
    EXPECT_FALSE(window->Refresh());
}

TEST_F(ReportWindows, ALongReportHandlesEventsAndCancelStopsIt)
{
    auto window = Window(reports::ReportKind::Explode, "D1");
    bool ranDuringReport = false;
    // A timer of 0 ms fires as soon as events are handled, and nothing handles them before Refresh
    // does so during its own work. IsRunning is read before Cancel so that it shows the state in
    // the middle of the report. With the window as context, the timer is dropped if the window
    // goes away first.
    QTimer::singleShot(0, window.get(), [&] {
        ranDuringReport = window->IsRunning();
        window->Cancel();
    });
    EXPECT_FALSE(window->Refresh());
    EXPECT_TRUE(ranDuringReport);
    EXPECT_EQ(window->StatusLine()->text(), "Cancelled.");
    // A cancelled report leaves no partial rows. The second Refresh shows that the cancellation
    // does not carry over: the timer fired once only, so this run completes with all 16383 rows.
    EXPECT_EQ(window->Model().rowCount(), 0);
    ASSERT_TRUE(window->Refresh());
    EXPECT_EQ(window->Model().rowCount(), 16383);
}

TEST_F(ReportWindows, AReportThatCannotReadTheFileShowsAMessageAndNoRows)
{
    const testsupport::TempDir dir;
    // The test damages a database of its own, with its own connection, so the one shared by the
    // suite stays intact. The connection is opened while the file is still valid, which moves the
    // failure from opening to reading the report.
    const std::string path = dir.File("damaged.mdb");
    jet::WriteFromSqlScript(StructureSql(), path, jet::Format::Jet3);
    std::shared_ptr<ado::Connection> connection = ado::Connection::Create();
    connection->Open("Provider=Microsoft.Jet.OLEDB.3.51;Data Source=" + path + ";");
    {
        // The size has to be read before the stream is opened, because opening with trunc empties
        // the file. The block closes the stream at its end, so the damaged content is on disk
        // before the report reads it.
        const auto size = std::filesystem::file_size(path);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << std::string(size, 'x');
    }
    ReportWindow window(reports::ReportKind::Summary, "T", connection, m_messages);
    EXPECT_FALSE(window.Refresh());
    EXPECT_EQ(window.Model().rowCount(), 0);
    ASSERT_EQ(m_messages.calls.size(), 1u);
    // rfind with position 0 can match only at the very start, so a result of 0 means that the
    // message begins with this text. The rest is checked just for the path, as the wording of the
    // read error is not fixed here.
    EXPECT_EQ(m_messages.calls[0].text.rfind("Summarized materials of T: ", 0), 0u);
    EXPECT_NE(m_messages.calls[0].text.find(path), std::string::npos);
    EXPECT_EQ(m_messages.calls[0].style, MainModule::MsgBoxStyle::Exclamation);
}

TEST_F(ReportWindows, TheReportsMenuOpensNonModalWindowsForThePart)
{
    QWidget owner;
    std::string current;
    // The current part is passed as a function that captures `current` by reference. Changing the
    // variable later therefore changes what an existing menu acts on, which the two triggers below
    // depend on.
    ReportsMenu menus(
        &owner, m_messages, [&] { return current; }, [] { return MainModule::gConnection; });
    std::unique_ptr<QMenu> menu(menus.CreateMenu(nullptr));
    const QList<QAction *> actions = menu->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(reports::ReportCatalogue().size()));
    EXPECT_EQ(actions[2]->text(), "&Where Used");

    // While the part is empty, the action shows a message and opens no window.
    actions[2]->trigger();  // no part yet
    ASSERT_EQ(m_messages.calls.size(), 1u);
    EXPECT_TRUE(menus.Windows().empty());

    current = "M2";
    actions[2]->trigger();
    ASSERT_EQ(menus.Windows().size(), 1u);
    ReportWindow *window = menus.Windows()[0];
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), "Where M2 is used");
    QApplication::processEvents();  // computed once shown
    EXPECT_EQ(window->Model().rowCount(), 9);

    // The context entries carry the part they were created for: they summarize S although the
    // current part is still M2.
    QMenu context;
    menus.AddNodeEntries(context, "S");
    ASSERT_EQ(context.actions().size(), 2);
    EXPECT_EQ(context.actions()[1]->text(), "Summarize from Here");
    context.actions()[1]->trigger();
    QApplication::processEvents();
    ASSERT_EQ(menus.Windows().size(), 2u);
    EXPECT_EQ(menus.Windows()[1]->Model().rowCount(), 3);
    // Closing only schedules the window's deletion. processEvents does not deliver deferred
    // deletions by itself, so they are sent explicitly; only then does the list drop to one
    // window. `window` must not be used after that.
    window->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(menus.Windows().size(), 1u);
}

}  // namespace

namespace {

/// The node of `form`'s tree whose text starts with `text`, searched in pre-order.
QModelIndex NodeStartingWith(frmMain &form, const QString &text)
{
    const QAbstractItemModel *model = form.PieceListView()->model();
    // The vector serves as a stack, so deep trees need no recursion. It starts at the first
    // top-level node, so that node and those below it are searched. If nothing matches, an invalid
    // index is returned, which callers can test with isValid.
    std::vector<QModelIndex> pending{model->index(0, 0)};
    while (!pending.empty()) {
        const QModelIndex node = pending.back();
        pending.pop_back();
        if (node.data().toString().startsWith(text)) {
            return node;
        }
        // Children are pushed from last to first so that the first child is popped next. This
        // gives the order in which the expanded tree shows its nodes.
        for (int row = model->rowCount(node) - 1; row >= 0; --row) {
            pending.push_back(model->index(row, 0, node));
        }
    }
    return {};
}

TEST(ReportsInTheMainWindow, TheTreesContextMenuOpensReportsCopiesAndOpensOrClosesBelow)
{
    WindowSession session("reports_menu", StructureSql());
    ASSERT_TRUE(session.Start());
    frmMain &form = *session.Form();
    const QRectF chooser = form.TwipsGeometry(form.PartChooser());
    session.Load("T", 0);
    // The hook leaves the controls where they were.
    EXPECT_EQ(form.TwipsGeometry(form.PartChooser()), chooser);

    // The comma and space end the ID, so a longer ID that also starts with S cannot match.
    const QModelIndex s = NodeStartingWith(form, "S, ");
    ASSERT_TRUE(s.isValid());
    std::unique_ptr<QMenu> menu = form.NodeMenu().MenuFor(s);
    ASSERT_TRUE(menu);
    QStringList texts;
    for (QAction *action : menu->actions()) {
        texts << action->text();
    }
    // The empty texts are separators. They count as actions too, so the indices used below include
    // them: 3 is Copy, 4 expands and 5 collapses.
    EXPECT_EQ(texts, (QStringList{"Where Used", "Summarize from Here", "", "Copy",
                                  "Expand All Below", "Collapse All Below", "", "&Reports"}));

    menu->actions()[3]->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "S, Shared kit");

    QTreeView &tree = *form.PieceListView();
    // Collapsing comes first so that the expansion after it has something to change. M2 is checked
    // as well because expanding must reach the nodes further down and not just S itself.
    menu->actions()[5]->trigger();  // collapse all below S
    EXPECT_FALSE(tree.isExpanded(s));
    menu->actions()[4]->trigger();  // expand all below S
    EXPECT_TRUE(tree.isExpanded(s));
    EXPECT_TRUE(tree.isExpanded(NodeStartingWith(form, "M2, ")));  // M2's own operation

    menu->actions()[1]->trigger();  // Summarize from Here
    QApplication::processEvents();
    ASSERT_EQ(form.Reports().Windows().size(), 1u);
    ReportWindow *summary = form.Reports().Windows()[0];
    EXPECT_EQ(summary->windowTitle(), "Summarized materials of S");
    EXPECT_EQ(summary->Model().rowCount(), 3);

    // An operation offers no part reports.
    const QModelIndex operation = NodeStartingWith(form, "10, Thread");
    ASSERT_TRUE(operation.isValid());
    // With Copy in first place, the two report entries and their separator are absent for an
    // operation.
    EXPECT_EQ(form.NodeMenu().MenuFor(operation)->actions()[0]->text(), "Copy");

    // The Reports menu acts on the current node.
    tree.setCurrentIndex(NodeStartingWith(form, "M3, "));
    std::unique_ptr<QMenu> reportsMenu(form.Reports().CreateMenu(nullptr));
    reportsMenu->actions()[2]->trigger();
    QApplication::processEvents();
    ASSERT_EQ(form.Reports().Windows().size(), 2u);
    EXPECT_EQ(form.Reports().Windows()[1]->windowTitle(), "Where M3 is used");
    EXPECT_TRUE(session.Messages().calls.empty());
}

}  // namespace
