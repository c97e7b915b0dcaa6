// The planning reports on small structures whose figures are derived by hand
// (ReportFixtures.h): the summary of a mix of products (shared materials and sub-assemblies, a
// product that is also below another, a material without stock, Null quantities, a column per
// product), the buildable units (the limit through a shared sub-assembly, no stock, Null
// quantities, loops), levels 0, 1 and beyond the depth, the demand file's records, and the
// sheet names of the explosion's workbook.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelSuite.h"
#include "ReportFixtures.h"
#include "ReportRows.h"
#include "reports/AssemblySheets.h"
#include "reports/Buildable.h"
#include "reports/DemandList.h"
#include "reports/Explosion.h"
#include "reports/LevelCut.h"
#include "reports/Summary.h"
#include "reports/WhereUsed.h"
#include "start/MainModule.h"

namespace {

// Runs the planning reports against small databases and compares chosen columns, joined into text
// lines, with figures worked out by hand. Each fixture class gives its base a database name and
// the SQL of one structure, and the tests reach that database through MainModule::gConnection. A
// helper builds the options, a report function returns rows and notes, and ReportRows picks the
// columns by title, so a test states just the columns it is about. The sheet-name and demand-file
// tests need no database and call their functions directly.
class Planning : public ModelSuite<Planning>
{
public:
    static constexpr const char *kName = "report_planning";
    static std::string Sql() { return PlanningSql(); }
};

// This structure has a suite of its own because its loop X -> Y -> X and its text quantities would
// change the hand-derived figures of the tests above if they shared a database.
class PlanningLoops : public ModelSuite<PlanningLoops>
{
public:
    static constexpr const char *kName = "report_planning_loops";
    static std::string Sql() { return LoopSql(); }
};

using Rows = std::vector<std::string>;
using Demand = std::vector<reports::ReportOptions::Demand>;

// Leaves levels and units at their defaults, so the whole depth is counted and the amounts come
// from the demand list alone. The list is taken by value and moved into the options.
reports::ReportOptions Mix(Demand demand, bool byProduct = false)
{
    reports::ReportOptions options;
    options.demand = std::move(demand);
    options.byProduct = byProduct;
    return options;
}

// Level 0 is the part itself. A negative count, as in the workbook test's Levels(-1, 2), lists the
// full depth, while units scales the extended quantities.
reports::ReportOptions Levels(int levels, double units = 1)
{
    reports::ReportOptions options;
    options.levels = levels;
    options.units = units;
    return options;
}

// Looks for the text inside each note, so a test can check one phrase without fixing the whole
// sentence or its place in the list. A report without notes gives false.
bool HasNote(const reports::Report &report, const std::string &text)
{
    for (const std::string &note : report.notes) {
        if (note.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

const std::string kCut = "cut: level ";

// The part argument is empty here, and the products come from options.demand. Each product is
// exploded with its own units and the totals are added per part, so a sub-assembly reached from
// two products gets one row.
TEST_F(Planning, TheSummaryOfAMixAddsEachProductsExplosionPartByPart)
{
    // The columns field limits the comparison to the titles that matter for the case; rows must
    // match in content and in order.
    struct Case
    {
        const char *name;
        Demand demand;
        bool byProduct;
        std::vector<std::string> columns;
        Rows rows;
    };
    // P x 2: M1 12, M3 12, M2 8, S 6, Q 2; Q x 3: M1 3, M3 6, M2 12, S 3, Q 3; Z: M4 1, M1 0.
    const std::vector<std::string> plain = {"Kind",    "ID",       "Total quantity",
                                            "On hand", "Shortage", "Note"};
    // Totals trace back to single lines: P x 2 needs 2 Q and Q x 3 adds 3, giving Q 5. S is 2 x 2
    // + 2 below P and 3 below Q, giving 9. M3 is 2 per S, so 18, and with 9 on hand the shortage
    // is 9; M1 needs 15 of 20, and its shortage stays at 0 instead of going negative. Materials
    // come before manufactured parts, each group in the order first met.
    const Case cases[] = {
        {"a mix sharing materials and a sub-assembly, Q also below P",
         {{"P", 2}, {"Q", 3}},
         false,
         plain,
         {"material | M1 | 15 | 20 | 0 | ", "material | M3 | 18 | 9 | 9 | ",
          "material | M2 | 20 | 10 | 10 | ", "manufactured | P | 2 |  |  | ",
          "manufactured | S | 9 |  |  | ", "manufactured | Q | 5 |  |  | "}},
        {"a share per product",
         {{"P", 2}, {"Q", 3}},
         true,
         {"ID", "Total quantity", "Share of P", "Share of Q", "Note"},
         {"M1 | 15 | 12 | 3 | ", "M3 | 18 | 12 | 6 | ", "M2 | 20 | 8 | 12 | ", "P | 2 | 2 | 0 | ",
          "S | 9 | 6 | 3 | ", "Q | 5 | 2 | 3 | "}},
        {"a material without stock and a Null quantity",
         {{"Q", 1}, {"Z", 4}},
         false,
         plain,
         {"material | M1 | 1 | 20 | 0 | includes Null or non-number quantities, counted as 0",
          "material | M3 | 2 | 9 | 0 | ", "material | M2 | 4 | 10 | 0 | ",
          "material | M4 | 4 | 0 | 4 | ", "manufactured | Q | 1 |  |  | ",
          "manufactured | S | 1 |  |  | ", "manufactured | Z | 4 |  |  | "}},
        {"one product is its own summary",
         {{"Q", 2}},
         false,
         plain,
         {"material | M1 | 2 | 20 | 0 | ", "material | M3 | 4 | 9 | 0 | ",
          "material | M2 | 8 | 10 | 0 | ", "manufactured | Q | 2 |  |  | ",
          "manufactured | S | 2 |  |  | "}},
    };
    for (const Case &c : cases) {
        // The part is passed as an empty string even for a single product, so the last case also
        // shows that a demand list of one entry is enough.
        const reports::Report report =
            reports::Summarize(MainModule::gConnection, "", Mix(c.demand, c.byProduct));
        EXPECT_EQ(ReportRows(report, c.columns), c.rows) << c.name;
        // The share columns are inserted before Note, so Note has to stay last whatever number of
        // products the mix has.
        EXPECT_EQ(report.columns.back().name, "Note") << c.name;
    }

    // With several products the title carries the units of each and part stays empty. With one
    // product the report takes that product as its part, the title drops the number, and the 2 is
    // found in units instead.
    const reports::Report mix =
        reports::Summarize(MainModule::gConnection, "", Mix({{"P", 2}, {"Q", 3}}));
    EXPECT_EQ(mix.title, "Summarized materials of P (2), Q (3)");
    EXPECT_EQ(mix.part, "") << "a mix has no one part";
    const reports::Report one = reports::Summarize(MainModule::gConnection, "", Mix({{"Q", 2}}));
    EXPECT_EQ(one.title, "Summarized materials of Q");
    EXPECT_EQ(one.part, "Q");
    EXPECT_EQ(one.units, 2);
}

// For each material the units allowed are the stock divided by the need per unit, rounded down: M3
// below P gives 9 / 6 = 1.5, so 1. Rows run from the tightest material to the loosest, and the
// first one is marked as the limit.
TEST_F(Planning, BuildableUnitsAreLimitedByTheScarcestMaterialThroughSharedSubAssemblies)
{
    struct Case
    {
        const char *part;
        double units;
        Rows rows;
        std::string note;
    };
    const std::vector<std::string> columns = {"ID", "Need per unit", "On hand", "Units it allows",
                                              "Note"};
    // P is asked for 2 units, yet its need per unit stays 6 for M3: the units option does not
    // change this column. Z shows that a material with no counted need has an empty allowance, not
    // 0, and is listed last. A material asked for directly needs 1 of itself, so M3 allows its
    // whole stock of 9.
    const Case cases[] = {
        // M3: 2 per S, S 2 + 1 per P: 6, 9 on hand: 1 unit.
        {"P",
         2,
         {"M3 | 6 | 9 | 1 | limits", "M2 | 4 | 10 | 2 | ", "M1 | 6 | 20 | 3 | "},
         "The stock allows 1 units of P; limited by M3."},
        {"Q",
         1,
         {"M2 | 4 | 10 | 2 | limits", "M3 | 2 | 9 | 4 | ", "M1 | 1 | 20 | 20 | "},
         "The stock allows 2 units of Q; limited by M2."},
        // M4 has no stock; M1's Null quantity is never a limit.
        {"Z",
         1,
         {"M4 | 1 | 0 | 0 | limits",
          "M1 | 0 | 20 |  | no counted need: sets no limit; below a Null or non-number quantity "
          "at some place, counted as 0 there"},
         "The stock allows 0 units of Z; limited by M4."},
        {"M3", 1, {"M3 | 1 | 9 | 9 | limits"}, "The stock allows 9 units of M3; limited by M3."},
    };
    for (const Case &c : cases) {
        reports::ReportOptions options;
        options.units = c.units;
        const reports::Report report = reports::Buildable(MainModule::gConnection, c.part, options);
        EXPECT_EQ(ReportRows(report, columns), c.rows) << c.part;
        // This has to stop the test, because front() on an empty list of notes is undefined; the
        // row check before it may fail and still let the other cases run.
        ASSERT_FALSE(report.notes.empty()) << c.part;
        EXPECT_EQ(report.notes.front(), c.note) << c.part;
    }
    // The units show up in the column title and in the shortage: M3 needs 2 x 6 = 12 with 9 on
    // hand, so 3 are short, while M2 (8 of 10) and M1 (12 of 20) are covered and give 0.
    reports::ReportOptions two;
    two.units = 2;
    const reports::Report p = reports::Buildable(MainModule::gConnection, "P", two);
    EXPECT_EQ(ReportRows(p, {"ID", "Shortage for 2 units"}), (Rows{"M3 | 3", "M2 | 0", "M1 | 0"}));
    const reports::Report z = reports::Buildable(MainModule::gConnection, "Z", {});
    // The note gives the line as parent -> component, so the reader can find which quantity was
    // left out of the limit.
    EXPECT_TRUE(HasNote(z, "never as a limit: Z -> M1: Null quantity.")) << z.notes.back();
}

// A row is marked as cut when it stands at the last level and has more below it. M1 at level 1 is
// a material with nothing below, so it carries no mark even in a report that is cut.
TEST_F(Planning, LevelsCutEveryReportAtTheLastLevelAndMarkTheCut)
{
    // Each case holds a finished report, so all the reports are run while the array is being
    // filled, before the first comparison. The cut flag says whether the report as a whole must
    // carry its note about the last level.
    struct Case
    {
        const char *name;
        reports::Report report;
        std::vector<std::string> columns;
        Rows rows;
        bool cut;
    };
    // Expected marks are built with the same function the reports use, so these cases check where
    // a mark appears and for which level, not its wording.
    const auto cut = [](int level) { return reports::LevelCut::Note(level); };
    const std::vector<std::string> explosion = {"Level", "ID", "Extended quantity", "Note"};
    const std::vector<std::string> summary = {"Kind", "ID", "Total quantity", "Shortage", "Note"};
    // In the level 2 summary, M1 is 3 directly plus 2 through the S at level 1, so 5. The S below
    // Q sits at level 2 and is not opened, so its 1 M1 and 2 M3 are missing: M3 is 4 rather than
    // 6. S itself still totals 2 + 1 = 3. Where-used applies the same limit going upwards, from
    // the material towards the products.
    const Case cases[] = {
        {"explode, level 0",
         reports::Explode(MainModule::gConnection, "P", Levels(0)),
         explosion,
         {"0 | P | 1 | " + cut(0)},
         true},
        {"explode, level 1",
         reports::Explode(MainModule::gConnection, "P", Levels(1, 2)),
         explosion,
         {"0 | P | 2 | ", "1 | S | 4 | " + cut(1), "1 | M1 | 6 | ", "1 | Q | 2 | " + cut(1)},
         true},
        {"explode, beyond the depth",
         reports::Explode(MainModule::gConnection, "P", Levels(9)),
         explosion,
         {"0 | P | 1 | ", "1 | S | 2 | ", "2 | M1 | 2 | ", "2 | M3 | 4 | ", "1 | M1 | 3 | ",
          "1 | Q | 1 | ", "2 | S | 1 | ", "3 | M1 | 1 | ", "3 | M3 | 2 | ", "2 | M2 | 4 | "},
         false},
        {"explode of a material, level 0",
         reports::Explode(MainModule::gConnection, "M1", Levels(0)),
         explosion,
         {"0 | M1 | 1 | "},
         false},
        {"summary, level 0",
         reports::Summarize(MainModule::gConnection, "P", Levels(0)),
         summary,
         {"manufactured | P | 1 |  | " + cut(0)},
         true},
        {"summary, level 1",
         reports::Summarize(MainModule::gConnection, "P", Levels(1)),
         summary,
         {"material | M1 | 3 | 0 | ", "manufactured | P | 1 |  | ",
          "manufactured | S | 2 |  | " + cut(1), "manufactured | Q | 1 |  | " + cut(1)},
         true},
        // S is counted whole at level 2 below Q, and followed at level 1 below P.
        {"summary, level 2",
         reports::Summarize(MainModule::gConnection, "P", Levels(2)),
         summary,
         {"material | M1 | 5 | 0 | ", "material | M3 | 4 | 0 | ", "material | M2 | 4 | 0 | ",
          "manufactured | P | 1 |  | ", "manufactured | S | 3 |  | " + cut(2),
          "manufactured | Q | 1 |  | "},
         true},
        {"summary of a mix, level 1",
         reports::Summarize(MainModule::gConnection, "",
                            [] {
                                // Levels() has no parameter for a demand, so the options are
                                // completed in place. P gives the 3 M1; the Null line of Z adds 0
                                // to them but still puts its note on the M1 row.
                                reports::ReportOptions options = Levels(1);
                                options.demand = {{"P", 1}, {"Z", 1}};
                                return options;
                            }()),
         summary,
         {"material | M1 | 3 | 0 | includes Null or non-number quantities, counted as 0",
          "material | M4 | 1 | 1 | ", "manufactured | P | 1 |  | ",
          "manufactured | S | 2 |  | " + cut(1), "manufactured | Q | 1 |  | " + cut(1),
          "manufactured | Z | 1 |  | "},
         true},
        {"summary, beyond the depth",
         reports::Summarize(MainModule::gConnection, "P", Levels(3)),
         summary,
         {"material | M1 | 6 | 0 | ", "material | M3 | 6 | 0 | ", "material | M2 | 4 | 0 | ",
          "manufactured | P | 1 |  | ", "manufactured | S | 3 |  | ", "manufactured | Q | 1 |  | "},
         false},
        {"where-used, level 0",
         reports::WhereUsed(MainModule::gConnection, "M3", Levels(0)),
         {"Level", "ID", "Top", "Note"},
         {"0 | M3 |  | " + cut(0)},
         true},
        {"where-used, level 1",
         reports::WhereUsed(MainModule::gConnection, "M3", Levels(1)),
         {"Level", "ID", "Top", "Note"},
         {"0 | M3 |  | ", "1 | S |  | " + cut(1)},
         true},
        {"where-used, beyond the depth",
         reports::WhereUsed(MainModule::gConnection, "M2", Levels(5)),
         {"Level", "ID", "Top", "Top total", "Note"},
         {"0 | M2 |  |  | ", "1 | Q |  |  | ", "2 | P | yes | 4 | "},
         false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ReportRows(c.report, c.columns), c.rows) << c.name;
        // Checked in both directions: a cut report must have the note, and a report that reached
        // the full depth must not.
        EXPECT_EQ(HasNote(c.report, "Listed to level"), c.cut) << c.name;
    }
    // Beyond the depth is the whole report.
    EXPECT_EQ(ReportRows(reports::Explode(MainModule::gConnection, "P", Levels(3)), explosion),
              ReportRows(reports::Explode(MainModule::gConnection, "P", {}), explosion));
    // P's longest way down is P -> Q -> S -> M1, which ends at level 3, so that limit must give
    // the same rows as no limit at all.
    EXPECT_EQ(ReportRows(reports::Summarize(MainModule::gConnection, "P", Levels(3)), summary),
              ReportRows(reports::Summarize(MainModule::gConnection, "P", {}), summary));
}

// Sheets are made from a finished explosion, one for each distinct part that has lines listed, in
// the order met. S stands at two places below P but gets one sheet.
TEST_F(Planning, TheWorkbookHasASheetPerSubAssemblyWithItsOwnLines)
{
    const reports::Report explosion = reports::Explode(MainModule::gConnection, "P", Levels(-1, 2));
    const std::vector<reports::XlsxSheet> sheets = reports::AssemblySheets::Of(explosion);
    // Stops the test on a wrong count, because the checks below index the sheets directly.
    ASSERT_EQ(sheets.size(), 3u);
    const std::vector<std::string> columns = {"Kind", "ID", "Quantity", "On hand"};
    EXPECT_EQ(sheets[0].name, "P");
    // Quantities are those of the part's own lines. The explosion was made for 2 units, yet S
    // shows 2 here and not the extended 4.
    EXPECT_EQ(
        ReportRows(sheets[0].report, columns),
        (Rows{"manufactured | S | 2 | 0", "purchased | M1 | 3 | 20", "manufactured | Q | 1 | 0"}));
    EXPECT_EQ(sheets[1].name, "S");
    EXPECT_EQ(ReportRows(sheets[1].report, columns),
              (Rows{"purchased | M1 | 1 | 20", "purchased | M3 | 2 | 9"}));
    EXPECT_EQ(sheets[2].name, "Q");
    EXPECT_EQ(ReportRows(sheets[2].report, columns),
              (Rows{"manufactured | S | 1 | 0", "purchased | M2 | 4 | 10"}));
    EXPECT_EQ(sheets[1].report.title, "Lines of S");
    EXPECT_EQ(sheets[1].report.ColumnIndex("Level"), -1) << "the level depends on the place";
    // One sheet stands for every place of S, and the extended quantity differs between them: for 2
    // units, M1 is 4 below the S at level 1 and 2 below the S under Q.
    EXPECT_EQ(sheets[1].report.ColumnIndex("Extended quantity"), -1);
    // Cut at level 1, S and Q have no lines listed and no sheet.
    EXPECT_EQ(reports::AssemblySheets::Of(reports::Explode(MainModule::gConnection, "P", Levels(1)))
                  .size(),
              1u);
}

// Excel limits a sheet name to 31 characters, forbids some characters and an apostrophe at either
// end, and compares names without regard to case. The second argument of SheetNames lists names
// that are already taken, so a part called "report" becomes "report (2)".
TEST(SheetNames, AreWhatExcelTakesAndUnique)
{
    const std::string long31(31, 'A');
    struct Case
    {
        std::vector<std::string> parts;
        std::vector<std::string> names;
    };
    // A number is added after shortening and must fit in the limit: both long names shorten to the
    // same 31 letters, so the second keeps 27 and gains the 4 characters of " (2)". In the first
    // case the third name gets (3), since "p-1 (2)" already blocks "P-1 (2)". É and é are a case
    // pair and clash, while × and ÷ are not letters and both keep their names. An empty part ID
    // becomes "Part".
    const Case cases[] = {
        {{"P-1", "p-1", "P-1"}, {"P-1", "p-1 (2)", "P-1 (3)"}},
        {{"a/b:c", "[x]*?\\"}, {"a_b_c", "_x____"}},
        {{long31 + "B", long31 + "C"}, {long31, std::string(27, 'A') + " (2)"}},
        {{"'quoted'", ""}, {"_quoted_", "Part"}},
        {{"report", "NOTES", "History"}, {"report (2)", "NOTES (2)", "History (2)"}},
        {{"\xC3\x89TAU", "\xC3\xA9tau", "\xC3\x97", "\xC3\xB7"},
         {"\xC3\x89TAU", "\xC3\xA9tau (2)", "\xC3\x97", "\xC3\xB7"}},
        // 31 characters, not bytes: "é" is two bytes.
        {{std::string(30, 'e') + "\xC3\xA9\xC3\xA9"}, {std::string(30, 'e') + "\xC3\xA9"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(reports::AssemblySheets::SheetNames(c.parts, {"Report", "Notes", "History"}),
                  c.names)
            << c.parts.front();
    }
}

// The file name is passed in just for the messages; the text itself comes from the case, so no
// file is read.
TEST(DemandFile, ReadsPartsAndUnitsAndNamesEveryBadRecord)
{
    struct Good
    {
        const char *name;
        std::string text;
        Demand demand;
    };
    // The second text joins several rules: the header is skipped whatever its case, the empty line
    // gives no record, a comma inside quotes belongs to the part, and a doubled quote stands for
    // one. In the third, P keeps its first position and gets 2 + 3 = 5.
    const Good good[] = {
        {"plain", "P,2\nQ,3\n", {{"P", 2}, {"Q", 3}}},
        {"a header, CRLF, a BOM, quotes, an empty line",
         "\xEF\xBB\xBFpart,Units\r\n\"P,1\",2.5\r\n\r\n\"Q \"\"x\"\"\",1\r\n",
         {{"P,1", 2.5}, {"Q \"x\"", 1}}},
        {"repeats summed, no end of line", "P,2\nQ,1\nP,3", {{"P", 5}, {"Q", 1}}},
    };
    for (const Good &c : good) {
        const Demand demand = reports::DemandList::FromCsv(c.text, "mix.csv");
        // The sizes must agree before the loop below indexes both lists.
        ASSERT_EQ(demand.size(), c.demand.size()) << c.name;
        for (std::size_t i = 0; i < demand.size(); ++i) {
            EXPECT_EQ(demand[i].part, c.demand[i].part) << c.name;
            EXPECT_EQ(demand[i].units, c.demand[i].units) << c.name;
        }
    }
    struct Bad
    {
        std::string text;
        std::string message;
    };
    // Messages name the line of the bad record, and for an open quote the line where it starts. A
    // number can be refused for its size, as 2e99 is. Text taken from the file is made printable,
    // with the escape character written as \x1b, and a long field is shortened to 60 characters
    // plus dots. A header alone counts as no product.
    const Bad bad[] = {
        {"P,2\nQ\n", "mix.csv line 2: expected two fields, part and units, found 1."},
        {"P,2,3\n", "mix.csv line 1: expected two fields, part and units, found 3."},
        {"P,2\n,4\n", "mix.csv line 2: the part is empty."},
        {"P,-1\n", "mix.csv line 1: the units of \"P\" are \"-1\", not a positive number"},
        {"P,0\n", "mix.csv line 1: the units of \"P\" are \"0\", not a positive number"},
        {"P,2e99\n", "are \"2e99\", not a positive number"},
        {"P,1\n\"Q,2\n", "mix.csv line 2: a quoted field is not closed."},
        {"=cmd\x1b[31m,abc\n", "the units of \"=cmd\\x1b[31m\" are \"abc\""},
        {"P," + std::string(100, '9') + "x\n", std::string(60, '9') + "...\""},
        {"", "mix.csv holds no product"},
        {"part,units\n", "mix.csv holds no product"},
    };
    for (const Bad &c : bad) {
        try {
            reports::DemandList::FromCsv(c.text, "mix.csv");
            // Reached when the call returns without throwing, which would let a bad file pass
            // unnoticed.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const reports::DemandList::Error &e) {
            // Searches for part of the message, since several cases list just the piece that
            // matters to them.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << e.what() << " for " << c.text;
        }
    }
}

// M has a text quantity and K a Null one, so each has a counted need of 0 and an empty allowance.
// With no material left to set a limit, the first note says so instead of naming a number of
// units.
TEST_F(PlanningLoops, LoopsAndTextQuantitiesAreNotedNeverLimits)
{
    const reports::Report report = reports::Buildable(MainModule::gConnection, "L", {});
    EXPECT_EQ(ReportRows(report, {"ID", "Need per unit", "Units it allows"}),
              (Rows{"M | 0 | ", "K | 0 | "}));
    EXPECT_EQ(report.notes.front(),
              "No material of L has a counted need: the stock sets no limit.");
    EXPECT_TRUE(HasNote(report,
                        "never as a limit: Y -> M: quantity \"two\" is not a number; "
                        "Y -> K: Null quantity."));
    // The loop must end the walk and be reported, rather than being followed again and again.
    EXPECT_TRUE(HasNote(report, "The structure holds a loop"));

    // X is marked at level 1 because Y lies below it; being part of a loop does not change the
    // cut.
    EXPECT_EQ(ReportRows(reports::Explode(MainModule::gConnection, "L", Levels(1)),
                         {"Level", "ID", "Note"}),
              (Rows{"0 | L | ", "1 | X | " + reports::LevelCut::Note(1)}));
    // Level 3 meets the loop-closing place itself: it is the loop's note, not a cut.
    const reports::Report three = reports::Explode(MainModule::gConnection, "L", Levels(3));
    EXPECT_EQ(ReportRows(three, {"Level", "ID"}),
              (Rows{"0 | L", "1 | X", "2 | Y", "3 | X", "3 | M", "3 | K"}));
    // The text "3" is read as a number, so Y is 2 x 3 = 6. Y is not opened at level 2, so its line
    // back to X is not reached and X stays at 2.
    const reports::Report summary = reports::Summarize(MainModule::gConnection, "L", Levels(2));
    EXPECT_EQ(ReportRows(summary, {"Kind", "ID", "Total quantity", "Note"}),
              (Rows{"manufactured | L | 1 | ", "manufactured | X | 2 | ",
                    "manufactured | Y | 6 | " + reports::LevelCut::Note(2)}));
}

}  // namespace
