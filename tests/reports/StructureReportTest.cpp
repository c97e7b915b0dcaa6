// The four reports on a small structure whose figures are derived by hand (ReportFixtures.h):
// shared sub-assemblies, duplicate lines, untrimmed keys, Null and fractional quantities, a
// material with operations, every time-text form; N = 1 and N = 20.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ModelSuite.h"
#include "ReportFixtures.h"
#include "ReportRows.h"
#include "ado/Connection.h"
#include "reports/Explosion.h"
#include "reports/LineQuantity.h"
#include "reports/ReportKind.h"
#include "reports/Routing.h"
#include "reports/Summary.h"
#include "reports/WhereUsed.h"
#include "schema/Schema.h"
#include "start/MainModule.h"

namespace {

// Runs the explosion, summary, where-used and routing reports on one shared structure and compares
// them with figures worked out by hand. The fixture class supplies the database name and SQL,
// Units() sets the number of products, and ReportRows turns the chosen columns into text lines.
// The same places are seen from several sides, so the totals must agree: the 6.75 of M2 appears in
// the summary, as the top total of where-used and as the quantity behind its routing time. The
// last tests check which part IDs are known, with and without a working copy of the tables.
class Structure : public ModelSuite<Structure>
{
public:
    static constexpr const char *kName = "report_structure";
    static std::string Sql() { return StructureSql(); }
};

using Rows = std::vector<std::string>;

// Sets the units alone, so operations, bare time unit and levels keep their defaults.
reports::ReportOptions Units(double units)
{
    reports::ReportOptions options;
    options.units = units;
    return options;
}

// Each row's extended quantity is its parent's extended quantity times its own line quantity.
// Below B, S is 3 x 2 = 6 and its M3 is 6 x 10 = 60. The two lines for A stay separate rows. N has
// a Null quantity, so it shows an empty cell and counts 0; the M3 below it also gets 0 but no
// note, because its own line is sound.
TEST_F(Structure, ExplosionListsEveryPlaceWithItsOwnLineQuantity)
{
    const reports::Report report = reports::Explode(MainModule::gConnection, "T", Units(1));
    const Rows expected = {
        "0 | manufactured | T |  | 1 | 0 | ",
        "1 | manufactured | A | 2 | 2 | 0 | ",
        "2 | purchased | M1 | 4 | 8 | 5 | ",
        "2 | manufactured | S | 1 | 2 | 0 | ",
        "3 | purchased | M2 | 0.25 | 0.5 | 1 | ",
        "3 | purchased | M3 | 10 | 20 | 1000 | ",
        "1 | manufactured | B | 3 | 3 | 0 | ",
        "2 | manufactured | S | 2 | 6 | 0 | ",
        "3 | purchased | M2 | 0.25 | 1.5 | 1 | ",
        "3 | purchased | M3 | 10 | 60 | 1000 | ",
        "2 | purchased | M2 | 1.5 | 4.5 | 1 | ",
        "1 | manufactured | A | 1 | 1 | 0 | ",
        "2 | purchased | M1 | 4 | 4 | 5 | ",
        "2 | manufactured | S | 1 | 1 | 0 | ",
        "3 | purchased | M2 | 0.25 | 0.25 | 1 | ",
        "3 | purchased | M3 | 10 | 10 | 1000 | ",
        "1 | purchased | M1 | 0.5 | 0.5 | 5 | ",
        "1 | manufactured | N |  | 0 | 0 | Null quantity",
        "2 | purchased | M3 | 1 | 0 | 1000 | ",
    };
    EXPECT_EQ(ReportRows(report, {"Level", "Kind", "ID", "Quantity", "Extended quantity", "On hand",
                                  "Note"}),
              expected);
    // The level is also kept on the row itself, apart from the Level column, and the two must
    // agree.
    EXPECT_EQ(report.rows[1].level, 1);
    EXPECT_EQ(reports::CellText(report.rows[1].cells[3]), "Frame");
}

// A plan's operations stand one level below their part and after all its components, so the chain
// of T closes the report. Time texts appear as they are stored, including ones that are not a
// time.
TEST_F(Structure, ExplosionWithOperationsPutsEachPlansChainAfterItsComponents)
{
    reports::ReportOptions options = Units(20);
    options.operations = true;
    const reports::Report report = reports::Explode(MainModule::gConnection, "T", options);
    // With operations listed, M2 appears as manufactured, because it has an operation of its own;
    // the plain explosion above shows it as purchased.
    const Rows rows = ReportRows(report, {"Level", "Kind", "ID", "Extended quantity", "Setup time",
                                          "Cycle time", "Resources", "Note"});
    // 19 parts; M2's operation at 4 places, S's three at 3, A's one at 2, T's three.
    ASSERT_EQ(rows.size(), 19u + 4 + 9 + 2 + 3);
    // The first S under A, with M2's own operation below M2, then S's chain.
    const Rows firstS = {
        "2 | manufactured | S | 40 |  |  |  | ",
        "3 | manufactured | M2 | 10 |  |  |  | ",
        "4 | operation | 10 |  |  | 3 | R4 | ",
        "3 | purchased | M3 | 400 |  |  |  | ",
        "3 | operation | 10 |  | 45 sec | 90 SEC | R3 | ",
        "3 | operation | 20 |  | 1 hrs | 0,25 hr | R3, R3 | ",
        "3 | operation | 30 |  | ca. 5 | 0.1 h | R1 | ",
        "2 | operation | 10 |  | 5 MIN | 2 Std | R2 | ",
    };
    // Rows 0 to 2 are T, A and M1, so the first S is row 3. The eight rows end with the operation
    // of A, which follows once everything below S is listed.
    EXPECT_EQ(Rows(rows.begin() + 3, rows.begin() + 11), firstS);
    const Rows topChain = {
        "1 | operation | 10 |  | 10 | 1,5 min | R1, R2 | ",
        "1 | operation | 20 |  | 0.5 h | 30 s |  | ",
        "1 | operation | 30 |  |  | abc | R1 | no setup table",
    };
    // The size assertion above also protects these offsets from running outside the rows.
    EXPECT_EQ(Rows(rows.end() - 3, rows.end()), topChain);
}

// S is 3 x 1 through the two A lines plus 3 x 2 through B, so 9. M2 is then 9 x 0.25 + 3 x 1.5 =
// 6.75, and M1 is 3 x 4 + 0.5 = 12.5. M3 carries the note because one of its places lies below the
// Null line of N.
TEST_F(Structure, SummaryTotalsEveryPlaceOfEachDistinctPart)
{
    const Rows one = {
        "material | M1 | 12.5 | 5 | 7.5 | ",
        "material | M2 | 6.75 | 1 | 5.75 | ",
        "material | M3 | 90 | 1000 | 0 | includes Null or non-number quantities, counted as 0",
        "manufactured | T | 1 |  |  | ",
        "manufactured | A | 3 |  |  | ",
        "manufactured | S | 9 |  |  | ",
        "manufactured | B | 3 |  |  | ",
        "manufactured | N | 0 |  |  | includes Null or non-number quantities, counted as 0",
    };
    const std::vector<std::string> columns = {"Kind",    "ID",       "Total quantity",
                                              "On hand", "Shortage", "Note"};
    EXPECT_EQ(ReportRows(reports::Summarize(MainModule::gConnection, "T", Units(1)), columns), one);
    // Shortages are worked out from the new totals and not multiplied: M3 needs 1800 with 1000 on
    // hand, so 800 are short, where one unit had no shortage.
    const Rows twenty = {
        "material | M1 | 250 | 5 | 245 | ",
        "material | M2 | 135 | 1 | 134 | ",
        "material | M3 | 1800 | 1000 | 800 | includes Null or non-number quantities, counted as 0",
        "manufactured | T | 20 |  |  | ",
        "manufactured | A | 60 |  |  | ",
        "manufactured | S | 180 |  |  | ",
        "manufactured | B | 60 |  |  | ",
        "manufactured | N | 0 |  |  | includes Null or non-number quantities, counted as 0",
    };
    EXPECT_EQ(ReportRows(reports::Summarize(MainModule::gConnection, "T", Units(20)), columns),
              twenty);
}

// The units apply to the part asked for, so 2 S need 2 x 0.25 = 0.5 M2 and 2 x 10 = 20 M3. The
// places of S inside T play no part.
TEST_F(Structure, SummaryOfASubAssemblyStartsThere)
{
    const Rows expected = {"material | M2 | 0.5 | 1 | 0 | ", "material | M3 | 20 | 1000 | 0 | ",
                           "manufactured | S | 2 |  |  | "};
    EXPECT_EQ(ReportRows(reports::Summarize(MainModule::gConnection, "S", Units(2)),
                         {"Kind", "ID", "Total quantity", "On hand", "Shortage", "Note"}),
              expected);
}

// Each way up is listed separately, multiplying the quantities as it climbs. A top part also shows
// the sum over all its rows.
TEST_F(Structure, WhereUsedClimbsToTheTopPartsWithExtendedQuantities)
{
    const std::vector<std::string> columns = {"Level", "ID",       "Quantity", "Extended quantity",
                                              "Top",   "Top total"};
    // T is reached four times from M2: 4.5 directly through B, 0.5 and 0.25 through the two lines
    // of A, and 1.5 through S in B. Together they give the 6.75 repeated on each T row.
    const Rows m2 = {
        "0 | M2 |  | 1 |  | ",           "1 | B | 1.5 | 1.5 |  | ", "2 | T | 3 | 4.5 | yes | 6.75",
        "1 | S | 0.25 | 0.25 |  | ",     "2 | A | 1 | 0.25 |  | ",  "3 | T | 2 | 0.5 | yes | 6.75",
        "3 | T | 1 | 0.25 | yes | 6.75", "2 | B | 2 | 0.5 |  | ",   "3 | T | 3 | 1.5 | yes | 6.75",
    };
    EXPECT_EQ(ReportRows(reports::WhereUsed(MainModule::gConnection, "M2", Units(1)), columns), m2);
    // The line whose key is stored as " M1 " counts; N = 20 multiplies every figure.
    const Rows m1 = {
        "0 | M1 |  | 20 |  | ",        "1 | T | 0.5 | 10 | yes | 250", "1 | A | 4 | 80 |  | ",
        "2 | T | 2 | 160 | yes | 250", "2 | T | 1 | 80 | yes | 250",
    };
    // The top total adds the three ways to T: 10 + 160 + 80 = 250, the same as the M1 total in the
    // summary for 20 units.
    EXPECT_EQ(ReportRows(reports::WhereUsed(MainModule::gConnection, "M1", Units(20)), columns),
              m1);
    // A Null quantity on the way up is shown empty, noted and counted as 0.
    const Rows m3 = ReportRows(reports::WhereUsed(MainModule::gConnection, "M3", Units(1)),
                               {"Level", "ID", "Quantity", "Extended quantity", "Note"});
    // This is the way through N, which comes after the one through S. The line of N in T has no
    // quantity, so the climb ends with 0.
    EXPECT_EQ(m3.back(), "2 | T |  | 0 | Null quantity");
}

// The part's own row is still listed, and a note explains why nothing follows it.
TEST_F(Structure, WhereUsedOfATopPartIsItselfAlone)
{
    const reports::Report report = reports::WhereUsed(MainModule::gConnection, "T", Units(1));
    EXPECT_EQ(report.rows.size(), 1u);
    ASSERT_EQ(report.notes.size(), 1u);
    EXPECT_EQ(report.notes[0], "No bill-of-materials line uses T.");
}

// Setup counts once per place and run time once per unit. R3 has two operations of S at three
// places: setup 3 x (0.75 + 60) = 182.25 and run 9 x (1.5 + 15) = 148.5. An operation naming two
// resources counts in full for both, but "R3, R3" counts once. R1 has 2 unparsed texts, "abc" and
// "ca. 5", though the latter lies at three places.
TEST_F(Structure, RoutingTotalsPerResource)
{
    const std::vector<std::string> columns = {"Resource", "Operations", "Setup time (min)",
                                              "Run time (min)", "Not parsed"};
    const reports::Report one = reports::Routing(MainModule::gConnection, "T", Units(1));
    const Rows expected = {
        "R1 | 5 | 10 | 55.5 | 2",      "R2 | 3 | 20 | 361.5 | 0", "(none) | 1 | 30 | 0.5 | 0",
        "R3 | 6 | 182.25 | 148.5 | 0", "R4 | 4 | 0 | 20.25 | 0",
    };
    EXPECT_EQ(ReportRows(one, columns), expected);
    const std::vector<std::string> notes = {
        "Times are in minutes; a number without a unit is taken as minutes (2 such time texts).",
        "The operation 30 of plan T has no setup table for its job step type; its setup time is "
        "not counted.",
        "Operation 30 of plan T: cycle time \"abc\" is not a time; left out of the sums.",
        "Operation 30 of plan S: setup time \"ca. 5\" is not a time; left out of the sums.",
    };
    // Compares the whole list, so an extra note, a repeated one or a different order fails.
    EXPECT_EQ(one.notes, notes);

    // N = 20 multiplies run times only: setup is once per place.
    const Rows twenty = {
        "R1 | 5 | 10 | 1110 | 2",     "R2 | 3 | 20 | 7230 | 0", "(none) | 1 | 30 | 10 | 0",
        "R3 | 6 | 182.25 | 2970 | 0", "R4 | 4 | 0 | 405 | 0",
    };
    // For R1 the run time is 20 x 1.5 + 180 x 6 = 1110, while its setup of 10 is unchanged.
    EXPECT_EQ(ReportRows(reports::Routing(MainModule::gConnection, "T", Units(20)), columns),
              twenty);
}

// The chosen unit is used both to read numbers without a unit and to show the results. Texts with
// a unit of their own, such as "1,5 min", are converted from that unit.
TEST_F(Structure, RoutingTakesBareNumbersInTheChosenUnit)
{
    reports::ReportOptions options = Units(1);
    options.bareUnit = reports::TimeUnit::Hours;
    const reports::Report report = reports::Routing(MainModule::gConnection, "T", options);
    // R1: setup "10" is 10 h now; run 1.5 min + 9 x 0.1 h = 0.025 + 0.9 h.
    // R4: cycle "3" is 3 h at 6.75 units.
    const Rows expected = {"R1 | 10 | 0.925", "R4 | 0 | 20.25"};
    // The unit is part of the column titles, so they have to be asked for with (h) here.
    const Rows rows = ReportRows(report, {"Resource", "Setup time (h)", "Run time (h)"});
    EXPECT_EQ((Rows{rows[0], rows[4]}), expected);
    EXPECT_EQ(report.notes[0],
              "Times are in hours; a number without a unit is taken as hours (2 such time texts).");
}

// The report-level note must appear once however many rows are affected: the summary of T marks
// both M3 and N but has one such note.
TEST_F(Structure, EveryReportNotesOnceWhenItCountedAQuantityAsZero)
{
    struct Case
    {
        reports::ReportKind kind;
        const char *part;
        bool noted;  // N's Null quantity lies in the report
    } cases[] = {
        {reports::ReportKind::Explode, "T", true},    {reports::ReportKind::Summary, "T", true},
        {reports::ReportKind::WhereUsed, "M3", true}, {reports::ReportKind::Explode, "S", false},
        {reports::ReportKind::Summary, "S", false},   {reports::ReportKind::WhereUsed, "M2", false},
        {reports::ReportKind::Routing, "T", false},  // no operation lies below N
    };
    // RunReport picks the report by kind, so this loop also checks that each kind leads to a
    // report that notes its own zeros.
    for (const Case &c : cases) {
        const reports::Report report =
            reports::RunReport(c.kind, MainModule::gConnection, c.part, Units(1));
        const auto count = std::count(report.notes.begin(), report.notes.end(),
                                      reports::LineQuantity::CountedAsZeroNote());
        EXPECT_EQ(count, c.noted ? 1 : 0) << reports::ReportName(c.kind) << " " << c.part;
    }
    // The loop compares with the function's own result, so the wording is fixed here separately.
    EXPECT_EQ(reports::LineQuantity::CountedAsZeroNote(),
              "Quantities that are Null or not a number were counted as 0; the Note column says "
              "where.");
}

// PartKnown accepts materials such as M3, but PartList leaves them out: M1, M2 and M3 are missing
// from the list, even though M2 has an operation.
TEST_F(Structure, KnowsPartsByLinesPartsOrMaterials)
{
    EXPECT_TRUE(reports::PartKnown(MainModule::gConnection, "T"));
    EXPECT_TRUE(reports::PartKnown(MainModule::gConnection, "M3"));
    EXPECT_FALSE(reports::PartKnown(MainModule::gConnection, "NOPE"));
    const reports::Report parts = reports::PartList(MainModule::gConnection);
    EXPECT_EQ(ReportRows(parts, {"Part ID"}), (Rows{"T", "A", "B", "S", "N"}));
}

// The answer must be the same whether it comes from queries or from tables read as a whole. IDs
// are matched exactly as given: " M1 " is unknown although one line stores the key that way, and
// "t" is not T.
TEST_F(Structure, KnowsPartsFromTablesReadWithoutTheWorkingCopyAsByQueries)
{
    // A plan with lines, a part without, a material, a component's spaced key, a case twin.
    const std::pair<const char *, bool> cases[] = {{"T", true},     {"S", true},  {"M3", true},
                                                   {" M1 ", false}, {"M1", true}, {"t", false},
                                                   {"NOPE", false}, {"", false}};
    for (const auto &[id, known] : cases) {
        // A new connection for each ID keeps one lookup from leaving anything behind for the next.
        auto streamed = ado::Connection::Create();
        // Set before Open, so the connection knows how to read these tables when it opens the
        // suite's own database file.
        streamed->ReadWholeWithoutMirror(schema::Tables());
        streamed->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
                       MainModule::gConnection->DataSource() + ";");
        EXPECT_EQ(reports::PartKnown(streamed, id), known) << id;
        EXPECT_EQ(reports::PartKnown(MainModule::gConnection, id), known) << id;
        // The lookup must not have made a working copy of these tables as a side effect, or the
        // test would no longer cover the direct way of reading.
        for (const char *table : {"BOM000", "PART000", "MATL001"})
            EXPECT_FALSE(streamed->Mirrored(table)) << id << ", " << table;
    }
}

}  // namespace
