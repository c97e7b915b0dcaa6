// The export formats against hostile data and faults: texts a spreadsheet would run, figures
// beyond the range of numbers, texts longer than a cell holds, links planted at the temporary
// name, and output that cannot be written; each as a table of cases where there are several.

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>

#include "BomRun.h"
#include "ModelSuite.h"
#include "ProductTables.h"
#include "ReportFiles.h"
#include "TempDir.h"
#include "reports/ReportFormats.h"
#include "reports/ReportKind.h"
#include "start/MainModule.h"

namespace {

/// H uses materials whose descriptions a spreadsheet would run (F1..F7) and F8 with a negative
/// quantity on hand; F4 is used -2 times. BIG uses BIG2 1e300 times, which uses F8 1e300 times:
/// more than the range of numbers. The part "=P" uses F8.
std::string HostileSql()
{
    return ProductTables() + R"sql(
INSERT INTO PART000 VALUES
  ('H', 'Hostile', 'H'), ('BIG', 'Big', 'BIG'), ('BIG2', 'Bigger', 'BIG2'),
  ('=P', 'Formula part', '=P');
INSERT INTO MATL001 VALUES
  ('F1', '=HYPERLINK("http://x.invalid/","y")', 0),
  ('F2', '=cmd|'' /C calc''!A0', 0),
  ('F3', '+SUM(1,2)', 0),
  ('F4', '-2+3', 5),
  ('F5', '@SUM(1,2)', 0),
  ('F6', char(9) || 'tab', 0),
  ('F7', char(13) || 'cr', 0),
  ('F8', 'plain = text', -3);
INSERT INTO BOM000 VALUES
  ('H', 'F1', 1), ('H', 'F2', 1), ('H', 'F3', 1), ('H', 'F4', -2), ('H', 'F5', 1),
  ('H', 'F6', 1), ('H', 'F7', 1), ('H', 'F8', 1),
  ('BIG', 'BIG2', 1e300), ('BIG2', 'F8', 1e300),
  ('=P', 'F8', 1);
)sql";
}

class Exports : public ModelSuite<Exports>
{
public:
    static constexpr const char *kName = "report_exports";
    static std::string Sql() { return HostileSql(); }

protected:
    static std::string Db()
    {
        return testsupport::ShellQuoted(MainModule::gConnection->DataSource());
    }
};

/// The records of `csv` by their ID (column 1 of a summary).
std::map<std::string, std::vector<std::string>> ById(
    const std::vector<std::vector<std::string>> &csv)
{
    std::map<std::string, std::vector<std::string>> rows;
    for (const auto &record : csv) {
        if (record.size() > 1) {
            rows[record[1]] = record;
        }
    }
    return rows;
}

TEST_F(Exports, CsvNeutralisesTextsASpreadsheetWouldRunUnlessAskedForRaw)
{
    struct Case
    {
        const char *name;
        const char *option;
        std::string quote;  // put before a text that would run
    };
    const std::vector<Case> cases = {{"neutralised", "", "'"}, {"raw", " --csv-raw", ""}};
    const std::vector<std::pair<std::string, std::string>> descriptions = {
        {"F1", "=HYPERLINK(\"http://x.invalid/\",\"y\")"},
        {"F2", "=cmd|' /C calc'!A0"},
        {"F3", "+SUM(1,2)"},
        {"F4", "-2+3"},
        {"F5", "@SUM(1,2)"},
        {"F6", "\ttab"},
        {"F7", "\rcr"},
    };
    for (const Case &c : cases) {
        const testsupport::BomResult result =
            testsupport::RunBom("--database " + Db() + " summary H --format csv" + c.option);
        ASSERT_EQ(result.status, 0) << c.name << ": " << result.err;
        const auto rows = ById(ParseCsv(result.out));
        for (const auto &[id, description] : descriptions) {
            ASSERT_EQ(rows.count(id), 1u) << c.name << " " << id;
            EXPECT_EQ(rows.at(id)[2], c.quote + description) << c.name << " " << id;
        }
        // A text that does not start with one of them, and numbers, negative ones too, stay.
        EXPECT_EQ(rows.at("F8")[2], "plain = text") << c.name;
        EXPECT_EQ(rows.at("F4")[3], "-2") << c.name << ": Total quantity";
        EXPECT_EQ(rows.at("F8")[4], "-3") << c.name << ": On hand";

        // The part in the heading and in the rows likewise.
        const testsupport::BomResult titled = testsupport::RunBom(
            "--database " + Db() + " summary =P --format csv --csv-title" + c.option);
        ASSERT_EQ(titled.status, 0) << c.name << ": " << titled.err;
        const auto records = ParseCsv(titled.out);
        ASSERT_GT(records.size(), 4u);
        EXPECT_EQ(records[1][1], c.quote + "=P") << c.name;
        EXPECT_EQ(ById(records).at(c.quote + "=P")[0], "manufactured") << c.name;
        EXPECT_EQ(records.back()[1], c.quote + "=P") << c.name;
    }
    // What the window's Copy puts on the clipboard for pasting into a spreadsheet, likewise.
    const std::string copied = reports::TabSeparated(
        reports::RunReport(reports::ReportKind::Summary, MainModule::gConnection, "H", {}));
    EXPECT_NE(copied.find("\t'=cmd|' /C calc'!A0\t"), std::string::npos) << copied;
    EXPECT_NE(copied.find("\tF4\t'-2+3\t-2\t5\t0\t"), std::string::npos) << copied;
}

TEST_F(Exports, FiguresBeyondTheRangeOfNumbersAreNeverWritten)
{
    const testsupport::TempDir dir;
    const std::string file = dir.File("out");
    const std::vector<std::string> formats = {"text", "csv", "json", "xlsx"};
    // The explosion, written as it is walked, finds the figure after rows that are in range.
    const std::vector<std::pair<std::string, std::string>> commands = {
        {"summary BIG", "Total quantity of row 1 (F8)"},
        {"explode BIG", "Extended quantity of row 3 (F8)"}};
    for (const auto &[command, figure] : commands) {
        for (const std::string &format : formats) {
            for (const bool toFile : {false, true}) {
                if (format == "xlsx" && !toFile) {
                    continue;
                }
                const std::string where =
                    command + " " + format + (toFile ? " to a file" : " to standard output");
                const testsupport::BomResult result = testsupport::RunBom(
                    "--database " + Db() + " " + command + " --format " + format +
                    (toFile ? " --output " + testsupport::ShellQuoted(file) : ""));
                EXPECT_EQ(result.status, 1) << where;
                EXPECT_EQ(result.out, "") << where;
                EXPECT_NE(
                    result.err.find(figure + " is beyond the range of numbers (more than 1.8e308); "
                                             "nothing was written."),
                    std::string::npos)
                    << where << ": " << result.err;
                EXPECT_TRUE(dir.Entries().empty()) << where;
            }
        }
    }
    // Figures in range from the same database are written.
    EXPECT_EQ(testsupport::RunBom("--database " + Db() + " summary H --format json").status, 0);
}

TEST(XlsxLimits, ATextLongerThanACellHoldsIsCutWithANoteNeverDropped)
{
    reports::Report report;
    report.name = "summary";
    report.title = "Summarized materials of P";
    report.part = "P";
    report.columns = {{"ID", false}, {"Description", false}, {"Note", false}};
    const std::string ascii(40000, 'x');
    std::string umlauts;
    for (int i = 0; i < 33000; ++i) {
        umlauts += "\xc3\xa4";  // two bytes, one character
    }
    const std::string fits(reports::XlsxCellCharacters, 'y');
    for (const auto &[id, text] : {std::pair{"A", ascii}, {"B", umlauts}, {"C", fits}}) {
        reports::Row row;
        row.cells = {std::string(id), text, std::string()};
        report.rows.push_back(row);
    }
    const testsupport::TempDir dir;
    const std::string file = dir.File("long.xlsx");
    reports::WriteXlsx(report, file);
    const QJsonObject xlsx = ReadXlsx(file);
    ASSERT_FALSE(xlsx.isEmpty()) << "python3 with openpyxl (scripts/bootstrap --test installs it)";
    const auto rows = XlsxTexts(xlsx["rows"].toArray());
    ASSERT_EQ(rows.size(), 4u + 1 + 3);
    const std::string ellipsis = "\xe2\x80\xa6";
    EXPECT_EQ(rows[5][1], std::string(reports::XlsxCellCharacters - 1, 'x') + ellipsis);
    EXPECT_EQ(rows[6][1], umlauts.substr(0, 2 * (reports::XlsxCellCharacters - 1)) + ellipsis);
    EXPECT_EQ(rows[7][1], fits);
    const auto notes = XlsxTexts(xlsx["notes"].toArray());
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0][0],
              "The text in cell B6 (Description) has 40,000 characters; it was cut to the 32,767 "
              "a cell holds (CSV and JSON hold it whole).");
    EXPECT_EQ(notes[1][0].rfind("The text in cell B7 (Description) has 33,000 characters", 0), 0u);
    // Columns fit their contents up to a bound.
    EXPECT_GE(xlsx["widths"].toArray()[1].toDouble(), 80);
    EXPECT_LE(xlsx["widths"].toArray()[1].toDouble(), 90);
}

struct WriteCase
{
    const char *name;
    std::string script;  // run in the case's folder; "$DB" is the database
    int status;
    std::string err;  // standard error contains this ("" for: standard error is empty)
};

TEST_F(Exports, EveryWriteFailureNamesItsReason)
{
    const std::string report = "\"$BOM\" --database \"$DB\" summary H";
    // Devices are reached through links in the case's folder: a writer that replaced its
    // target would replace the link, never the device.
    const std::vector<WriteCase> cases = {
        {"file on a full device",
         "ln -s /dev/full full && " + report + " --format csv --output full", 1,
         "Cannot write full: No space left on device.\n"},
        {"xlsx on a full device",
         "ln -s /dev/full full && " + report + " --format xlsx --output full", 1,
         "Cannot write full: No space left on device.\n"},
        {"standard output on a full device", report + " --format json >/dev/full", 1,
         "Cannot write the report to standard output: No space left on device.\n"},
        {"standard output closed", report + " >&-", 1,
         "Cannot write the report to standard output: Bad file descriptor.\n"},
        {"help on a full device", "\"$BOM\" --help >/dev/full", 1,
         "Cannot write the usage text to standard output: No space left on device.\n"},
        {"a folder", "mkdir folder && " + report + " --format csv --output folder", 1,
         "Cannot write folder: Is a directory.\n"},
        {"a missing folder", report + " --format xlsx --output no/such.xlsx", 1,
         "Cannot write no/such.xlsx: No such file or directory.\n"},
        {"a device written in place",
         "ln -s /dev/null null && " + report + " --format csv --output null && test -L null", 0,
         ""},
    };
    for (const WriteCase &c : cases) {
        const testsupport::TempDir dir;
        const testsupport::BomResult result = testsupport::RunBomScript(
            "DB=" + testsupport::ShellQuoted(MainModule::gConnection->DataSource()) + "; cd " +
            testsupport::ShellQuoted(dir.Path().string()) + " && " + c.script);
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.err;
        if (c.err.empty()) {
            EXPECT_EQ(result.err, "") << c.name;
        } else {
            EXPECT_NE(result.err.find(c.err), std::string::npos) << c.name << ": " << result.err;
        }
        for (const std::string &entry : dir.Entries()) {
            EXPECT_TRUE(entry == "folder" || entry == "full" || entry == "null")
                << c.name << ": " << entry << " left behind";
        }
    }
}

TEST_F(Exports, ALinkPlantedAtTheTemporaryNameOrTheTargetIsNeverWrittenThrough)
{
    // The shell's $$ is the program's process ID after exec: a link at the name a writer
    // would derive from it is in place before the program starts.
    struct Case
    {
        const char *name;
        std::string plant;  // the link's name
        std::string output;
        std::string format;
    };
    const std::vector<Case> cases = {
        {"csv, temporary name", "out.csv.part$$", "out.csv", "csv"},
        {"xlsx, temporary name", "out.xlsx.part$$.xlsx", "out.xlsx", "xlsx"},
        {"csv, target", "out.csv", "out.csv", "csv"},
        {"xlsx, target", "out.xlsx", "out.xlsx", "xlsx"},
    };
    for (const Case &c : cases) {
        const testsupport::TempDir dir;
        const std::string victim = dir.File("victim.txt");
        testsupport::WriteFile(victim, "keep me\n");
        const testsupport::BomResult result = testsupport::RunBomScript(
            "umask 022 && cd " + testsupport::ShellQuoted(dir.Path().string()) + " && ln -s " +
            testsupport::ShellQuoted(victim) + " \"" + c.plant + "\" && exec \"$BOM\" --database " +
            Db() + " summary H --format " + c.format + " --output " + c.output);
        ASSERT_EQ(result.status, 0) << c.name << ": " << result.err;
        EXPECT_TRUE(testsupport::ReadFile(victim) == "keep me\n") << c.name << ": written through";
        const std::string output = dir.File(c.output);
        EXPECT_FALSE(std::filesystem::is_symlink(output)) << c.name;
        if (c.format == "csv") {
            EXPECT_EQ(testsupport::ReadFile(output).rfind("Kind,ID,Description", 0), 0u) << c.name;
        } else {
            EXPECT_FALSE(ReadXlsx(output).isEmpty()) << c.name;
        }
        struct stat info = {};
        ASSERT_EQ(::stat(output.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0644u) << c.name << ": the mode of a new file";
    }
}

TEST(ExportNames, EveryReportOfAPartHasItsOwnNameThatFilesHold)
{
    struct Case
    {
        std::string report;
        std::string part;
        std::string name;
    };
    const std::vector<Case> cases = {
        {"summary", "PMP-100", "PMP-100 summary.csv"},
        {"explode", "PMP-100", "PMP-100 explode.csv"},
        {"where-used", "MAT-SCREW-M8", "MAT-SCREW-M8 where-used.csv"},
        {"routing", "A/B\\C:D*E?F\"G<H>I|J", "A_B_C_D_E_F_G_H_I_J routing.csv"},
        {"summary", "..\x01hidden", "_hidden summary.csv"},
        {"parts", "", "parts.csv"},
        {"summary", "Pumpengehäuse", "Pumpengehäuse summary.csv"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(reports::ExportFileName(c.report, c.part, "csv"), c.name) << c.part;
    }
}

}  // namespace
