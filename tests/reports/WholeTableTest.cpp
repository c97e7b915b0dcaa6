// The reports read their tables whole (PlanCache over StructureReader's ReadAll members) and
// write what they write when every table is looked up plan by plan: on a file with the awkward
// rules of the lookups (duplicate rows and step identifiers, keys with blanks, a key column
// that is not of texts, a missing setup table, loops in the structure and in a chain, plans
// split over the table, parts without plans), in every form, with the tables read whole at
// once, from the start, and on the way.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelSuite.h"
#include "ProductTables.h"
#include "ado/Connection.h"
#include "model/UserAction.h"
#include "reports/ExplosionWriter.h"
#include "reports/ReportFormats.h"
#include "reports/ReportKind.h"
#include "reports/WholeTableRead.h"
#include "schema/Schema.h"
#include "start/MainModule.h"

namespace {

/// P uses A (a loop: A uses P), M1 (key with blanks), E (a part whose description is Null in
/// PART000 and comes from MATL001), Q (whose PART000 key has a blank behind), C (lines whose
/// materials are all empty) and M2 (a line stored after other plans' lines). Plans with a
/// blank behind, Null plans and Null step identifiers find nothing. P's chain S1 -> S2 (a
/// duplicate: the first row counts) -> S3 (type 1: no setup table) -> S4 (stored "S4 ": no
/// row, type 0); A's chain L1 (type 5, whose table's JSID is a number: looked up by key)
/// -> L2 -> L1 loops.
std::string AwkwardSql()
{
    return ProductTables({0, 3}) + R"sql(
CREATE TABLE JS5VR000 (PROCPLANID TEXT(20), JSID INTEGER, STIMEXP TEXT(20));
INSERT INTO PART000 VALUES
  ('P', 'Product', 'P'), ('P', 'Second row of P', 'P'), ('A', '  Assembly  ', 'A'),
  ('E', NULL, 'E'), ('Q ', 'Blank behind the key', 'Q'), ('C', '', 'C');
INSERT INTO MATL001 VALUES
  ('M1', 'Sheet', 5), ('M1', 'Second row of M1', 7), ('M2', NULL, NULL), ('E', 'Kit E', 3),
  ('M3 ', 'Blank behind the key', 9), ('M4', ' Bar ', 2.5), ('C', 'Material C', 1);
INSERT INTO BOM000 VALUES
  ('P', 'A', 2), ('P', ' M1 ', 1), ('P', 'E', NULL), ('P', 'Q', 1), ('P', 'C', 3),
  ('A', 'M2', 3), ('A', 'M3', 1), ('A', 'P', 1),
  ('A ', 'M4', 1), (NULL, 'M1', 1),
  ('C', '   ', 1), ('C', NULL, 2),
  ('Q', 'M1', 4), ('Q', 'M4', 0.5),
  ('P', 'M2', 5);
INSERT INTO PROCPLN000 VALUES
  ('P', 'S1'), ('P', 'S9'), ('A', ' L1 '), ('C', 'X1'), ('Q', 'S1'), ('M1', 'T1'),
  ('E ', 'S1'), (NULL, 'S1');
INSERT INTO JOBSTEP000 VALUES
  ('P', 'S1', 'First', 'S2', 3, '1 min', 'R1 ', NULL, 'R2', NULL, NULL, NULL),
  ('P', 'S2', 'Second', ' S3 ', 0, '2 min', 'R2', NULL, NULL, NULL, NULL, NULL),
  ('A', 'L1', 'Loop one', 'L2', 5, '1 h', 'R3', NULL, NULL, NULL, NULL, NULL),
  ('P', 'S2', 'Duplicate of the second', 'S9', 3, '9 min', 'R9', NULL, NULL, NULL, NULL, NULL),
  ('A', 'L2', 'Loop two', ' L1 ', 0, '2 h', NULL, NULL, NULL, NULL, NULL, 'R1'),
  ('P', 'S3', 'Third', 'S4', 1, '3 min', NULL, NULL, NULL, NULL, NULL, NULL),
  ('P', 'S4 ', 'Blank behind the step', NULL, 3, '4 min', 'R4', NULL, NULL, NULL, NULL, NULL),
  ('P', NULL, 'No step', NULL, 3, '5 min', 'R5', NULL, NULL, NULL, NULL, NULL),
  ('C', 'X1', 'Only step', NULL, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('Q', 'S1', 'Step of Q', NULL, 3, '30 s', 'R1', 'R1', NULL, NULL, NULL, NULL),
  ('M1', 'T1', 'Thread', NULL, 0, '10 s', 'R4', NULL, NULL, NULL, NULL, NULL),
  (NULL, 'S1', 'No plan', NULL, 0, '1 s', NULL, NULL, NULL, NULL, NULL, NULL),
  ('A ', 'L1', 'Blank behind the plan', NULL, 0, '1 s', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO JS0VR000 VALUES
  ('P', 'S2', ' 2 min '), ('P', 'S2', 'second row'), ('A', 'L2', '5'), ('M1', 'T1', '1 h'),
  ('P', 'S4', 'step without row'), ('P ', 'S2', 'blank behind plan'),
  ('P', NULL, 'no step');
INSERT INTO JS3VR000 VALUES
  ('P', 'S1', '10'), ('C', 'X1', NULL), ('Q ', 'S1', 'blank behind plan'), ('Q', 'S1', '0,5');
INSERT INTO JS5VR000 VALUES ('A', 1, '3 min');
)sql";
}

class WholeTables : public ModelSuite<WholeTables>
{
public:
    static constexpr const char *kName = "report_whole_tables";
    static std::string Sql() { return AwkwardSql(); }
};

/// How the tables are read: each plan by its own queries, every table whole at its first
/// lookup, or whole once a few lookups by key have covered enough of it (or at once, for the
/// explosion's and the summary's walks, which count their parts first), or as a small walk in
/// a large file is read: by key.
struct Mode
{
    const char *name;
    UserAction::BulkReads bulk;
    std::uint64_t firstTry;
};

const Mode kByKey{"by key", UserAction::BulkReads::Never, 2048};
const Mode kModes[] = {{"whole at once", UserAction::BulkReads::Always, 2048},
                       {"whole on the way", UserAction::BulkReads::AsNeeded, 3},
                       {"as needed", UserAction::BulkReads::AsNeeded, 2048}};

/// Every form of the report, and for the explosion what ExplosionWriter writes in each.
std::vector<std::string> Written(reports::ReportKind kind, const std::string &part,
                                 const reports::ReportOptions &options)
{
    const reports::Report report = reports::RunReport(kind, MainModule::gConnection, part, options);
    std::vector<std::string> texts;
    for (int form = 0; form < 3; ++form) {
        std::ostringstream out;
        if (form == 0) {
            reports::WriteText(report, out);
        } else if (form == 1) {
            reports::WriteCsv(report, out, {});
        } else {
            reports::WriteJson(report, out);
        }
        texts.push_back(out.str());
    }
    if (kind == reports::ReportKind::Explode) {
        using Form = reports::ExplosionWriter::Form;
        for (const Form form : {Form::Text, Form::Csv, Form::Json}) {
            reports::ExplosionWriter writer(MainModule::gConnection, part, options, form);
            std::ostringstream out;
            writer.Write(out, {});
            texts.push_back(out.str());
        }
    }
    return texts;
}

/// The reports of `part` read in `mode`, and the queries they ran.
std::vector<std::string> Reports(const std::string &part, const Mode &mode, std::uint64_t &queries)
{
    UserAction::SetBulkReadMode(mode.bulk);
    reports::WholeTableRead::SetFirstTry(mode.firstTry);
    const std::uint64_t before = MainModule::gConnection->ExecuteCount();
    std::vector<std::string> texts;
    for (const reports::ReportKind kind :
         {reports::ReportKind::Explode, reports::ReportKind::Summary,
          reports::ReportKind::WhereUsed, reports::ReportKind::Routing,
          reports::ReportKind::Buildable, reports::ReportKind::CriticalPath}) {
        for (const bool operations : {false, true}) {
            reports::ReportOptions options;
            options.operations = operations;
            options.units = 2;
            for (std::string &text : Written(kind, part, options)) {
                texts.push_back(reports::ReportName(kind) + std::string(operations ? " ops" : "") +
                                ":\n" + text);
            }
        }
    }
    queries = MainModule::gConnection->ExecuteCount() - before;
    UserAction::SetBulkReadMode(UserAction::BulkReads::AsNeeded);
    reports::WholeTableRead::SetFirstTry(2048);
    return texts;
}

TEST_F(WholeTables, EveryReportWritesTheSameWhenItsTablesAreReadWhole)
{
    for (const std::string part : {"P", "A", "Q", "C", "M1"}) {
        SCOPED_TRACE("part " + part);
        std::uint64_t byKeyQueries = 0;
        const std::vector<std::string> expected = Reports(part, kByKey, byKeyQueries);
        for (const Mode &mode : kModes) {
            SCOPED_TRACE(mode.name);
            std::uint64_t queries = 0;
            const std::vector<std::string> written = Reports(part, mode, queries);
            ASSERT_EQ(written.size(), expected.size());
            for (std::size_t i = 0; i < written.size(); ++i) {
                EXPECT_EQ(written[i], expected[i]);
            }
        }
    }
    // The texts the rules decide, as the lookups by key give them.
    std::uint64_t queries = 0;
    const std::string explosion = Reports("P", kByKey, queries)[6];  // operations, text
    for (const char *shown :
         {"Second", "2 min", "no setup table", "step without row", "Sheet", "Kit E",
          "Loop: P is already used", "Loop: the chain of job steps of plan A"}) {
        EXPECT_NE(explosion.find(shown), std::string::npos) << shown << " in\n" << explosion;
    }
    for (const char *hidden : {"Duplicate of the second", "second row", "Second row of",
                               "Blank behind", "No step", "No plan"}) {
        EXPECT_EQ(explosion.find(hidden), std::string::npos) << hidden << " in\n" << explosion;
    }
}

TEST_F(WholeTables, ReadWholeAReportRunsAQueryPerTableInsteadOfPerPlan)
{
    // The explosion with operations of P: each table once (the setup table whose JSID is a
    // number, and the one that is missing, tried whole and then by key), instead of queries
    // for every plan and part.
    reports::ReportOptions options;
    options.operations = true;
    std::uint64_t queries[3] = {0, 0, 0};
    const Mode modes[3] = {kByKey, kModes[0], kModes[1]};
    for (int m = 0; m < 3; ++m) {
        UserAction::SetBulkReadMode(modes[m].bulk);
        reports::WholeTableRead::SetFirstTry(modes[m].firstTry);
        const std::uint64_t before = MainModule::gConnection->ExecuteCount();
        reports::RunReport(reports::ReportKind::Explode, MainModule::gConnection, "P", options);
        queries[m] = MainModule::gConnection->ExecuteCount() - before;
        UserAction::SetBulkReadMode(UserAction::BulkReads::AsNeeded);
        reports::WholeTableRead::SetFirstTry(2048);
    }
    EXPECT_GT(queries[0], 40u);
    // BOM000, PROCPLN000, JOBSTEP000, JS0VR000, JS3VR000, PART000 and MATL001 whole; JS1VR000
    // and JS5VR000 tried whole, then by key (a step each).
    EXPECT_LE(queries[1], 13u);
    // As needed, the walk's parts counted first: each table but BOM000 (read by key until its
    // first try) counted and read whole at its first lookup.
    EXPECT_LE(queries[2], 22u);
}

TEST_F(WholeTables, TablesReadWithoutTheWorkingCopyAreReadWholeAndNeverCopied)
{
    // As the command-line tool opens a file: the product tables are read as they stream.
    const std::shared_ptr<ado::Connection> streamed = MainModule::OpenConnection(
        MainModule::ConnectionStringForFile(MainModule::gConnection->DataSource()));
    streamed->ReadWholeWithoutMirror(schema::Tables());
    reports::ReportOptions options;
    options.operations = true;
    options.units = 2;
    for (const reports::ReportKind kind :
         {reports::ReportKind::Explode, reports::ReportKind::Summary}) {
        SCOPED_TRACE(reports::ReportName(kind));
        ASSERT_TRUE(reports::PartKnown(streamed, "P"));
        std::ostringstream expected;
        reports::WriteText(reports::RunReport(kind, MainModule::gConnection, "P", options),
                           expected);
        std::ostringstream written;
        reports::WriteText(reports::RunReport(kind, streamed, "P", options), written);
        EXPECT_EQ(written.str(), expected.str());
    }
    // A small walk too: looked up by key, each table would have been copied whole first.
    for (const char *table :
         {schema::bom000::Table, schema::part000::Table, schema::matl001::Table,
          schema::procpln000::Table, schema::jobstep000::Table, "JS0VR000", "JS3VR000"}) {
        EXPECT_FALSE(streamed->Mirrored(table)) << table;
    }
}

}  // namespace
