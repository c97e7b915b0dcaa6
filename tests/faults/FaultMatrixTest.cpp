// The data-fault matrix: product data with loops, holes and oddities, each a small Jet 3, Jet 4
// and Access 2007 file written from SQL, loaded through the window's own handlers. Each case states
// the tree the window shows, the details of chosen nodes and every message box; where the data is
// outside what the design settles (loops), the tree must still be finite and no message box
// appears.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <ostream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FaultFixture.h"
#include "Fixtures.h"
#include "WindowSession.h"
#include "WindowTexts.h"
#include "model/TPart.h"
#include "model/TProc.h"
#include "model/UserAction.h"

namespace {

/// `text` with its first `from` replaced by `to`; fails the test when `from` is not there.
std::string Replaced(std::string text, const std::string &from, const std::string &to)
{
    // Only the first match is changed, so `from` must be long enough to pick one column:
    // "MATERIALID TEXT(20), QUANTITY" and "MATERIALID TEXT(20), DESCR" reach two different tables.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // The check above does not stop the function, and std::string::replace at npos would throw
    // std::out_of_range.
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

/// What the details panel shows after a click on one node: the five text boxes, then the
/// resource list's entries when it is visible.
struct Details
{
    // Position in the tree counted from 1 with the root included: in direct_loop, node 3 is the
    // looping A after A and B.
    int node;
    // Compared as a whole, so a case that lists five strings also states that no resource entry is
    // shown; duplicate_rows expects a sixth, "res R1".
    std::vector<std::string> shown;
};

// One row of the matrix: the database to build, the load to perform and what the window must then
// show. An empty `details` only means that no node is clicked, whereas an empty `messages` states
// that no box may appear.
struct FaultCase
{
    // Used as the test's name and in the folder's name. GoogleTest wants it unique within the
    // suite and made of letters, digits and underscores only.
    const char *name;
    // Usually the shared tables T, at times edited by Replaced(), followed by the rows of the
    // case; table_names_in_other_case writes its own tables. A doubled quote is one quote in the
    // data, so 'P'' OR ''1''=''1' is the part loaded as P' OR '1'='1.
    std::string sql;
    const char *load;  // typed into the chooser
    int button;        // 0 with operations, 1 without
    // Two spaces of indent for each level, then a number, the identifier and the description. In
    // the cases below 1 goes with parts that have nodes under them, 2 with parts that have none (a
    // cut loop included) and 3 with job steps.
    const char *tree;  // TreeText, TreeFormat::ImageLoop
    std::vector<Details> details;
    // In the order of the recorded calls and in the spelling of Texts(), which adds the icon in
    // brackets.
    std::vector<std::string> messages;  // "<db>" stands for the database's path
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of FaultCase; without it a failing parameter would be printed as raw bytes.
void PrintTo(const FaultCase &c, std::ostream *os)
{
    *os << c.name;
}

// Makes recorded boxes comparable between runs. The folder's name changes with the process and the
// counter, so the database's path becomes "<db>", and the icon is appended: a critical "The
// database /tmp/x/qedo.mdb has no table named PART000." turns into "The database <db> has no table
// named PART000. [critical]".
std::vector<std::string> Texts(const RecordingMessageBoxes &log, const std::string &path)
{
    std::vector<std::string> texts;
    for (const RecordingMessageBoxes::Call &e : log.calls) {
        std::string text = e.text;
        // Searches from the front again after each replacement. This ends because "<db>" does not
        // bring the path back; an empty path would match at 0 for ever, but DatabasePath() has at
        // least its file name.
        for (std::size_t at = text.find(path); at != std::string::npos; at = text.find(path))
            text.replace(at, path.size(), "<db>");
        texts.push_back(text + (e.style == MainModule::MsgBoxStyle::Critical ? " [critical]"
                                                                             : " [exclamation]"));
    }
    return texts;
}

// Two tests run over each case: one compares the window with the stated texts in three file
// formats, the other compares cached lookups with uncached ones.
class FaultMatrix : public testing::TestWithParam<FaultCase>
{
};

TEST_P(FaultMatrix, FiniteTreeDefinedDetailsAndOnlyTheDesignedMessages)
{
    const FaultCase &c = GetParam();
    // The same data written as Jet 3, Jet 4 and Access 2007 files gives the same window.
    for (const jet::Format format : {jet::Format::Jet3, jet::Format::Jet4, jet::Format::Ace12}) {
        // Tells in a failure report which of the three formats was being read.
        SCOPED_TRACE(fixtures::FormatName(format));
        // Declared before the session, so it is destroyed after it and the folder outlives the
        // window that reads from it.
        FaultFixture fixture(c.name, c.sql, format);
        {
            // The inner block ends the session before the live counts are read; while the window
            // exists, the parts and job steps of its tree may rightly be alive.
            WindowSession session(fixture.Folder());
            // A fatal check, because Form() is null after a failed start and is dereferenced next.
            // The recorded messages are printed to show why the start failed.
            ASSERT_TRUE(session.Start())
                << testing::PrintToString(Texts(session.Messages(), fixture.DatabasePath()));
            frmMain &form = *session.Form();
            session.LoadByHandler(c.load, c.button);
            EXPECT_EQ(TreeText(form, TreeFormat::ImageLoop), c.tree);
            for (const Details &d : c.details) {
                session.ClickByHandler(d.node);
                EXPECT_EQ(DetailsShown(form), d.shown) << "node " << d.node;
            }
            // Read after the clicks, so a box raised by showing a node's details fails the case
            // just as one raised by the load does.
            EXPECT_EQ(Texts(session.Messages(), fixture.DatabasePath()), c.messages);
            // A second load of the same data gives the same tree: nothing was left half-done.
            session.LoadByHandler(c.load, c.button);
            EXPECT_EQ(TreeText(form, TreeFormat::ImageLoop), c.tree);
        }
        // The count is kept by the class, not by a session, so zero is right only while no other
        // window is alive. Objects left pointing at each other by a loop in the data would show
        // here as a count above zero.
        EXPECT_EQ(TPart::LiveCount(), 0);
        EXPECT_EQ(TProc::LiveCount(), 0);
    }
}

// The lookups of one user action answered from its cache show exactly what answering every
// lookup from the store shows: the tree, the details of every node, the messages.
TEST_P(FaultMatrix, TheCacheOfAUserActionChangesNothingShown)
{
    const FaultCase &c = GetParam();
    // All three runs read this one file, so the lookup settings are the only thing that differs
    // between them.
    FaultFixture fixture(std::string(c.name) + "_cache", c.sql);
    // Cached, cached with every command read in bulk at its first miss, and uncached.
    std::string shown[3];
    for (const int run : {0, 1, 2}) {
        // Run 2, without the cache, is the reference that both cached runs are compared with at
        // the end.
        UserAction::SetCacheEnabled(run != 2);
        UserAction::SetBulkReadMode(run == 1 ? UserAction::BulkReads::Always
                                             : UserAction::BulkReads::AsNeeded);
        // Created after the switches are set and destroyed at the end of each pass, so every run
        // starts with a new window.
        WindowSession session(fixture.Folder());
        ASSERT_TRUE(session.Start());
        session.LoadByHandler(c.load, c.button);
        shown[run] = EverythingShown(session);
    }
    // The switches belong to the class and outlive the session, so whatever is set last stays in
    // force for the tests that run later in this process.
    UserAction::SetCacheEnabled(true);
    UserAction::SetBulkReadMode(UserAction::BulkReads::AsNeeded);
    EXPECT_EQ(shown[0], shown[2]);
    EXPECT_EQ(shown[1], shown[2]) << "read in bulk";
}

// Filled during static initialisation by a call into another translation unit, so the functions
// behind Tables() must not depend on a global object there that may not be constructed yet.
const std::string T = FaultFixture::Tables();

// A BOM000 row ('A', 'B', 1) puts B under A with quantity 1. A part is cut where it repeats one of
// its own ancestors, not where it merely occurs twice: S stands under R twice and is expanded both
// times. Job steps are siblings linked by NEXTJSID, listed after the components, and a chain that
// comes back ends with the repeated step marked (loop). Text that is no number counts as 0
// ('two'), while ' 40 ' gives 40. Blanks around identifiers are dropped, so ' J1 ' leads to J1.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultMatrix,
    testing::Values(
        FaultCase{"direct_loop",
                  T + "INSERT INTO BOM000 VALUES ('A', 'B', 1), ('A', 'A', 2);",
                  "A",
                  1,
                  "1 A, A\n"
                  "  2 B, B\n"
                  "  2 A, A (loop)\n",
                  {{3, {"A", "A", "Purchased", "2", "0"}}},
                  {}},
        FaultCase{"indirect_loop",
                  T + "INSERT INTO BOM000 VALUES ('R', 'A', 1), ('A', 'B', 1), ('B', 'C', 1),"
                      " ('C', 'A', 1), ('C', 'M', 1);",
                  "R",
                  0,
                  "1 R, R\n"
                  "  1 A, A\n"
                  "    1 B, B\n"
                  "      1 C, C\n"
                  "        2 A, A (loop)\n"
                  "        2 M, M\n",
                  {},
                  {}},
        FaultCase{"loop_in_a_shared_subassembly_is_cut_in_each_place",
                  T + "INSERT INTO BOM000 VALUES ('R', 'S', 1), ('R', 'S', 1), ('S', 'R', 1);",
                  "R",
                  1,
                  "1 R, R\n"
                  "  1 S, S\n"
                  "    2 R, R (loop)\n"
                  "  1 S, S\n"
                  "    2 R, R (loop)\n",
                  {},
                  {}},
        FaultCase{"job_step_chain_that_comes_back",
                  T + "INSERT INTO PROCPLN000 VALUES ('P', 'J1');"
                      "INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR, NEXTJSID, TYPE) VALUES"
                      " ('P', 'J1', 'Saw', 'J2', 3), ('P', 'J2', 'Drill', 'J3', 3),"
                      " ('P', 'J3', 'Deburr', ' J1 ', 3);",
                  "P",
                  0,
                  "1 P, P\n"
                  "  3 J1, Saw\n"
                  "  3 J2, Drill\n"
                  "  3 J3, Deburr\n"
                  "  3 J1, Saw (loop)\n",
                  {},
                  {}},
        FaultCase{"job_step_that_names_itself",
                  T + "INSERT INTO PROCPLN000 VALUES ('P', 'J1');"
                      "INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR, NEXTJSID) VALUES"
                      " ('P', 'J1', 'Saw', 'J1');",
                  "P",
                  0,
                  "1 P, P\n"
                  "  3 J1, Saw\n"
                  "  3 J1, Saw (loop)\n",
                  {},
                  {}},
        FaultCase{"null_in_every_column",
                  T + "INSERT INTO PART000 VALUES (NULL, NULL, NULL), ('P', NULL, 'P');"
                      "INSERT INTO MATL001 VALUES (NULL, NULL, NULL), ('M', NULL, NULL);"
                      "INSERT INTO BOM000 VALUES (NULL, NULL, NULL), ('P', NULL, 1),"
                      " ('P', 'M', NULL);"
                      "INSERT INTO PROCPLN000 VALUES (NULL, NULL), ('P', 'J1');"
                      "INSERT INTO JOBSTEP000 (PROCPLANID, JSID) VALUES (NULL, NULL), ('P', 'J1');"
                      "INSERT INTO JS3VR000 VALUES (NULL, NULL, NULL);",
                  "P",
                  0,
                  "1 P, P\n"
                  "  2 M, M\n"
                  "  3 J1, \n",
                  {{1, {"P", "P", "Manufactured", "0", "0"}},
                   {2, {"M", "M", "Purchased", "0", "0"}},
                   {3, {"J1", "", "", "", ""}}},
                  {}},
        FaultCase{"numbers_stored_as_text",
                  Replaced(Replaced(Replaced(T, "QUANTITY DOUBLE", "QUANTITY TEXT(10)"),
                                    "QUONHAND DOUBLE", "QUONHAND TEXT(10)"),
                           "TYPE SMALLINT", "TYPE TEXT(10)") +
                      "INSERT INTO BOM000 VALUES ('P', 'M', '2.5'), ('P', 'N', 'two');"
                      "INSERT INTO MATL001 VALUES ('M', 'Bolt', ' 40 '), ('N', 'Nut', 'many');"
                      "INSERT INTO PROCPLN000 VALUES ('P', 'J1');"
                      "INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR, TYPE) VALUES"
                      " ('P', 'J1', 'Saw', '3');"
                      "INSERT INTO JS3VR000 VALUES ('P', 'J1', '5 min');",
                  "P",
                  0,
                  "1 P, P\n"
                  "  2 M, Bolt\n"
                  "  2 N, Nut\n"
                  "  3 J1, Saw\n",
                  {{2, {"M", "Bolt", "Purchased", "2.5", "40"}},
                   {3, {"N", "Nut", "Purchased", "0", "0"}},
                   {4, {"J1", "Saw", "5 min", "", ""}}},
                  {}},
        FaultCase{"text_stored_as_numbers",
                  Replaced(Replaced(Replaced(T, "MATERIALID TEXT(20), QUANTITY",
                                             "MATERIALID INTEGER, QUANTITY"),
                                    "MATERIALID TEXT(20), DESCR", "MATERIALID INTEGER, DESCR"),
                           "FIRSTJS TEXT(20)", "FIRSTJS DOUBLE") +
                      "INSERT INTO BOM000 VALUES ('P', 42, 3), ('P', -7, 1);"
                      "INSERT INTO MATL001 VALUES (42, 'Shaft', 8);"
                      "INSERT INTO PROCPLN000 VALUES ('P', 10.5);"
                      "INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR) VALUES"
                      " ('P', '10.5', 'Turn');",
                  "P",
                  0,
                  "1 P, P\n"
                  "  2 42, Shaft\n"
                  "  2 -7, -7\n"
                  "  3 10.5, Turn\n",
                  {{2, {"42", "Shaft", "Purchased", "3", "8"}}},
                  {}},
        // A key column of numbers: a text parameter is compared as a number there, so "042"
        // finds 42 (and the bulk reading of such a column would not).
        FaultCase{"key_column_of_numbers_found_by_other_texts",
                  Replaced(Replaced(T, "MATERIALID TEXT(20), DESCR", "MATERIALID INTEGER, DESCR"),
                           "JSID TEXT(20)", "JSID DOUBLE") +
                      "INSERT INTO BOM000 VALUES ('P', '042', 3), ('P', ' 42', 1), ('P', '4', 1);"
                      "INSERT INTO MATL001 VALUES (42, 'Shaft', 8), (4, 'Pin', 1);"
                      "INSERT INTO PROCPLN000 VALUES ('P', '1.50');"
                      "INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR) VALUES ('P', 1.5, 'Turn');",
                  "P",
                  0,
                  "1 P, P\n"
                  "  2 042, Shaft\n"
                  "  2 42, Shaft\n"
                  "  2 4, Pin\n"
                  "  3 1.50, Turn\n",
                  {{2, {"042", "Shaft", "Purchased", "3", "8"}}},
                  {}},
        // A row whose key is partly missing between rows of another key: what follows it is
        // a key of its own.
        FaultCase{"job_step_without_id_between_steps_of_two_plans",
                  T + "INSERT INTO BOM000 VALUES ('R', 'Q', 1);"
                      "INSERT INTO PROCPLN000 VALUES ('R', 'J1'), ('Q', 'J1');"
                      "INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR) VALUES"
                      " ('R', 'J1', 'Saw'), ('Q', NULL, 'Nothing'), ('Q', 'J1', 'Weld');",
                  "R",
                  0,
                  "1 R, R\n"
                  "  1 Q, Q\n"
                  "    3 J1, Weld\n"
                  "  3 J1, Saw\n",
                  {{3, {"J1", "Weld", "", "", ""}}},
                  {}},
        FaultCase{"missing_setup_table_and_type_out_of_range",
                  T + "INSERT INTO PROCPLN000 VALUES ('P', 'J1');"
                      "INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR, NEXTJSID, TYPE) VALUES"
                      " ('P', 'J1', 'Saw', 'J2', 7), ('P', 'J2', 'Weld', NULL, -3);",
                  "P",
                  0,
                  "1 P, P\n"
                  "  3 J1, Saw\n"
                  "  3 J2, Weld\n",
                  {{2, {"J1", "Saw", "", "", ""}}, {3, {"J2", "Weld", "", "", ""}}},
                  {}},
        FaultCase{"setup_table_of_a_negative_type",
                  T + "CREATE TABLE \"JS-3VR000\" (PROCPLANID TEXT(20), JSID TEXT(20),"
                      " STIMEXP TEXT(20));"
                      "INSERT INTO \"JS-3VR000\" VALUES ('P', 'J1', '3 h');"
                      "INSERT INTO PROCPLN000 VALUES ('P', 'J1');"
                      "INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR, TYPE) VALUES"
                      " ('P', 'J1', 'Weld', -3);",
                  "P",
                  0,
                  "1 P, P\n"
                  "  3 J1, Weld\n",
                  {{2, {"J1", "Weld", "3 h", "", ""}}},
                  {}},
        FaultCase{
            "no_process_plan_table",
            Replaced(T, "CREATE TABLE PROCPLN000 (PROCPLANID TEXT(20), FIRSTJS TEXT(20));", "") +
                "INSERT INTO BOM000 VALUES ('P', 'M', 1);"
                "INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR) VALUES ('P', 'J1', 'Saw');",
            "P",
            0,
            "1 P, P\n"
            "  2 M, M\n",
            {},
            {}},
        FaultCase{"no_job_step_table",
                  Replaced(Replaced(T, "CREATE TABLE JOBSTEP000", "CREATE TABLE UNUSED1"),
                           "CREATE TABLE JS3VR000", "CREATE TABLE UNUSED2") +
                      "INSERT INTO BOM000 VALUES ('P', 'M', 1);"
                      "INSERT INTO PROCPLN000 VALUES ('P', 'J1');",
                  "P",
                  0,
                  "1 P, P\n"
                  "  2 M, M\n"
                  "  3 J1, \n",
                  {{3, {"J1", "", "", "", ""}}},
                  {}},
        FaultCase{"columns_missing_from_tables",
                  Replaced(Replaced(Replaced(T, ", RESID6 TEXT(20)", ""),
                                    "PARTID TEXT(20), DESCR TEXT(50),", "PARTID TEXT(20),"),
                           ", QUANTITY DOUBLE", "") +
                      "INSERT INTO PART000 VALUES ('P', 'P');"
                      "INSERT INTO MATL001 VALUES ('P', 'Pump', 2), ('M', 'Bolt', 5);"
                      "INSERT INTO BOM000 VALUES ('P', 'M');"
                      "INSERT INTO PROCPLN000 VALUES ('P', 'J1');"
                      "INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR, TYPE, RESID1) VALUES"
                      " ('P', 'J1', 'Saw', 3, 'R1');",
                  "P",
                  0,
                  "1 P, Pump\n"
                  "  2 M, Bolt\n"
                  "  3 J1, Saw\n",
                  {{2, {"M", "Bolt", "Purchased", "0", "5"}}, {3, {"J1", "Saw", "", "", ""}}},
                  {}},
        FaultCase{"table_names_in_other_case",
                  "CREATE TABLE part000 (PARTID TEXT(20), DESCR TEXT(50), PROCPLANID TEXT(20));"
                  "CREATE TABLE Bom000 (procplanid TEXT(20), MaterialId TEXT(20),"
                  " quantity DOUBLE);"
                  "CREATE TABLE procpln000 (PROCPLANID TEXT(20), FIRSTJS TEXT(20));"
                  "CREATE TABLE JobStep000 (PROCPLANID TEXT(20), JSID TEXT(20), DESCR TEXT(50),"
                  " NEXTJSID TEXT(20), TYPE SMALLINT, STEPEXP TEXT(20), RESID1 TEXT(20),"
                  " RESID2 TEXT(20), RESID3 TEXT(20), RESID4 TEXT(20), RESID5 TEXT(20),"
                  " RESID6 TEXT(20));"
                  "CREATE TABLE js3vr000 (PROCPLANID TEXT(20), JSID TEXT(20), STIMEXP TEXT(20));"
                  "INSERT INTO part000 VALUES ('P', 'Pump', 'P');"
                  "INSERT INTO Bom000 VALUES ('P', 'M', 4);"
                  "INSERT INTO procpln000 VALUES ('P', 'J1');"
                  "INSERT INTO JobStep000 (PROCPLANID, JSID, DESCR, TYPE, STEPEXP, RESID2) VALUES"
                  " ('P', 'J1', 'Saw', 3, '2 min', 'R2');"
                  "INSERT INTO js3vr000 VALUES ('P', 'J1', '9 min');",
                  "P",
                  0,
                  "1 P, Pump\n"
                  "  2 M, M\n"
                  "  3 J1, Saw\n",
                  {{2, {"M", "M", "Purchased", "4", "0"}},
                   {3, {"J1", "Saw", "9 min", "2 min", "", "res R2"}}},
                  {}},
        FaultCase{
            "duplicate_rows",
            T + "INSERT INTO PART000 VALUES ('P', 'Pump', 'P'), ('P', 'Pompe', 'P');"
                "INSERT INTO BOM000 VALUES ('P', 'M', 2), ('P', 'M', 3), ('P', 'M', 2);"
                "INSERT INTO PROCPLN000 VALUES ('P', 'J1'), ('P', 'J9');"
                "INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR, RESID1) VALUES"
                " ('P', 'J1', 'Saw', 'R1'), ('P', 'J1', 'Cut', 'R7');",
            "P",
            0,
            "1 P, Pump\n"
            "  2 M, M\n"
            "  2 M, M\n"
            "  2 M, M\n"
            "  3 J1, Saw\n",
            {{3, {"M", "M", "Purchased", "2", "0"}}, {5, {"J1", "Saw", "", "", "", "res R1"}}},
            {}},
        FaultCase{"identifiers_that_look_like_sql",
                  T + "INSERT INTO BOM000 VALUES ('P'' OR ''1''=''1', 'X%', 1),"
                      " ('P', 'wrong', 1), ('X%', 'Y;--', 1);",
                  "P' OR '1'='1",
                  1,
                  "1 P' OR '1'='1, P' OR '1'='1\n"
                  "  1 X%, X%\n"
                  "    2 Y;--, Y;--\n",
                  {},
                  {}}),
    [](const testing::TestParamInfo<FaultCase> &p) { return std::string(p.param.name); });

// ---- Start-up faults: what the design reports, with the critical icon, and no window -------

struct StartupCase
{
    const char *name;
    std::string sql;
    // The text without its icon, which the test appends; "<db>" stands for the path as in
    // FaultCase.
    const char *message;
};

void PrintTo(const StartupCase &c, std::ostream *os)
{
    *os << c.name;
}

// Here PART000 or one of its columns is missing, and the start itself fails. In the matrix a
// missing PROCPLN000 or JOBSTEP000 only leaves nodes or texts out, and the window still opens.
class StartupFault : public testing::TestWithParam<StartupCase>
{
};

TEST_P(StartupFault, OneCriticalMessageNamingTheDatabaseAndNoWindow)
{
    const StartupCase &c = GetParam();
    FaultFixture fixture(c.name, c.sql);
    WindowSession session(fixture.Folder());
    EXPECT_FALSE(session.Start());
    EXPECT_EQ(session.Form(), nullptr);
    // Comparing with a list of exactly one entry makes a second box fail the test as surely as a
    // wrong text.
    EXPECT_EQ(Texts(session.Messages(), fixture.DatabasePath()),
              std::vector<std::string>{std::string(c.message) + " [critical]"});
}

// The first case renames the table and leaves the rest of the schema alone. The second searches
// across the line break up to MATL001 to remove the plan column of the table just before it, so it
// depends on PART000 and MATL001 staying neighbours in the schema text.
INSTANTIATE_TEST_SUITE_P(
    Faults, StartupFault,
    testing::Values(
        StartupCase{"no_part_table", Replaced(T, "CREATE TABLE PART000", "CREATE TABLE PART001"),
                    "The database <db> has no table named PART000."},
        StartupCase{"part_table_without_plan_column",
                    Replaced(T, ", PROCPLANID TEXT(20));\nCREATE TABLE MATL001",
                             ");\nCREATE TABLE MATL001"),
                    "The database <db> has no column named PROCPLANID in the tables the query "
                    "reads."}),
    [](const testing::TestParamInfo<StartupCase> &p) { return std::string(p.param.name); });

// ---- Very large structures: finite, complete and without a message --------------------------

struct LargeCase
{
    const char *name;
    std::string sql;
    // 0 with operations, 1 without, as in FaultCase; it also decides which label the click on the
    // last node must show.
    int button;
    // Node count with the root included, and depth counted from 0 at the root: a root with one
    // level of components has depth 1.
    TreeShape shape;
};

void PrintTo(const LargeCase &c, std::ostream *os)
{
    *os << c.name;
}

// Structures too large to state as text, so only node count and depth are compared. In the chains
// each component is one level deeper than the last, which could exhaust the stack of code that
// recursed once for each level.
class LargeStructure : public testing::TestWithParam<LargeCase>
{
};

TEST_P(LargeStructure, LoadsCompletelyWithoutAMessage)
{
    const LargeCase &c = GetParam();
    FaultFixture fixture(c.name, c.sql);
    {
        WindowSession session(fixture.Folder());
        ASSERT_TRUE(session.Start());
        frmMain &form = *session.Form();
        // The SQL of every case has to provide C0 as its top part.
        session.LoadByHandler("C0", c.button);
        const TreeShape shape = Shape(form);
        EXPECT_EQ(shape.nodes, c.shape.nodes);
        EXPECT_EQ(shape.depth, c.shape.depth);
        // The deepest, last node can be shown like any other.
        session.ClickByHandler(form.PieceListNodes().Count());
        // Nodes are numbered from 1, so Count() is the last one. With operations that is job step
        // J1 under C100000, without them it is a part, and the first label tells which kind is on
        // show.
        EXPECT_EQ(form.DetailLabel(0)->text(), c.button == 0 ? "Operation ID" : "Part ID");
        EXPECT_TRUE(session.Messages().calls.empty());
    }
    // Taking the structure down is part of the check: the destruction has to cope with 100000
    // levels too and leave no part behind.
    EXPECT_EQ(TPart::LiveCount(), 0);
}

// Rows made by SQLite itself, so that the fixture stays a few readable lines.
const std::string Numbers =
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) ";

// The recursive query yields 0 to 99999, so the chain has 100000 links from C0-C1 to
// C99999-C100000, which makes 100001 nodes and depth 100000. A job step under C100000 adds one
// node and one level: 100002 and 100001. The flat case has as many nodes as the plain chain, but
// all its components sit at depth 1. The WITH clause serves only the statement it precedes, so the
// job step's row comes from a plain INSERT.
INSTANTIATE_TEST_SUITE_P(
    Faults, LargeStructure,
    testing::Values(LargeCase{"chain_of_100000_levels",
                              T + Numbers +
                                  "INSERT INTO BOM000 SELECT 'C' || i, 'C' || (i + 1), 1 FROM n;",
                              1,
                              {100001, 100000}},
                    LargeCase{"chain_of_100000_levels_with_a_job_step_at_the_bottom",
                              T + Numbers +
                                  "INSERT INTO BOM000 SELECT 'C' || i, 'C' || (i + 1), 1 FROM n;"
                                  "INSERT INTO PROCPLN000 VALUES ('C100000', 'J1');",
                              0,
                              {100002, 100001}},
                    LargeCase{"part_with_100000_components",
                              T + Numbers + "INSERT INTO BOM000 SELECT 'C0', 'M' || i, 1 FROM n;",
                              1,
                              {100001, 1}}),
    [](const testing::TestParamInfo<LargeCase> &p) { return std::string(p.param.name); });

}  // namespace
