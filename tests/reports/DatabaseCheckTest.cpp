// The check of a whole database: a database with one planted fault of every kind, derived by
// hand finding by finding, and a clean one without a finding; and vantorel-bom check's exit
// status for both.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BomRun.h"
#include "CheckFixtures.h"
#include "ModelSuite.h"
#include "ReportFiles.h"
#include "ReportRows.h"
#include "TempDir.h"
#include "jetwriter/JetWriter.h"
#include "reports/DatabaseCheck.h"
#include "reports/ReportKind.h"
#include "start/MainModule.h"

namespace {

using Rows = std::vector<std::string>;

// ModelSuite takes the derived class as its template argument, so kName and Sql must stay public
// and static to be reached from it. The tests read the database through MainModule::gConnection.
class FaultCheck : public ModelSuite<FaultCheck>
{
public:
    static constexpr const char *kName = "check_faults";
    static std::string Sql() { return FaultCheckSql(); }
};

// Also the setting of the exit status test, which needs a database without findings beside a
// faulty one.
class CleanCheck : public ModelSuite<CleanCheck>
{
public:
    static constexpr const char *kName = "check_clean";
    static std::string Sql() { return CleanCheckSql(); }
};

// The column Meaning is not among them; one of its sentences is compared by itself below.
const std::vector<std::string> kColumns = {"Severity", "Kind", "Table", "Rows"};

TEST_F(FaultCheck, EveryPlantedFaultIsFoundOnceWithItsRowsAsStored)
{
    const reports::Report report =
        reports::CheckDatabase(MainModule::gConnection, {}, reports::ReportOptions());
    // Text stands in quotes and Null without, so blanks and case stay visible. One slip can give
    // several findings: the key ' M10 ' is reported for its blanks, the line asking for 'M10'
    // finds no such material, and ' M10 ' is then used by no line. A loop is written up to the ID
    // that repeats: plan 'A' runs 10, 20, 30 and returns to 20, not to 10. L1 lies on two BOM
    // loops and gets a finding for each.
    const Rows expected = {
        "error | key with blanks | MATL001.MATERIALID | ' M10 '",
        "warning | keys differing in case | PART000.PARTID | 'A'; 'a'",
        "warning | part without ID | PART000 (PARTID, PROCPLANID) | (Null, 'P')",
        "error | plan ID not the part's ID | PART000 (PARTID, PROCPLANID) | ('X', 'A')",
        "note | no plan row | PART000 (PARTID, PROCPLANID) | ('N', 'N')",
        "error | line without material | BOM000 (PROCPLANID, MATERIALID) | ('A', Null)",
        "warning | unknown material | BOM000 (PROCPLANID, MATERIALID) | ('A', 'M10')",
        "warning | duplicate line | BOM000 (PROCPLANID, MATERIALID, QUANTITY) | "
        "('A', 'M', 2); ('A', 'M', 3)",
        "error | quantity | BOM000 (PROCPLANID, MATERIALID, QUANTITY) | ('P', 'M', Null)",
        "warning | quantity | BOM000 (PROCPLANID, MATERIALID, QUANTITY) | ('L1', 'M', 0)",
        "warning | quantity | BOM000 (PROCPLANID, MATERIALID, QUANTITY) | ('L2', 'M', -1)",
        "error | BOM loop | BOM000 (PROCPLANID, MATERIALID) | 'L1' -> 'L2' -> 'L1'",
        "error | BOM loop | BOM000 (PROCPLANID, MATERIALID) | 'L1' -> 'L3' -> 'L1'",
        "warning | no first step | PROCPLN000 (PROCPLANID, FIRSTJS) | ('E', Null)",
        "error | first step missing | PROCPLN000 (PROCPLANID, FIRSTJS) | ('F', '77')",
        "error | step chain loop | JOBSTEP000 (PROCPLANID, JSID, NEXTJSID) | "
        "'A': '10' -> '20' -> '30' -> '20'",
        "error | step chain loop | JOBSTEP000 (PROCPLANID, JSID, NEXTJSID) | 'C1': '10' -> '10'",
        "error | step chain break | JOBSTEP000 (PROCPLANID, JSID, NEXTJSID) | ('B1', '10', '99')",
        "error | step without plan | JOBSTEP000 (PROCPLANID, JSID) | (Null, '40')",
        "warning | step not reached | JOBSTEP000 (PROCPLANID, JSID) | ('P', '30')",
        "error | no setup table | JS9VR000 for JOBSTEP000 (PROCPLANID, JSID) | ('G', '10')",
        "error | time not parsed | JOBSTEP000 (PROCPLANID, JSID, STEPEXP) | ('P', '20', 'abc')",
        "error | time not parsed | JS3VR000 (PROCPLANID, JSID, STIMEXP) | ('P', '10', 'ca. 5')",
        "note | resource used once | JOBSTEP000 (PROCPLANID, JSID, RESID1..RESID6) | "
        "('G', '10', 'RONE') in RESID2",
        "note | material not used | MATL001 (MATERIALID) | ' M10 '",
        "note | part not reached | PART000 (PARTID, PROCPLANID) | ('a', Null)",
    };
    EXPECT_EQ(ReportRows(report, kColumns), expected);
    // Every kind the check knows was planted once at least.
    for (const std::string &kind : reports::CheckKinds()) {
        if (kind == "missing table") {
            continue;  // TablesThatAreMissingAreFindings
        }
        // Kind is the second column. The search goes by the check's own list of kinds, so a kind
        // added there fails here until a fault of it is planted.
        EXPECT_NE(std::find_if(report.rows.begin(), report.rows.end(),
                               [&](const reports::Row &row) {
                                   return reports::CellText(row.cells[1]) == kind;
                               }),
                  report.rows.end())
            << kind;
    }
    const int meaning = report.ColumnIndex("Meaning");
    // Row 3 is the finding on part X, so the index depends on the order of the expected rows. The
    // four lines quoted are those behind the findings on plan 'A': 'M' twice, the unknown 'M10'
    // and the Null.
    EXPECT_EQ(reports::CellText(report.rows[3].cells[static_cast<std::size_t>(meaning)]),
              "The chooser lists it for the lines of plan 'A' (4 lines: 'M'; 'M10'; Null; 'M'); "
              "loading it reads the lines of its own ID 'X' (no lines).");
    // The totals of the list above, 14 + 8 + 4 = 26; a fault added to the script changes them too.
    EXPECT_EQ(report.notes.front(), "26 findings: 14 errors, 8 warnings, 4 notes.");
}

TEST_F(CleanCheck, ACleanDatabaseHasNoFinding)
{
    const reports::Report report =
        reports::CheckDatabase(MainModule::gConnection, {}, reports::ReportOptions());
    EXPECT_EQ(ReportRows(report, kColumns), Rows());
    EXPECT_EQ(report.notes.front(), "No findings: the database checks clean.");
}

TEST_F(CleanCheck, TheCommandExitsSixWithFindingsAndZeroWithout)
{
    struct Case
    {
        const char *name;
        std::string arguments;
        int status;
        std::string out;
        std::string err = {};  // standard error holds this ("": it is empty)
    };
    const testsupport::TempDir dir;
    const std::string faults = dir.File("faults.mdb");
    jet::WriteFromSqlScript(FaultCheckSql(), faults);
    // The clean database is the suite's own file, located through the open connection; only the
    // faulty one has to be written here.
    const std::string clean = testsupport::ShellQuoted(MainModule::gConnection->DataSource());
    // Status 6 means that the check ran and found something, whatever the output format. Status 2
    // means that the command line was refused: check covers the whole database and takes neither a
    // part nor units.
    const std::vector<Case> cases = {
        {"clean", "--database " + clean + " check", 0, "No findings"},
        {"faults", "--database " + testsupport::ShellQuoted(faults) + " check", 6, "BOM loop"},
        {"faults as CSV", "--database " + testsupport::ShellQuoted(faults) + " check --format csv",
         6, "error,BOM loop,"},
        {"an argument", "--database " + clean + " check P", 2, "", "check takes no argument"},
        {"units", "--database " + clean + " check --units 2", 2, "", "check takes no --units"},
    };
    for (const Case &c : cases) {
        const testsupport::BomResult result = testsupport::RunBom(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.err;
        EXPECT_NE(result.out.find(c.out), std::string::npos) << c.name << ": " << result.out;
        // An empty text is found in any string, so the search on the next line would let an
        // unexpected message pass. This comparison requires standard error to be empty exactly
        // when the case names no text.
        EXPECT_EQ(result.err.empty(), c.err.empty()) << c.name << ": " << result.err;
        EXPECT_NE(result.err.find(c.err), std::string::npos) << c.name << ": " << result.err;
    }
}

TEST(MissingTables, TablesThatAreMissingAreFindings)
{
    const testsupport::TempDir dir;
    const std::string file = dir.File("parts_only.mdb");
    jet::WriteFromSqlScript(
        "CREATE TABLE PART000 (PARTID TEXT(20), DESCR TEXT(50), PROCPLANID "
        "TEXT(20));\nINSERT INTO PART000 VALUES ('P', 'Part', NULL);\n",
        file);
    const testsupport::BomResult result =
        testsupport::RunBom("--database " + testsupport::ShellQuoted(file) + " check --format csv");
    EXPECT_EQ(result.status, 6) << result.err;
    std::vector<std::string> rows;
    // at() throws on a record with fewer than three fields, so a short line fails the test instead
    // of reading past its end. The header is the first record and is compared too.
    for (const auto &record : ParseCsv(result.out)) {
        rows.push_back(record.at(0) + " | " + record.at(1) + " | " + record.at(2));
    }
    // A missing table does not end the check: the single part in PART000 is still examined and
    // reported after the four missing tables.
    const Rows expected = {
        "Severity | Kind | Table",
        "error | missing table | MATL001",
        "error | missing table | BOM000",
        "error | missing table | PROCPLN000",
        "error | missing table | JOBSTEP000",
        "note | part not reached | PART000 (PARTID, PROCPLANID)",
    };
    EXPECT_EQ(rows, expected);
}

TEST(DemoCheck, TheDemoDatabasesFindingsAreTheOnesTheReadmeLists)
{
    const testsupport::TempDir dir;
    const std::string demo = dir.File("qedo.mdb");
    // VANTOREL_DEMO_SQL is a path that the build has to define. The database is written anew from
    // that script on each run, so a change to the script shows here.
    jet::WriteFromSqlScript(testsupport::ReadFile(VANTOREL_DEMO_SQL), demo);
    const testsupport::BomResult result =
        testsupport::RunBom("--database " + testsupport::ShellQuoted(demo) + " check --format csv");
    EXPECT_EQ(result.status, 6) << result.err;
    std::vector<std::string> kinds;
    for (const auto &record : ParseCsv(result.out)) {
        kinds.push_back(record.at(0) + " | " + record.at(1) + " | " + record.at(2));
    }
    // Only severity, kind and table are compared in order. The search for SRV-050 below adds the
    // stored row of the part without a plan row.
    const Rows expected = {
        "Severity | Kind | Table",
        "note | no plan row | PART000 (PARTID, PROCPLANID)",
        "error | no setup table | JS5VR000 for JOBSTEP000 (PROCPLANID, JSID)",
        "note | resource used once | JOBSTEP000 (PROCPLANID, JSID, RESID1..RESID6)",
    };
    EXPECT_EQ(kinds, expected);
    EXPECT_NE(result.out.find("('SRV-050', 'SRV-050')"), std::string::npos);
    // The output also states how much was examined, so adding a job step or a resource to the demo
    // script means changing these numbers.
    EXPECT_NE(result.out.find("21 job steps"), std::string::npos);
    EXPECT_NE(result.out.find("42 resources"), std::string::npos);
}

}  // namespace
