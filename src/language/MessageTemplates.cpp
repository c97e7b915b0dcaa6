/*
 * Keeps a fixed table that pairs a translation context with an English pattern, for texts that are
 * put together from parts at run time and so cannot be looked up as one constant string.
 * QT_TRANSLATE_NOOP leaves just the literal in the program and marks it for Qt's lupdate, so each
 * entry writes its context twice: the first string is the one stored, the one inside the macro is
 * read by the tool, and the two must agree. The order of entries is part of the data:
 * "--operations belongs to %1 or graph" stands before "--operations belongs to %1", which stands
 * before "%1 belongs to %2", since the later ones would match the earlier one's texts too.
 */
#include "language/MessageTemplates.h"

#include <QtGlobal>

namespace {

// The patterns, each as its composing code joins its parts; the comment names that code.
constexpr MessageTemplate Templates[] = {
    // ado: DatabaseFile, FileProvider, ReaderProcess, Connection
    {"Messages", QT_TRANSLATE_NOOP("Messages", "The database file %1 does not exist.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "The database file %1 cannot be reached (%2).")},
    {"Messages",
     QT_TRANSLATE_NOOP("Messages", "The database file %1 is a folder, not a database file.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "The database file %1 is not a regular file.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "The database file %1 cannot be read (%2).")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "The database file %1 is empty.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "The database file %1 is not a Jet database.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages",
                                   "The database file %1 is encrypted; Vantorel "
                                   "cannot open encrypted databases.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "The database file %1 is damaged (%2).")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "The database %1 has no table named %2.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "The database %1 has no column named %2.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "The query could not run on the database %1.")},
    // model: StructureWalk's notes on the tree's nodes and in the reports' Note columns
    {"Messages", QT_TRANSLATE_NOOP("Messages",
                                   "Loop: %1 is already used above this place in its "
                                   "own bill of materials.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages",
                                   "Loop: the chain of job steps of plan %1 comes "
                                   "back to %2 here.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages",
                                   "Loading stopped here: the piece list of %1 has "
                                   "more than %2 parts and operations.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Loading stopped here: cancelled")},
    // start: MainModule
    {"Messages", QT_TRANSLATE_NOOP("Messages", "An unknown error occurred.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Main form could not be opened")},
    {"Messages", QT_TRANSLATE_NOOP("Messages",
                                   "The demo database is installed as %1; open it "
                                   "with\n    %2\nor name your own database file or "
                                   "server connection text the same way (%3 --help).")},
    {"Messages", QT_TRANSLATE_NOOP("Messages",
                                   "The demo database is installed as %1; open it "
                                   "with\n    %2\nor name your own database file or "
                                   "server connection text with --database (%3 "
                                   "--help).")},
    // app: BomTool (vantorel-bom); reports: WholeFile
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Part %1 is not in %2.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Cannot write the report to standard output: %1.")},
    // window: DatabaseOpener, frmMain, FindCommands
    {"Messages", QT_TRANSLATE_NOOP("Messages", "The database %1 cannot be shown: %2")},
    {"Messages", QT_TRANSLATE_NOOP("Messages",
                                   "The piece list of %1 has more than %2 parts and "
                                   "operations; only that many are shown.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "No node contains \"%1\".")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Cannot write %1: the pages cannot be laid out.")},
    // reports: Explosion, Summary, WhereUsed, Routing
    {"Reports", QT_TRANSLATE_NOOP("Reports",
                                  "The explosion stopped at %1 parts and operations; "
                                  "the rows after that are missing.")},
    {"Reports",
     QT_TRANSLATE_NOOP("Reports", "The count stopped at %1 places; the totals are incomplete.")},
    {"Reports", QT_TRANSLATE_NOOP("Reports", "No bill-of-materials line uses %1.")},
    {"Reports", QT_TRANSLATE_NOOP("Reports",
                                  "The tree stopped at %1 rows; the rows after that "
                                  "are missing and the top totals are incomplete.")},
    {"Reports", QT_TRANSLATE_NOOP("Reports", "loop: %1 is already below this place")},
    {"Reports", QT_TRANSLATE_NOOP("Reports", "Setup time (%1)")},
    {"Reports", QT_TRANSLATE_NOOP("Reports", "Run time (%1)")},
    {"Reports", QT_TRANSLATE_NOOP("Reports",
                                  "Times are in %1; a number without a unit is taken "
                                  "as %2 (%3 such time texts).")},
    {"Reports", QT_TRANSLATE_NOOP("Reports",
                                  "Operation %1 of plan %2: %3 \"%4\" is not a time; "
                                  "left out of the sums.")},
    {"Reports", QT_TRANSLATE_NOOP("Reports",
                                  "The operation %1 of plan %2 has no setup table for "
                                  "its job step type; its setup time is not counted.")},
    {"Reports", QT_TRANSLATE_NOOP("Reports",
                                  "%1 operations have no setup table for their job "
                                  "step type (the first: operation %2 of plan %3); "
                                  "their setup time is not counted.")},
    // reports: Summary's mix, LevelCut, Buildable, ResourceUse, CriticalPath, AssemblySheets
    {"Reports", QT_TRANSLATE_NOOP("Reports", "Share of %1")},
    {"Reports",
     QT_TRANSLATE_NOOP("Reports", "Totals over the mix %1 (each product with its units).")},
    {"Reports", QT_TRANSLATE_NOOP("Reports", "cut: level %1 is the last level listed")},
    {"Reports", QT_TRANSLATE_NOOP("Reports",
                                  "Listed to level %1; the rows noted \"cut\" have lines beyond it "
                                  "that are not listed or counted.")},
    {"Reports", QT_TRANSLATE_NOOP("Reports", "Shortage for %1 units")},
    {"Reports", QT_TRANSLATE_NOOP("Reports", "The stock allows %1 units of %2; limited by %3.")},
    {"Reports", QT_TRANSLATE_NOOP(
                    "Reports", "No material of %1 has a counted need: the stock sets no limit.")},
    {"Reports",
     QT_TRANSLATE_NOOP(
         "Reports",
         "Quantities that are Null or not a number were counted as 0, never as a limit: %1.")},
    {"Reports",
     QT_TRANSLATE_NOOP(
         "Reports",
         "The count stopped at %1 places; the needs are incomplete, and so is the limit.")},
    {"Reports", QT_TRANSLATE_NOOP("Reports", "setup time \"%1\" is no time: 0")},
    {"Reports", QT_TRANSLATE_NOOP("Reports", "cycle time \"%1\" is no time: 0")},
    {"Reports", QT_TRANSLATE_NOOP("Reports",
                                  "One row per job step naming %1 and per top product whose "
                                  "structure reaches the step's plan.")},
    {"Reports",
     QT_TRANSLATE_NOOP(
         "Reports",
         "Setup time: once per place of the plan's part in %1 units of the top product.")},
    {"Reports",
     QT_TRANSLATE_NOOP("Reports", "%1 job steps naming the resource belong to no plan; left out.")},
    {"Reports", QT_TRANSLATE_NOOP("Reports", "Own time (%1)")},
    {"Reports", QT_TRANSLATE_NOOP("Reports", "Lead time (%1)")},
    {"Reports",
     QT_TRANSLATE_NOOP(
         "Reports", "Operation %1 of plan %2: no setup table for its type; setup counted as 0.")},
    {"Reports",
     QT_TRANSLATE_NOOP("Reports",
                       "Operation %1 of plan %2: setup time \"%3\" is not a time; counted as 0.")},
    {"Reports",
     QT_TRANSLATE_NOOP("Reports",
                       "Operation %1 of plan %2: cycle time \"%3\" is not a time; counted as 0.")},
    {"Reports",
     QT_TRANSLATE_NOOP("Reports",
                       "The rows: the chain that decides the lead time, from a part without "
                       "components up to %1 (of equal lead times the first line's).")},
    {"Reports",
     QT_TRANSLATE_NOOP("Reports", "The walk stopped at %1 places; the lead time is incomplete.")},
    {"Reports", QT_TRANSLATE_NOOP("Reports", "Lines of %1")},
    // reports: Compare's title and notes
    {"Reports", QT_TRANSLATE_NOOP("Reports", "Comparison of %1 in %2 with %3 in %4")},
    {"Reports", QT_TRANSLATE_NOOP("Reports", "Before: %1 in %2; after: %3 in %4.")},
    {"Reports", QT_TRANSLATE_NOOP("Reports", "Summarized totals for %1 units.")},
    {"Reports", QT_TRANSLATE_NOOP("Reports",
                                  "%1: the structure holds a loop; the lines below a part that "
                                  "stands above itself were not followed.")},
    {"Reports", QT_TRANSLATE_NOOP(
                    "Reports", "%1: the count stopped at %2 places; the totals are incomplete.")},
    {"Reports", QT_TRANSLATE_NOOP("Reports",
                                  "%1: the walk stopped at %2 parts and operations; the nodes "
                                  "after that are missing.")},
    // reports: StructureGraph's notes, ReportChart's texts
    {"Reports",
     QT_TRANSLATE_NOOP("Reports",
                       "Parts drawn with a dashed outline have lines below the %1 levels shown.")},
    {"Reports", QT_TRANSLATE_NOOP("Reports", "Setup and run time per resource of %1, %2 unit")},
    {"Reports", QT_TRANSLATE_NOOP("Reports", "Setup and run time per resource of %1, %2 units")},
    {"Reports",
     QT_TRANSLATE_NOOP("Reports", "Shortage per material of %1, %2 unit (the %3 largest)")},
    {"Reports",
     QT_TRANSLATE_NOOP("Reports", "Shortage per material of %1, %2 units (the %3 largest)")},
    {"Reports", QT_TRANSLATE_NOOP("Reports", "Time (%1)")},
    // reports: CriticalPath's note on a line whose quantity is not counted
    {"Reports", QT_TRANSLATE_NOOP("Reports", "%1, counted as 0")},
    {"Reports", QT_TRANSLATE_NOOP("Reports", "quantity \"%1\" is not a number")},
    // start: CommandLine (vantorel)
    {"CommandLine",
     QT_TRANSLATE_NOOP("CommandLine", "vantorel: unknown option '%1' (see vantorel --help)")},
    {"CommandLine", QT_TRANSLATE_NOOP("CommandLine",
                                      "vantorel: one database file at most, but "
                                      "'%1' follows '%2' (see vantorel --help)")},
    {"CommandLine", QT_TRANSLATE_NOOP("CommandLine",
                                      "vantorel: the database file name is empty "
                                      "(see vantorel --help)")},
    // app: BomCommandLine (vantorel-bom)
    // app: BomCommandLine's graph, levels, mix and check
    {"BomCommandLine",
     QT_TRANSLATE_NOOP("BomCommandLine", "unknown graph format \"%1\" (dot or svg)")},
    {"BomCommandLine", QT_TRANSLATE_NOOP("BomCommandLine", "%1 takes no argument")},
    {"BomCommandLine", QT_TRANSLATE_NOOP("BomCommandLine", "%1 needs a resource")},
    {"BomCommandLine",
     QT_TRANSLATE_NOOP("BomCommandLine", "--levels needs a whole number from 1 to 99, not \"%1\"")},
    {"BomCommandLine", QT_TRANSLATE_NOOP("BomCommandLine", "--operations belongs to %1 or graph")},
    {"BomCommandLine",
     QT_TRANSLATE_NOOP("BomCommandLine", "%1 takes no --units: it checks the whole database")},
    {"BomCommandLine", QT_TRANSLATE_NOOP("BomCommandLine", "--levels belongs to %1 or graph")},
    {"BomCommandLine",
     QT_TRANSLATE_NOOP("BomCommandLine",
                       "--levels needs a whole number of levels (0 for the part alone), not %1")},
    {"BomCommandLine", QT_TRANSLATE_NOOP("BomCommandLine", "unknown option %1")},
    {"BomCommandLine", QT_TRANSLATE_NOOP("BomCommandLine", "unknown command \"%1\"")},
    {"BomCommandLine", QT_TRANSLATE_NOOP("BomCommandLine", "unknown format \"%1\" (%2)")},
    {"BomCommandLine", QT_TRANSLATE_NOOP("BomCommandLine", "unexpected argument \"%1\"")},
    {"BomCommandLine",
     QT_TRANSLATE_NOOP("BomCommandLine", "--units needs a positive number, not \"%1\"")},
    {"BomCommandLine", QT_TRANSLATE_NOOP("BomCommandLine", "%1 needs a value")},
    {"BomCommandLine", QT_TRANSLATE_NOOP("BomCommandLine", "%1 takes no value")},
    {"BomCommandLine", QT_TRANSLATE_NOOP("BomCommandLine", "%1 needs a part")},
    {"BomCommandLine",
     QT_TRANSLATE_NOOP("BomCommandLine", "--units takes at most 1e15 units, not \"%1\"")},
    {"BomCommandLine",
     QT_TRANSLATE_NOOP("BomCommandLine", "unknown bare unit \"%1\" (s, min or h)")},
    {"BomCommandLine", QT_TRANSLATE_NOOP("BomCommandLine", "--operations belongs to %1")},
    {"BomCommandLine", QT_TRANSLATE_NOOP("BomCommandLine", "--bare-unit belongs to %1")},
    {"BomCommandLine", QT_TRANSLATE_NOOP("BomCommandLine", "%1 belongs to --format csv")},
    {"BomCommandLine", QT_TRANSLATE_NOOP("BomCommandLine", "--format %1 needs --output FILE")},
    // app: BomCommandLine's compare; the most general "belongs to" after the others
    {"BomCommandLine", QT_TRANSLATE_NOOP("BomCommandLine", "%1 needs --with DATABASE")},
    {"BomCommandLine", QT_TRANSLATE_NOOP("BomCommandLine", "%1 belongs to %2")},
    // ado: DatabaseFile, ConnectionText, JetReader, ServerDatabase, ServerProvider
    {"Messages", QT_TRANSLATE_NOOP("Messages",
                                   "The database file %1 has a file format version "
                                   "(%2) that cannot be read; only Jet 3, Jet 4 and "
                                   "Access 2007 to 2019 files can.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages",
                                   "The database file %1 is truncated (its size, %2 "
                                   "bytes, is not a whole number of %3-byte pages, at "
                                   "least two).")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "The connection text names no provider.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages",
                                   "The connection text names no data source (Data "
                                   "Source=...).")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "The reader program %1 could not run (%2).")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "The PostgreSQL address cannot be used: %1.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "The database %1 cannot be opened: %2.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Reading the %1 was cancelled.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "The connection to the %1 was lost: %2.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "The %1 cannot be reached: %2.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "The %1 could not be read (%2): %3.")},
    // app: BomTool; reports: StructureGraph, GraphLayout; window: frmMain, StructureGraphWindow,
    // ReportWindow
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Resource %1 is not in %2.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Cannot write the graph to standard output: %1.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages",
                                   "The structure graph of %1 has more than %2 parts and "
                                   "operations (or %3 lines) within %4; lower the levels.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "The structure graph cannot be laid out: %1.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Cannot write %1: no graph is shown.")},
    {"Messages",
     QT_TRANSLATE_NOOP("Messages", "Cannot write %1: the picture is too large for the memory.")},
    {"Messages",
     QT_TRANSLATE_NOOP("Messages", "Cannot write %1: the picture cannot be encoded as PNG.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Cannot write %1: the page cannot be laid out.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Cannot write %1: the report has no chart.")},
    {"Messages",
     QT_TRANSLATE_NOOP("Messages", "Cannot write %1: a chart is written as .svg, .png or .pdf.")},
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Cannot write %1: the chart cannot be drawn.")},
    // reports: StructureGraph's refusal, its number of levels
    {"Messages", QT_TRANSLATE_NOOP("Messages", "%1 levels")},
    // Last: more specific patterns of the same start come first.
    {"Messages", QT_TRANSLATE_NOOP("Messages", "Cannot write %1: %2.")},
};

}  // namespace

// Hands out a view of the table itself, in its written order, without copying or allocating. The
// array has static storage and its fields point to string literals, so the span and the pointers
// taken from it stay valid for the whole run; callers may keep them and must not free them. A
// caller that tries the patterns from the front meets the specific ones before the general ones:
// "Cannot write a.svg: no graph is shown." fits its own entry before it reaches "Cannot write %1:
// %2.", which would take "no graph is shown" as an untranslated part.
std::span<const MessageTemplate> MessageTemplates()
{
    // The span takes its length from the array's type, so a new entry needs no count changed here;
    // only its place among patterns of the same start matters.
    return Templates;
}
