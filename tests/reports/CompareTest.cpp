// The comparison of two product structures on two writer-made revisions whose differences are
// derived by hand (CompareFixtures.h), as a table of cases; its paths; and vantorel-bom compare:
// exit statuses, the text diff, and CSV, JSON and XLSX agreeing with the report value by value.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "BomRun.h"
#include "CompareFixtures.h"
#include "Fixtures.h"
#include "ReportFiles.h"
#include "ReportRows.h"
#include "TempDir.h"
#include "TestSupport.h"
#include "model/StructureWalk.h"
#include "reports/Compare.h"
#include "reports/ReportKind.h"
#include "start/MainModule.h"

namespace {

using Rows = std::vector<std::string>;

// The expected rows below are cells of these columns joined with " | ", and an empty cell keeps
// its place. Note is not among them and is tested on its own.
const std::vector<std::string> kLineColumns = {"Change", "Level", "ID",    "Field",
                                               "Before", "After", "Nodes", "Path"};
const std::vector<std::string> kSummaryColumns = {
    "Change", "Kind", "ID", "Before", "After", "Difference", "Shortage before", "Shortage after"};

// The databases are written and opened once and shared by the tests through static members, so a
// test must only read them: a row altered by one would shift the expected rows of the others.
class Comparison : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<testsupport::TempDir>();
        const std::string before = CompareBeforeSql();
        const std::string after = CompareAfterSql();
        s_paths[Before] = fixtures::Write(*s_dir, before, jet::Format::Jet4, "before.mdb");
        s_paths[After] = fixtures::Write(*s_dir, after, jet::Format::Jet4, "after.mdb");
        // The same script as before.mdb in the older file format, so a comparison of these two
        // must come out empty.
        s_paths[BeforeJet3] = fixtures::Write(*s_dir, before, jet::Format::Jet3, "before3.mdb");
        for (int db = 0; db < DbCount; ++db) {
            s_connections[db] =
                MainModule::OpenConnection(MainModule::ConnectionStringForFile(s_paths[db]));
        }
    }
    static void TearDownTestSuite()
    {
        // The connections are let go first, so that the suite no longer holds the files open when
        // the directory object is destroyed.
        for (auto &connection : s_connections) {
            connection.reset();
        }
        s_dir.reset();
    }

    // The values index s_paths and s_connections, and DbCount sizes both, so it has to stay last.
    // Starting at 0 leaves -1 free for CompareCase::y.
    enum Db { Before, After, BeforeJet3, DbCount };

    static inline std::unique_ptr<testsupport::TempDir> s_dir;
    static inline std::string s_paths[DbCount];
    static inline std::shared_ptr<ado::Connection> s_connections[DbCount];
};

// One call of reports::Compare: x and part are the before side, y and withPart the after side.
// Expected rows stand in report order, and an empty list also says that ComparisonDiffers must be
// false.
struct CompareCase
{
    const char *name;
    int x;
    const char *part;
    int y;  // -1: the same database (no other connection given)
    // Empty: both sides take the same part, and the title must name it twice.
    const char *withPart;
    bool operations;
    bool summarized;
    double units;
    Rows expected;
};

TEST_F(Comparison, CasesDerivedByHand)
{
    // The note expected where T turns up below itself in the after database; taking it from
    // StructureWalk leaves its wording open here.
    const std::string loop = StructureWalk::LoopNote("T");
    // In the paths, #2 is the second D under T and @10 is operation 10. A removed or added part
    // stands for its whole subtree: S1 counts 2 nodes, and its M3 gets no row. In the summary for
    // 2 units, D goes from (1 + 1) x 2 = 4 to (1 + 3) x 2 = 8, and M1 from 16 to 20, in step with
    // its line's 4 to 5; its shortage is 5 less than the need on both sides. T counts 4
    // afterwards, since the loop adds it once more.
    const CompareCase cases[] = {
        {"by line: quantity, description, on hand, a sub-assembly replaced, a part twice, a loop "
         "on one side, a line removed and one added",
         Before,
         "T",
         After,
         "",
         false,
         false,
         1,
         {
             "changed | 2 | M1 | Quantity | 4 | 5 |  | T/A/M1",
             "changed | 1 | B | Description | Drive | Drive unit |  | T/B",
             "changed | 2 | M2 | On hand | 10 | 12 |  | T/B/M2",
             "removed | 1 | S1 |  |  |  | 2 | T/S1",
             "added | 1 | S2 |  |  |  | 3 | T/S2",
             "changed | 1 | D | Quantity | 1 | 3 |  | T/D#2",
             "added | 2 | T |  |  |  | 1 | T/L/T",
             "removed | 1 | M9 |  |  |  | 1 | T/M9",
             "added | 1 | M5 |  |  |  | 1 | T/M5",
         }},
        {"with operations: one inserted into a chain, a cycle time changed, resources replaced; "
         "resources reordered are no change",
         Before,
         "T",
         After,
         "",
         true,
         false,
         1,
         {
             "changed | 2 | M1 | Quantity | 4 | 5 |  | T/A/M1",
             "added | 2 | 15 |  |  |  | 1 | T/A/@15",
             "changed | 1 | B | Description | Drive | Drive unit |  | T/B",
             "changed | 2 | M2 | On hand | 10 | 12 |  | T/B/M2",
             "changed | 2 | 10 | Cycle time | 2 min | 3 min |  | T/B/@10",
             "removed | 1 | S1 |  |  |  | 2 | T/S1",
             "added | 1 | S2 |  |  |  | 3 | T/S2",
             "changed | 1 | D | Quantity | 1 | 3 |  | T/D#2",
             "added | 2 | T |  |  |  | 1 | T/L/T",
             "removed | 1 | M9 |  |  |  | 1 | T/M9",
             "added | 1 | M5 |  |  |  | 1 | T/M5",
             "changed | 1 | 10 | Resources | R1 | R3 |  | T/@10",
         }},
        {"summarized for 2 units",
         Before,
         "T",
         After,
         "",
         false,
         true,
         2,
         {
             "changed | material | M1 | 16 | 20 | 4 | 11 | 15",
             "changed | material | M4 | 4 | 8 | 4 | 4 | 8",
             "removed | material | M9 | 2 |  | -2 | 2 | ",
             "added | material | M7 |  | 2 | 2 |  | 2",
             "added | material | M5 |  | 2 | 2 |  | 2",
             "changed | manufactured | T | 2 | 4 | 2 |  | ",
             "removed | manufactured | S1 | 2 |  | -2 |  | ",
             "changed | manufactured | D | 4 | 8 | 4 |  | ",
             "added | manufactured | S2 |  | 2 | 2 |  | ",
         }},
        {"another part of the same database",
         Before,
         "S1",
         -1,
         "S2",
         false,
         false,
         1,
         {
             "changed | 0 | S2 | Description | Kit one | Kit two |  | S1",
             "changed | 0 | S2 | Kind | manufactured | purchased |  | S1",
             "removed | 1 | M3 |  |  |  | 1 | S1/M3",
         }},
        {"a part with itself", Before, "T", -1, "", true, false, 1, {}},
        {"a part with itself, summarized", After, "T", -1, "", false, true, 3, {}},
        {"Jet 3 against Jet 4", BeforeJet3, "T", Before, "", true, false, 1, {}},
        {"Jet 3 against Jet 4, summarized", BeforeJet3, "T", Before, "", false, true, 7, {}},
    };
    for (const CompareCase &c : cases) {
        reports::ReportOptions options;
        options.units = c.units;
        options.operations = c.operations;
        options.summarized = c.summarized;
        options.withPart = c.withPart;
        // With -1 withConnection stays unset, and the other part is looked up in the first
        // database.
        if (c.y >= 0) {
            options.withConnection = s_connections[c.y];
        }
        const reports::Report report = reports::Compare(s_connections[c.x], c.part, options);
        EXPECT_EQ(ReportRows(report, c.summarized ? kSummaryColumns : kLineColumns), c.expected)
            << c.name;
        EXPECT_EQ(reports::ComparisonDiffers(report), !c.expected.empty()) << c.name;
        EXPECT_EQ(report.name, "compare");
        const std::string otherPart = *c.withPart ? c.withPart : c.part;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(report.title.rfind(std::string("Comparison of ") + c.part + " in ", 0), 0u)
            << report.title;
        EXPECT_NE(report.title.find(" with " + otherPart + " in "), std::string::npos)
            << report.title;
        // The summary is not laid out by path. That the T/L/T row exists at all is settled by the
        // expected rows above; here only its note is compared.
        if (!c.summarized) {
            for (const reports::Row &row : report.rows) {
                const std::string path = reports::CellText(row.cells[report.ColumnIndex("Path")]);
                if (path == "T/L/T") {
                    EXPECT_EQ(reports::CellText(row.cells[report.ColumnIndex("Note")]), loop);
                }
            }
        }
    }
}

TEST_F(Comparison, AllListsTheUnchangedRowsWithAnEmptyChange)
{
    // Without withConnection the part is compared with itself, so with all set the report becomes
    // a plain listing of the tree.
    reports::ReportOptions options;
    options.all = true;
    const reports::Report report = reports::Compare(s_connections[Before], "T", options);
    // T, A, M1, B, M2, S1, M3, D, M4, D, M4, L, M6, M9: the whole tree, each node once.
    const Rows ids = ReportRows(report, {"Change", "ID", "Path"});
    ASSERT_EQ(ids.size(), 14u);
    EXPECT_EQ(ids[0], " | T | T");
    // In the depth-first order listed above the second D has index 9; the first, at index 7, has
    // the path T/D without a number.
    EXPECT_EQ(ids[9], " | D | T/D#2");
    // The report has 14 rows here, so the answer cannot come from whether there are rows.
    EXPECT_FALSE(reports::ComparisonDiffers(report));
    options.withConnection = s_connections[After];
    // The option all is still set. Of the 14 nodes before, 7 are unchanged, M1, B, M2 and the
    // second D are changed, S1 and M9 are removed, and M3 goes with S1 without a row. S2, T under
    // L and M5 are added: 4 + 2 + 3 = 9 changes.
    const reports::Report changes = reports::Compare(s_connections[Before], "T", options);
    // The nine changes and the seven unchanged nodes T, A, D, M4, M4, L and M6.
    EXPECT_EQ(changes.rows.size(), 9u + 7u);
}

TEST(ComparisonPath, TextAndStepsRoundTrip)
{
    using reports::PathStep;
    // A step holds whether it is an operation, its ID and its occurrence, which is written from 2
    // on. Since /, #, @ and the backslash have a meaning in the text, they are escaped inside an
    // ID: the third part @x becomes \@x#3, while the second operation @ becomes @\@#2. Blanks are
    // kept.
    const struct
    {
        std::vector<PathStep> steps;
        std::string text;
    } cases[] = {
        {{{false, "T", 1}}, "T"},
        {{{false, "T", 1}, {false, "A", 2}, {true, "10", 1}}, "T/A#2/@10"},
        {{{false, "a/b#c@d\\e", 1}, {false, "@x", 3}}, "a\\/b\\#c\\@d\\\\e/\\@x#3"},
        {{{false, " spaced ", 1}, {true, "@", 2}}, " spaced /@\\@#2"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(reports::PathText(c.steps), c.text);
        EXPECT_EQ(reports::ParsePath(c.text), c.steps) << c.text;
    }
    // An empty vector is the sign of a malformed path. Refused are an empty text, a backslash with
    // nothing after it, a # without a number, a second # in one step, and T#1: a first occurrence
    // is written without its number, so each path has one spelling.
    for (const char *bad : {"", "T\\", "T#1", "T#x", "T#", "T/A#2#3"}) {
        EXPECT_TRUE(reports::ParsePath(bad).empty()) << bad;
    }
}

TEST_F(Comparison, CommandLineStatusesAndTheTextDiff)
{
    const std::string before = testsupport::ShellQuoted(s_paths[Before]);
    const std::string after = testsupport::ShellQuoted(s_paths[After]);
    const std::string run = "--database " + before + " compare T";
    // Differences alone still end with 0; only --exit-code turns them into 5. The failures are 2
    // for wrong usage, 3 for a database that cannot be opened and 4 for a part that is not found,
    // where the message names the database that was searched.
    const struct
    {
        const char *name;
        std::string arguments;
        int status;
        std::string err;  // standard error contains this ("" for: it is empty)
        std::string out;  // standard output contains this
    } cases[] = {
        {"the same", run + " --with " + before, 0, "", "No changes.\n"},
        {"the same, exit code", run + " --with " + before + " --exit-code", 0, "", "No changes."},
        {"differ", run + " --with " + after, 0, "",
         "~     M1  Quantity: 4 -> 5\n~   B  Description: Drive -> Drive unit\n"},
        {"differ, exit code", run + " --with " + after + " --exit-code", 5, "",
         "-   S1  1 x  Kit one  (2 nodes)\n+   S2  1 x  Kit two  (3 nodes)\n"},
        {"summarized", run + " --with " + after + " --summarized --units 2", 0, "",
         "~ M1  material  16 -> 20 (difference 4), shortage 11 -> 15\n"},
        {"the other part is missing", run + " --with " + after + " --with-part ZZ", 4,
         "Part ZZ is not in " + s_paths[After] + ".\n", ""},
        {"the part is missing", "--database " + before + " compare ZZ --with " + after, 4,
         "Part ZZ is not in " + s_paths[Before] + ".\n", ""},
        {"no other database", run, 2, "compare needs --with DATABASE", ""},
        {"--with elsewhere", "--database " + before + " explode T --with " + after, 2,
         "--with belongs to compare", ""},
        {"--exit-code elsewhere", "--database " + before + " summary T --exit-code", 2,
         "--exit-code belongs to compare", ""},
        {"the other database cannot be opened", run + " --with /nonexistent/x.mdb", 3,
         "/nonexistent/x.mdb", ""},
    };
    for (const auto &c : cases) {
        const testsupport::BomResult result = testsupport::RunBom(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.err;
        // An empty text is found in any string, so requiring silence on standard error needs a
        // comparison of its own.
        if (c.err.empty()) {
            EXPECT_EQ(result.err, "") << c.name;
        } else {
            EXPECT_NE(result.err.find(c.err), std::string::npos) << c.name << ": " << result.err;
        }
        EXPECT_NE(result.out.find(c.out), std::string::npos) << c.name << ": " << result.out;
    }
}

TEST_F(Comparison, CsvJsonAndXlsxAgreeWithTheReportValueByValue)
{
    const testsupport::TempDir tmp;
    for (const bool summarized : {false, true}) {
        reports::ReportOptions options;
        options.units = 2;
        options.operations = !summarized;
        options.summarized = summarized;
        options.withConnection = s_connections[After];
        // The report made in this process is the reference. The command line below has to repeat
        // its parts, databases, units and flags, or the values differ without any fault in the
        // export.
        const reports::Report report = reports::Compare(s_connections[Before], "T", options);
        // Without rows the loops below would compare nothing and pass.
        ASSERT_FALSE(report.rows.empty());
        const std::string base = "--database " + testsupport::ShellQuoted(s_paths[Before]) +
                                 " compare T --with " + testsupport::ShellQuoted(s_paths[After]) +
                                 " --units 2" + (summarized ? " --summarized" : " --operations");
        const std::string csvFile = tmp.File("compare.csv");
        const std::string xlsxFile = tmp.File("compare.xlsx");
        ASSERT_EQ(testsupport::RunBom(base + " --format csv --output " +
                                      testsupport::ShellQuoted(csvFile))
                      .status,
                  0);
        // JSON is read from standard output, the other two formats from files. Their names are the
        // same in both passes, so the second pass writes over the first.
        const testsupport::BomResult json = testsupport::RunBom(base + " --format json");
        ASSERT_EQ(json.status, 0) << json.err;
        ASSERT_EQ(testsupport::RunBom(base + " --format xlsx --output " +
                                      testsupport::ShellQuoted(xlsxFile))
                      .status,
                  0);
        const auto csv = ParseCsv(testsupport::ReadFile(csvFile));
        const QJsonObject xlsx = ReadXlsx(xlsxFile);
        ASSERT_FALSE(xlsx.isEmpty())
            << "python3 with openpyxl (scripts/bootstrap --test installs it)";
        auto xlsxTexts = XlsxTexts(xlsx["rows"].toArray());
        // The sheet has heading rows above the column names and the CSV has none. Once the row
        // count is checked they are cut off, so that in both index 0 holds the column names and r
        // + 1 the report's row r.
        const auto heading = ExportHeading(report);
        ASSERT_EQ(xlsxTexts.size(), heading.size() + 1 + report.rows.size());
        xlsxTexts.erase(xlsxTexts.begin(), xlsxTexts.begin() + static_cast<long>(heading.size()));
        const QJsonObject object =
            QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
        EXPECT_EQ(object["report"].toString().toStdString(), "compare");
        const QJsonArray jsonRows = object["rows"].toArray();
        // The sizes are asserted because the loops index by the report's own counts. The JSON rows
        // come without a row of column names, hence no + 1 there.
        ASSERT_EQ(csv.size(), report.rows.size() + 1);
        ASSERT_EQ(static_cast<std::size_t>(jsonRows.size()), report.rows.size());
        for (std::size_t c = 0; c < report.columns.size(); ++c) {
            EXPECT_EQ(csv[0][c], report.columns[c].name);
            EXPECT_EQ(xlsxTexts[0][c], report.columns[c].name);
        }
        for (std::size_t r = 0; r < report.rows.size(); ++r) {
            const QJsonArray jsonRow = jsonRows[static_cast<int>(r)].toArray();
            for (std::size_t c = 0; c < report.columns.size(); ++c) {
                const reports::Cell &cell = report.rows[r].cells[c];
                const std::string text = reports::CellText(cell);
                const std::string csvText = csv[r + 1][c];
                EXPECT_EQ(csvText, text) << r << "," << c;
                EXPECT_EQ(xlsxTexts[r + 1][c], text) << r << "," << c;
                const QJsonValue value = jsonRow[static_cast<int>(c)];
                if (const double *number = std::get_if<double>(&cell)) {
                    EXPECT_EQ(value.toDouble(), *number) << r << "," << c;
                } else {
                    // toString gives an empty text for a value that is not a string, so an empty
                    // cell matches both "" and null.
                    EXPECT_EQ(value.toString().toStdString(), text) << r << "," << c;
                }
            }
        }
    }
}

}  // namespace
