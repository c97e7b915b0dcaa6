// The planning commands of vantorel-bom as users and scripts run them: a mix of products on
// the command line and from a demand file, buildable units, levels and the workbook with a
// sheet per sub-assembly; messages for every bad input, and CSV, JSON and XLSX agreeing value
// by value with the report engine.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "BomRun.h"
#include "ModelSuite.h"
#include "ReportFiles.h"
#include "ReportFixtures.h"
#include "TestSupport.h"
#include "reports/AssemblySheets.h"
#include "reports/Explosion.h"
#include "reports/ReportKind.h"
#include "start/MainModule.h"

namespace {

// Runs vantorel-bom through complete command lines on the suite's own database and judges it by
// exit status, standard output, standard error and the files it leaves. One test walks a table of
// good and bad command lines. The other two compute the same report in the test process through
// MainModule::gConnection and compare it cell by cell with what the command exported. Command and
// test must therefore read the same database and be given the same options, or the comparison
// means nothing.
class PlanningCommandLine : public ModelSuite<PlanningCommandLine>
{
public:
    static constexpr const char *kName = "report_planning_cli";
    static std::string Sql() { return PlanningSql(); }

protected:
    // The data source of the connection the tests use themselves, quoted as one word because the
    // command lines are put together as plain text.
    static std::string Db()
    {
        return testsupport::ShellQuoted(MainModule::gConnection->DataSource());
    }
};

struct CliCase
{
    const char *name;
    std::string arguments;
    int status;
    std::string err;  // standard error contains this ("" for: standard error is empty)
    // An empty text is found in every output, so "" here checks nothing by itself.
    std::string out;  // standard output contains this
};

// The temporary stream is destroyed at the end of its statement, so the file is complete before a
// command can read it. Binary mode keeps the line ends as the case gives them. The result is
// quoted for a command line and is not a path to open from the test.
std::string Written(const testsupport::TempDir &dir, const std::string &name,
                    const std::string &text)
{
    const std::string path = dir.File(name);
    std::ofstream(path, std::ios::binary) << text;
    return testsupport::ShellQuoted(path);
}

TEST_F(PlanningCommandLine, MixesLevelsAndBuildableUnitsWithAMessageForEveryBadInput)
{
    const std::string db = "--database " + Db();
    const testsupport::TempDir dir;
    const std::string demand = Written(dir, "mix.csv", "part,units\r\nP,2\r\nQ,3\r\n");
    const std::string badRow = Written(dir, "bad.csv", "P,2\nQ,two\n");
    // A terminal escape sequence as a part's ID: printed raw, it would change the title of the
    // user's terminal window.
    const std::string hostile = Written(dir, "hostile.csv", "\x1b]0;owned\x07,1\n");
    const std::string unknown = Written(dir, "unknown.csv", "P,1\n=HYPERLINK(1),1\n");
    const std::string missing = dir.File("no_such.csv");
    // In this table status 2 goes with a command line or demand file that cannot be used, and 4
    // with a part that is not in the database. Q=abc gets 4 because a word whose units are no
    // number is taken whole as a part's ID, and the message then explains PART=UNITS. A part given
    // twice is added up, 1 + 1 = 2 units, and the title is then that of a single product. Words on
    // the command line come before the demand file's products, so Z leads P and Q.
    const std::vector<CliCase> cases = {
        {"a mix", db + " summary P=2 Q=3", 0, "", "Summarized materials of P (2), Q (3)\n"},
        {"a bare part takes --units", db + " summary P Q=3 --units 2", 0, "",
         "Summarized materials of P (2), Q (3)\n"},
        {"a part twice is one product", db + " summary P=1 P=1", 0, "",
         "Summarized materials of P (units: 2)\n"},
        {"a share per product", db + " summary P=2 Q=3 --by-product", 0, "", "Share of Q"},
        {"the demand file", db + " summary --demand " + demand, 0, "",
         "Summarized materials of P (2), Q (3)\n"},
        {"the demand file and words", db + " summary Z=1 --demand " + demand, 0, "",
         "Summarized materials of Z (1), P (2), Q (3)\n"},
        {"units of a mix", db + " summary P=1 Q=2 --units 3", 2, "--units belongs to a bare PART",
         ""},
        {"a product not in the database", db + " summary P=1 NOPE=2", 4, "Part NOPE is not in", ""},
        {"units that are no number", db + " summary P=1 Q=abc", 4,
         "Part Q=abc is not in " + MainModule::gConnection->DataSource() +
             ".\nA product of a mix is given as PART=UNITS",
         ""},
        {"a bad record", db + " summary --demand " + badRow, 2,
         "bad.csv line 2: the units of \"Q\" are \"two\", not a positive number", ""},
        {"hostile text in the file", db + " summary --demand " + hostile, 4,
         "Part \\x1b]0;owned\\x07 is not in", ""},
        {"a missing demand file", db + " summary --demand " + testsupport::ShellQuoted(missing), 2,
         "Cannot read " + missing + ": No such file or directory.", ""},
        {"a folder as demand file",
         db + " summary --demand " + testsupport::ShellQuoted(dir.Path().string()), 2,
         ": not a regular file.", ""},
        {"a formula as a part is a part", db + " summary --demand " + unknown, 4,
         "Part =HYPERLINK(1) is not in", ""},
        {"demand elsewhere", db + " explode P --demand " + demand, 2, "--demand belongs to summary",
         ""},
        {"by product elsewhere", db + " buildable P --by-product", 2,
         "--by-product belongs to summary", ""},
        {"buildable", db + " buildable P --units 2", 0, "",
         "The stock allows 1 units of P; limited by M3."},
        {"buildable, no stock", db + " buildable Z", 0, "", "limited by M4."},
        {"levels", db + " explode P --levels 0", 0, "", "cut: level 0 is the last level listed"},
        {"levels of where-used", db + " where-used M3 --levels=1", 0, "", "  S"},
        {"levels elsewhere", db + " routing P --levels 1", 2,
         "--levels belongs to explode or summary or where-used", ""},
        {"levels below 0", db + " explode P --levels -1", 2,
         "--levels needs a whole number of levels (0 for the part alone), not \"-1\"", ""},
        {"levels not a number", db + " explode P --levels two", 2, "not \"two\"", ""},
        {"sheets in csv", db + " explode P --sheet-per-assembly --format csv", 2,
         "--sheet-per-assembly belongs to explode with --format xlsx", ""},
        {"sheets of a summary",
         db + " summary P --sheet-per-assembly --format xlsx --output " +
             testsupport::ShellQuoted(dir.File("s.xlsx")),
         2, "--sheet-per-assembly belongs to explode", ""},
    };
    for (const CliCase &c : cases) {
        const testsupport::BomResult result = testsupport::RunBom(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.name << "\n" << result.err;
        // A case without an expected message demands a silent standard error, so a stray warning
        // fails it too.
        if (c.err.empty()) {
            EXPECT_EQ(result.err, "") << c.name;
        } else {
            EXPECT_NE(result.err.find(c.err), std::string::npos) << c.name << ": " << result.err;
        }
        EXPECT_NE(result.out.find(c.out), std::string::npos) << c.name << ": " << result.out;
        // A refused command must leave standard output empty, so that a script reading it never
        // takes part of a report for a whole one.
        if (c.status != 0) {
            EXPECT_EQ(result.out, "") << c.name;
        }
    }
    // The options are refused before the output file is created.
    EXPECT_FALSE(std::filesystem::exists(dir.File("s.xlsx")));
    // The table only shows that the escaped form is present; this run checks that no raw escape
    // character stands anywhere else in the message.
    const testsupport::BomResult shown = testsupport::RunBom(db + " summary --demand " + hostile);
    EXPECT_EQ(shown.err.find('\x1b'), std::string::npos) << "no control character is shown";
}

TEST_F(PlanningCommandLine, CsvJsonAndXlsxAgreeWithTheReportValueByValue)
{
    const testsupport::TempDir tmp;
    struct Case
    {
        std::string arguments;
        reports::ReportKind kind;
        std::string part;
        reports::ReportOptions options;
    };
    // These options repeat by hand what the arguments below say, so a change to one side needs the
    // same change on the other. The mix has an empty part, as its products are in demand.
    reports::ReportOptions mix;
    mix.demand = {{"P", 2}, {"Q", 3}, {"Z", 1}};
    mix.byProduct = true;
    reports::ReportOptions two;
    two.units = 2;
    reports::ReportOptions levelOne;
    levelOne.levels = 1;
    const Case cases[] = {
        {"summary P=2 Q=3 Z=1 --by-product", reports::ReportKind::Summary, "", mix},
        {"buildable P --units 2", reports::ReportKind::Buildable, "P", two},
        {"explode P --levels 1", reports::ReportKind::Explode, "P", levelOne},
        {"where-used M1 --levels 1", reports::ReportKind::WhereUsed, "M1", levelOne},
    };
    for (const Case &c : cases) {
        const reports::Report report =
            reports::RunReport(c.kind, MainModule::gConnection, c.part, c.options);
        const std::string base = "--database " + Db() + " " + c.arguments;
        const std::string csvFile = tmp.File("planning.csv");
        const std::string xlsxFile = tmp.File("planning.xlsx");
        // Every case writes to the same two paths, so from the second case on the command has to
        // replace a file that already exists.
        ASSERT_EQ(testsupport::RunBom(base + " --format csv --output " +
                                      testsupport::ShellQuoted(csvFile))
                      .status,
                  0)
            << c.arguments;
        const testsupport::BomResult json = testsupport::RunBom(base + " --format json");
        ASSERT_EQ(json.status, 0) << json.err;
        ASSERT_EQ(testsupport::RunBom(base + " --format xlsx --output " +
                                      testsupport::ShellQuoted(xlsxFile))
                      .status,
                  0);
        const auto csv = ParseCsv(testsupport::ReadFile(csvFile));
        const QJsonObject object =
            QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
        const QJsonArray jsonRows = object["rows"].toArray();
        const QJsonObject xlsx = ReadXlsx(xlsxFile);
        // An empty object means that the workbook could not be read, and the message names what
        // the reader needs.
        ASSERT_FALSE(xlsx.isEmpty()) << "python3 with openpyxl (scripts/bootstrap --test)";
        const auto xlsxTexts = XlsxTexts(xlsx["rows"].toArray());
        const std::size_t heading = ExportHeading(report).size();
        // The sizes are asserted because the loops below index all three forms by the report's own
        // rows.
        ASSERT_EQ(csv.size(), report.rows.size() + 1) << c.arguments;
        ASSERT_EQ(static_cast<std::size_t>(jsonRows.size()), report.rows.size()) << c.arguments;
        ASSERT_EQ(xlsxTexts.size(), heading + report.rows.size() + 1) << c.arguments;
        EXPECT_EQ(object["title"].toString().toStdString(), report.title);
        EXPECT_EQ(object["part"].toString().toStdString(), report.part);
        for (std::size_t col = 0; col < report.columns.size(); ++col) {
            EXPECT_EQ(csv[0][col], report.columns[col].name) << c.arguments;
            EXPECT_EQ(xlsxTexts[heading][col], report.columns[col].name) << c.arguments;
        }
        for (std::size_t r = 0; r < report.rows.size(); ++r) {
            const QJsonArray jsonRow = jsonRows[static_cast<int>(r)].toArray();
            for (std::size_t col = 0; col < report.columns.size(); ++col) {
                const reports::Cell &cell = report.rows[r].cells[col];
                const std::string expected = reports::CellText(cell);
                const std::string where =
                    c.arguments + " row " + std::to_string(r) + " column " + std::to_string(col);
                EXPECT_EQ(csv[r + 1][col], expected) << where;
                const QJsonValue value = jsonRow[static_cast<int>(col)];
                // A JSON number goes through CellText as the report's cell does, so both sides are
                // formatted alike. Anything that is not a string, null included, reads as an empty
                // text, which matches an empty cell.
                EXPECT_EQ(value.isDouble() ? reports::CellText(value.toDouble())
                                           : value.toString().toStdString(),
                          expected)
                    << where;
                // Equal texts would hide a number exported as a string, or an ID made of digits
                // exported as a number, so the type is compared as well.
                EXPECT_EQ(value.isDouble(), std::holds_alternative<double>(cell)) << where;
                const auto &xlsxRow = xlsxTexts[heading + 1 + r];
                // A sheet's row may end before the last column; what is missing counts as empty.
                EXPECT_EQ(col < xlsxRow.size() ? xlsxRow[col] : std::string(), expected) << where;
            }
        }
    }
}

// The same explosion is exported with and without the sheets, so that the first sheet can be
// compared with the plain workbook.
TEST_F(PlanningCommandLine, TheWorkbookHasTheExplosionFirstThenASheetPerSubAssembly)
{
    const testsupport::TempDir tmp;
    const std::string plain = tmp.File("plain.xlsx");
    const std::string sheets = tmp.File("sheets.xlsx");
    const std::string base = "--database " + Db() + " explode P --units 2 --format xlsx";
    ASSERT_EQ(testsupport::RunBom(base + " --output " + testsupport::ShellQuoted(plain)).status, 0);
    const testsupport::BomResult result = testsupport::RunBom(
        base + " --sheet-per-assembly --output " + testsupport::ShellQuoted(sheets));
    ASSERT_EQ(result.status, 0) << result.err;
    const QJsonObject book = ReadXlsx(sheets);
    ASSERT_FALSE(book.isEmpty()) << "python3 with openpyxl (scripts/bootstrap --test)";
    QStringList names;
    for (const QJsonValue &name : book["sheets"].toArray()) {
        names << name.toString();
    }
    EXPECT_EQ(names, (QStringList{"Report", "P", "S", "Q"}));
    EXPECT_EQ(book["rows"], ReadXlsx(plain)["rows"]) << "the whole explosion comes first";

    reports::ReportOptions options;
    options.units = 2;
    // Units are 2 here as on the command line. The sheets are made from the whole explosion, by
    // the same call whose result the workbook should hold.
    const std::vector<reports::XlsxSheet> expected =
        reports::AssemblySheets::Of(reports::Explode(MainModule::gConnection, "P", options));
    // Three, against four names in the book: the leading Report sheet is the explosion itself and
    // is not among these.
    ASSERT_EQ(expected.size(), 3u);
    const QJsonObject cells = book["cells"].toObject();
    for (const reports::XlsxSheet &sheet : expected) {
        const auto texts = XlsxTexts(cells[QString::fromStdString(sheet.name)].toArray());
        const auto heading = ExportHeading(sheet.report);
        // A sheet missing from the book gives an empty array and stops here, before its rows are
        // indexed.
        ASSERT_EQ(texts.size(), heading.size() + 1 + sheet.report.rows.size()) << sheet.name;
        EXPECT_EQ(Trimmed({texts.begin(), texts.begin() + heading.size()}), heading) << sheet.name;
        for (std::size_t r = 0; r < sheet.report.rows.size(); ++r) {
            for (std::size_t col = 0; col < sheet.report.columns.size(); ++col) {
                const auto &row = texts[heading.size() + 1 + r];
                EXPECT_EQ(col < row.size() ? row[col] : std::string(),
                          reports::CellText(sheet.report.rows[r].cells[col]))
                    << sheet.name << " row " << r << " column " << col;
            }
        }
    }
    // S's own lines, one level, whatever place: M1 1 and M3 2.
    const auto s = XlsxTexts(cells["S"].toArray());
    // The loop above compares the workbook with AssemblySheets itself and would pass if both were
    // wrong in the same way, so S is also checked against literal values. M1 stays 1 although the
    // explosion is for 2 units: the sheet gives what one S takes.
    EXPECT_EQ(s[5][1], "M1");
    EXPECT_EQ(s[5][3], "1");
    EXPECT_EQ(s[6][1], "M3");
    EXPECT_EQ(s[6][3], "2");
}

}  // namespace
