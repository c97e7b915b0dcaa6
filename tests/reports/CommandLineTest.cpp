// vantorel-bom as users and scripts run it: exit codes and messages as a table of cases, the
// same report in CSV, JSON and XLSX agreeing value by value with the report engine, and an
// explosion (written as it is walked) that fails on the way or whose reader goes away.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "BomRun.h"
#include "ModelSuite.h"
#include "ReaderPause.h"
#include "ReportFiles.h"
#include "ReportFixtures.h"
#include "TestSupport.h"
#include "jetwriter/JetWriter.h"
#include "reports/ReportKind.h"
#include "start/MainModule.h"

namespace {

// Passes its own type to ModelSuite, which can thus reach kName and Sql(). The tests take the path
// of the database from MainModule::gConnection, so the program and the report engine read the same
// file.
class CommandLine : public ModelSuite<CommandLine>
{
public:
    static constexpr const char *kName = "report_cli";
    static std::string Sql() { return StructureSql(); }

protected:
    using Result = testsupport::BomResult;

    /// Runs vantorel-bom with `arguments` (already quoted for the shell where needed).
    static Result Run(const std::string &arguments) { return testsupport::RunBom(arguments); }

    // Quoted for the command line only; messages are compared with the plain path.
    static std::string Db()
    {
        return testsupport::ShellQuoted(MainModule::gConnection->DataSource());
    }
};

// One call of the program with what it should return. The arguments are shell text, so paths in
// them must already be quoted.
struct CliCase
{
    const char *name;
    std::string arguments;
    int status;
    std::string err;  // standard error contains this ("" for: standard error is empty)
    std::string out;  // standard output contains this
};

// Runs each case as a process of its own and checks status, standard error and standard output.
// The checks are EXPECTs labelled with the case's name, so one failing case does not hide the
// others.
TEST_F(CommandLine, ExitCodesAndMessages)
{
    const std::string db = Db();
    const std::string path = MainModule::gConnection->DataSource();
    const testsupport::TempDir dir;
    // This file is never created, while the next one exists with zero bytes; both must end with
    // the status for an unreadable database.
    const std::string missing = dir.File("no_such.mdb");
    const std::string empty = dir.File("empty.mdb");
    std::ofstream(empty).close();
    // Joined with a line break to some of the messages below, which checks that the hint directly
    // follows the message there.
    const std::string hint = "Try 'vantorel-bom --help' for more information.";
    // The statuses fall into groups: 0 for success, 1 for a report that cannot be written, 2 for a
    // wrong command line, 3 for a database that cannot be read, 4 for an unknown part.
    // 1000000000000001 is just one above the limit of 1e15, and a 1 with 308 zeros still fits a
    // double, so both test the limit itself and not an overflow.
    const std::vector<CliCase> cases = {
        {"help", "--help", 0, "", "Usage: vantorel-bom [--database FILE] COMMAND"},
        {"help names servers", "--help", 0, "",
         "a Jet /\n                   Access file (.mdb, .accdb), or a PostgreSQL server's "
         "connection\n                   text (\"Provider=PostgreSQL;host=...;dbname=...\") or\n"
         "                   postgresql:// URI\n"},
        {"version", "--version", 0, "", "vantorel-bom 0.1"},
        {"no command", "", 2, "vantorel-bom: no command given\n" + hint, ""},
        {"unknown command", "--database " + db + " frobnicate T", 2,
         "unknown command \"frobnicate\"", ""},
        {"no part", "--database " + db + " summary", 2, "summary needs a part\n" + hint, ""},
        {"two parts", "--database " + db + " explode T A", 2, "unexpected argument \"A\"", ""},
        {"zero units", "--database " + db + " summary T --units 0", 2,
         "--units needs a positive number, not \"0\"", ""},
        {"units not a number", "--database " + db + " summary T --units=ten", 2,
         "--units needs a positive number, not \"ten\"", ""},
        {"units missing", "--database " + db + " summary T --units", 2, "--units needs a value",
         ""},
        // Units whose figures would leave the range of numbers are refused at the option.
        {"units beyond 1e15", "--database " + db + " summary T --units 1000000000000001", 2,
         "--units takes at most 1e15 units, not \"1000000000000001\"", ""},
        {"units 1e308", "--database " + db + " summary T --units 1" + std::string(308, '0'), 2,
         "--units takes at most 1e15 units", ""},
        {"units inf", "--database " + db + " summary T --units inf", 2,
         "--units needs a positive number, not \"inf\"", ""},
        {"units nan", "--database " + db + " summary T --units=nan", 2,
         "--units needs a positive number, not \"nan\"", ""},
        {"csv option elsewhere", "--database " + db + " summary T --format json --csv-raw", 2,
         "--csv-raw belongs to --format csv", ""},
        {"csv title elsewhere", "--database " + db + " summary T --csv-title", 2,
         "--csv-title belongs to --format csv", ""},
        {"unknown format", "--database " + db + " summary T --format xml", 2,
         "unknown format \"xml\"", ""},
        {"xlsx to the terminal", "--database " + db + " summary T --format xlsx", 2,
         "--format xlsx needs --output FILE", ""},
        {"operations elsewhere", "--database " + db + " summary T --operations", 2,
         "--operations belongs to explode", ""},
        {"bare unit elsewhere", "--database " + db + " explode T --bare-unit h", 2,
         "--bare-unit belongs to routing", ""},
        {"unknown bare unit", "--database " + db + " routing T --bare-unit d", 2,
         "unknown bare unit \"d\"", ""},
        {"unknown option", "--database " + db + " summary T -x", 2, "unknown option -x", ""},
        {"missing database", "--database " + testsupport::ShellQuoted(missing) + " parts", 3,
         missing, ""},
        {"empty database", "--database " + testsupport::ShellQuoted(empty) + " summary T", 3, empty,
         ""},
        {"unknown part", "--database " + db + " summary NOPE", 4,
         "Part NOPE is not in " + path + ".", ""},
        {"material only", "--database " + db + " where-used M3", 0, "", "Where M3 is used"},
        {"parts", "--database " + db + " parts", 0, "", "Part ID\nT\nA\nB\nS\nN\n"},
        {"explode", "--database " + db + " explode T --operations --units 2", 0, "", "      M2"},
        {"routing", "--database " + db + " routing T --bare-unit s", 0, "", "Setup time (s)"},
        {"output folder missing",
         "--database " + db + " summary T --output " +
             testsupport::ShellQuoted(dir.File("no/such/dir/out.csv")),
         1, "Cannot write " + dir.File("no/such/dir/out.csv") + ": No such file or directory.", ""},
    };
    for (const CliCase &c : cases) {
        const Result result = Run(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.name << "\n" << result.err;
        // An empty string is found in any text, so a silent standard error needs a comparison of
        // its own.
        if (c.err.empty()) {
            EXPECT_EQ(result.err, "") << c.name;
        } else {
            EXPECT_NE(result.err.find(c.err), std::string::npos) << c.name << ": " << result.err;
        }
        EXPECT_NE(result.out.find(c.out), std::string::npos) << c.name << ": " << result.out;
        // A failed call must leave standard output empty, so that a script never takes part of a
        // report for a whole one. For these cases the find above proves nothing, as their out is
        // empty.
        if (c.status != 0) {
            EXPECT_EQ(result.out, "") << c.name;
        }
    }
    // The case with the missing output folder must not have created any folder on the way.
    EXPECT_FALSE(std::filesystem::exists(dir.File("no")));
}

// Looks at the report's name only, so the contents of the demo database may change without
// breaking the test.
TEST_F(CommandLine, TheDefaultDatabaseIsTheOneBesideTheProgram)
{
    // The build puts the demo database beside vantorel-bom, as beside the viewer.
    const Result result = Run("parts --format json");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\"report\": \"parts\""), std::string::npos);
}

// For each fixture report, runs the engine in this process and the program four times (CSV, CSV
// with title, JSON, XLSX), then compares each cell with the engine's. Sizes are checked with
// ASSERT before anything is indexed by them.
TEST_F(CommandLine, CsvJsonAndXlsxAgreeWithTheReportValueByValue)
{
    const testsupport::TempDir tmp;
    const std::string dir = tmp.Path().string() + "/";
    for (const auto &[kind, part] : FixtureReports()) {
        const std::string name = reports::ReportName(kind);
        reports::ReportOptions options;
        // Must match the --units 20 in the command line below, or the figures differ.
        options.units = 20;
        // Only explode accepts --operations; with another command the program ends with status 2.
        options.operations = kind == reports::ReportKind::Explode;
        const reports::Report report =
            reports::RunReport(kind, MainModule::gConnection, part, options);
        const std::string base = " --database " + Db() + " " + name + " " + part + " --units 20" +
                                 (options.operations ? " --operations" : "");
        const std::string csvFile = dir + "vantorel_report.csv";
        const std::string titledCsvFile = dir + "vantorel_titled.csv";
        const std::string xlsxFile = dir + "vantorel_report.xlsx";
        // An ASSERT, because the file is read further down.
        ASSERT_EQ(Run(base + " --format csv --output " + testsupport::ShellQuoted(csvFile)).status,
                  0);
        ASSERT_EQ(Run(base + " --format csv --csv-title --output " +
                      testsupport::ShellQuoted(titledCsvFile))
                      .status,
                  0);
        // JSON is the one format taken from standard output here, so that way is covered as well.
        const Result json = Run(base + " --format json");
        ASSERT_EQ(json.status, 0) << json.err;
        ASSERT_EQ(
            Run(base + " --format xlsx --output " + testsupport::ShellQuoted(xlsxFile)).status, 0);
        const QJsonObject xlsx = ReadXlsx(xlsxFile);
        ASSERT_FALSE(xlsx.isEmpty())
            << "python3 with openpyxl (scripts/bootstrap --test installs it)";

        // The command line's CSV starts with the header row, as programs expect; with
        // --csv-title, and always in XLSX, the title, the part and the units come first.
        const auto csv = ParseCsv(testsupport::ReadFile(csvFile));
        const auto titled = ParseCsv(testsupport::ReadFile(titledCsvFile));
        const auto heading = ExportHeading(report);
        // Also guards the iterators below, which step heading.size() records into titled.
        ASSERT_EQ(titled.size(), csv.size() + heading.size()) << name;
        EXPECT_EQ(Trimmed({titled.begin(), titled.begin() + heading.size()}), heading) << name;
        for (const auto &record : titled) {
            // Heading records too have as many fields as the report has columns, so a reader that
            // expects a fixed width can take the whole file.
            EXPECT_EQ(record.size(), report.columns.size()) << name << ": records alike";
        }
        // What follows the heading must be the plain CSV, record by record.
        EXPECT_EQ(decltype(titled)(titled.begin() + heading.size(), titled.end()), csv) << name;
        const auto xlsxTexts = XlsxTexts(xlsx["rows"].toArray());
        // At least the row of column names must follow the heading; this also keeps the range
        // below within bounds.
        ASSERT_GT(xlsxTexts.size(), heading.size()) << name;
        EXPECT_EQ(Trimmed({xlsxTexts.begin(), xlsxTexts.begin() + heading.size()}), heading)
            << name;
        // A6 is the first cell that scrolls, so rows 1 to 5 stay in place. The cell is written out
        // here while the heading's length comes from the report, so a change to the heading calls
        // for a look at this line.
        EXPECT_EQ(xlsx["frozen"].toString(), "A6") << name << ": the header row stays in view";

        const QJsonObject object =
            QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
        EXPECT_EQ(object["report"].toString().toStdString(), name);
        EXPECT_EQ(object["part"].toString().toStdString(), part);
        EXPECT_EQ(object["units"].toDouble(), 20);
        const QJsonArray jsonColumns = object["columns"].toArray();
        const QJsonArray jsonRows = object["rows"].toArray();
        QJsonArray xlsxRows = xlsx["rows"].toArray();
        // With the heading gone, row 0 holds the column names, as in the plain CSV, and the same
        // index serves both.
        for (std::size_t i = 0; i < heading.size(); ++i) {
            xlsxRows.removeFirst();
        }
        const QJsonArray widths = xlsx["widths"].toArray();
        // CSV and XLSX have one row more than the report, the column names; JSON keeps those in
        // "columns".
        ASSERT_EQ(csv.size(), report.rows.size() + 1) << name;
        ASSERT_EQ(static_cast<std::size_t>(jsonRows.size()), report.rows.size()) << name;
        ASSERT_EQ(static_cast<std::size_t>(xlsxRows.size()), report.rows.size() + 1) << name;
        ASSERT_EQ(static_cast<std::size_t>(widths.size()), report.columns.size()) << name;
        // Each report compared here needs a "Note" column, as its cell is checked in every row.
        const int note = report.ColumnIndex("Note");
        for (std::size_t c = 0; c < report.columns.size(); ++c) {
            const int column = static_cast<int>(c);
            EXPECT_EQ(csv[0][c], report.columns[c].name);
            EXPECT_EQ(jsonColumns[column].toString().toStdString(), report.columns[c].name);
            EXPECT_EQ(xlsxRows[0].toArray()[column].toString().toStdString(),
                      report.columns[c].name);
            // Each column as wide as its longest text (in characters), the heading included.
            std::size_t longest = report.columns[c].name.size();
            for (std::size_t r = 1; r < csv.size(); ++r) {
                // Measured as a QString, because a std::string counts UTF-8 bytes: "ü" is one
                // character but two bytes, and would ask for too wide a column.
                longest = std::max<std::size_t>(
                    longest, static_cast<std::size_t>(QString::fromStdString(csv[r][c]).size()));
            }
            // A lower bound only; the program may add some room.
            EXPECT_GE(widths[column].toDouble(), static_cast<double>(longest))
                << name << " column " << report.columns[c].name;
        }
        for (std::size_t r = 0; r < report.rows.size(); ++r) {
            const QJsonArray jsonRow = jsonRows[static_cast<int>(r)].toArray();
            // One further than in JSON, because row 0 holds the column names.
            const QJsonArray xlsxRow = xlsxRows[static_cast<int>(r + 1)].toArray();
            // An empty note is "" in every report, never null.
            EXPECT_TRUE(jsonRow[note].isString()) << name << " row " << r;
            for (std::size_t c = 0; c < report.columns.size(); ++c) {
                const reports::Cell &cell = report.rows[r].cells[c];
                const int column = static_cast<int>(c);
                const std::string where =
                    name + " row " + std::to_string(r) + " column " + report.columns[c].name;
                // CSV knows only text, so it is compared with the cell's text form; JSON and XLSX
                // are compared with the value itself below.
                EXPECT_EQ(csv[r + 1][c], reports::CellText(cell)) << where;
                const QJsonValue fromJson = jsonRow[column];
                const QJsonValue fromXlsx = xlsxRow[column];
                // A cell holds a number, a text or, in the last branch, no value.
                if (const double *number = std::get_if<double>(&cell)) {
                    EXPECT_TRUE(fromJson.isDouble()) << where;
                    EXPECT_DOUBLE_EQ(fromJson.toDouble(), *number) << where;
                    EXPECT_TRUE(fromXlsx.isDouble()) << where;
                    EXPECT_DOUBLE_EQ(fromXlsx.toDouble(), *number) << where;
                } else if (const std::string *text = std::get_if<std::string>(&cell)) {
                    EXPECT_EQ(fromJson.toString().toStdString(), *text) << where;
                    if (text->empty()) {
                        // XLSX shows an empty text as an empty cell, which reads back as null;
                        // JSON keeps it as "".
                        EXPECT_TRUE(fromXlsx.isNull()) << where;
                    } else {
                        EXPECT_EQ(fromXlsx.toString().toStdString(), *text) << where;
                    }
                } else {
                    // In JSON a missing value is null and thus differs from an empty text; in XLSX
                    // the two look alike.
                    EXPECT_TRUE(fromJson.isNull()) << where;
                    EXPECT_TRUE(fromXlsx.isNull()) << where;
                }
            }
        }
        // Removed so that the next report cannot be compared with old files, and so that the check
        // after the loop finds only what the program itself left behind.
        std::filesystem::remove(csvFile);
        std::filesystem::remove(titledCsvFile);
        std::filesystem::remove(xlsxFile);
    }
    // A default-constructed directory_iterator is the end iterator, so the two are equal only when
    // the folder is empty.
    EXPECT_EQ(std::filesystem::directory_iterator(tmp.Path()),
              std::filesystem::directory_iterator())
        << "no temporary file left behind";
}

// Runs three formats to both destinations. Each run must fail as a whole, although the program has
// already walked part of the structure when the file breaks.
TEST_F(CommandLine, AnExplosionWhoseFileFailsOnTheWayWritesNothing)
{
    // The file turns to garbage when the walk first reads the job steps (--operations): after
    // the part was found and rows were made, before the last one.
    const testsupport::TempDir dir;
    const std::string path = dir.File("changing.mdb");
    // A folder apart from the database and the pause files, so that anything found in it comes
    // from the program's output.
    const std::string outputs = dir.File("out");
    std::filesystem::create_directories(outputs);
    for (const char *format : {"text", "csv", "json"}) {
        for (const bool toFile : {false, true}) {
            const std::string where =
                std::string(format) + (toFile ? " to a file" : " to standard output");
            // Written anew for each run, because the run before has turned it to garbage.
            jet::WriteFromSqlScript(StructureSql(), path, jet::Format::Jet3);
            // The garbage gets the same length, so that the contents change and the file size does
            // not.
            const auto size = std::filesystem::file_size(path);
            const std::string file = outputs + "/explosion";
            Result result;
            {
                // Set up before the program starts; the callback is what changes the file while
                // the reader is held.
                ReaderPause pause(dir.File("pause"), "JOBSTEP000", "start");
                pause.OnPause([&](pid_t) {
                    // The stream is closed at the end of the callback, so the garbage is written
                    // out before the callback returns.
                    std::ofstream garbage(path, std::ios::binary | std::ios::trunc);
                    garbage << std::string(size, 'x');
                });
                result = Run("--database " + testsupport::ShellQuoted(path) +
                             " explode T --operations --format " + format +
                             (toFile ? " --output " + testsupport::ShellQuoted(file) : ""));
                // Without a pause the file would never have changed, and the checks below would
                // say nothing about a failure on the way.
                ASSERT_TRUE(pause.Join()) << where << ": no reader paused";
            }
            // The same status as for a database that cannot be read from the start, and the
            // message must name the file.
            EXPECT_EQ(result.status, 3) << where << ": " << result.err;
            EXPECT_NE(result.err.find(path), std::string::npos) << where << ": " << result.err;
            // Holds for output to a file as well as to standard output: rows made before the
            // failure must not appear.
            EXPECT_EQ(result.out, "") << where;
            EXPECT_EQ(std::filesystem::directory_iterator(outputs),
                      std::filesystem::directory_iterator())
                << where << ": nothing written, no temporary file left";
        }
    }
}

// The write must fail at once with a broken pipe. If this process kept the reading end open,
// writes would succeed until the pipe was full.
TEST_F(CommandLine, AnExplosionToAPipeClosedEarlyStopsWithTheReason)
{
    // The reading end is closed before vantorel-bom starts; SIGPIPE ignored, as a caller may
    // have it, so that the failed write is what tells.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    // The shell inherits the writing end, since pipe() does not set close-on-exec, and >& makes it
    // the program's standard output. An ignored signal stays ignored across exec, so the trap
    // reaches the program too; with the default action SIGPIPE would end it before it could print
    // a message.
    const Result result =
        testsupport::RunBomScript("trap '' PIPE; \"$BOM\" --database " + Db() +
                                  " explode T --operations >&" + std::to_string(ends[1]));
    ::close(ends[1]);
    // The same status as for an output file that cannot be written.
    EXPECT_EQ(result.status, 1) << result.err;
    // Compared as a whole, so the reason must be given exactly once and with nothing added.
    EXPECT_EQ(result.err, "Cannot write the report to standard output: Broken pipe.\n");
}

}  // namespace
