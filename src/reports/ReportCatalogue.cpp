/*
 * Holds the fixed table that describes every report and answers lookups in it by kind, by name or
 * as a whole. Callers who know the kind get a reference or an exception; callers who have only a
 * text get a pointer that may be null. ReportTitle goes through the lookup by kind and fills the
 * part into the title found there. The table is constant and lives as long as the program, so the
 * references, pointers and spans handed out stay valid and need no owner.
 */
#include "ReportCatalogue.h"

#include <stdexcept>

#include "Buildable.h"
#include "Compare.h"
#include "CriticalPath.h"
#include "DatabaseCheck.h"
#include "Explosion.h"
#include "ResourceUse.h"
#include "Routing.h"
#include "Summary.h"
#include "WhereUsed.h"
#include "ado/Translatable.h"

namespace reports {

namespace {

// The order here is what ReportCatalogue() hands out, while contextOrder is a separate order:
// Summary stands before Where Used here but has 2 against its 1. An entry without contextText
// carries 0, which then means nothing. Fields an entry leaves out take the defaults of
// ReportEntry, so it is a report of a part, with no levels and no demand, unless it says
// otherwise; Check sets argument to nullptr and Resource Use names "RES" with its own `knows`.
// Initializers must follow the order in which the struct declares its fields. Kinds and names must
// be unique, since the lookups stop at the first match.
constexpr ReportEntry Entries[] = {
    {.kind = ReportKind::Explode,
     .name = "explode",
     .menuText = VANTOREL_TEXT("Reports", "&Explosion"),
     .shortcut = "Ctrl+Shift+E",
     .contextText = nullptr,
     .contextOrder = 0,
     .title = VANTOREL_TEXT("Reports", "Explosion of %1"),
     .takesOperations = true,
     .takesBareUnit = false,
     .compute = &Explode,
     .help = VANTOREL_TEXT("Reports", "the indented explosion, with operations if asked"),
     .takesLevels = true},
    {.kind = ReportKind::Summary,
     .name = "summary",
     .menuText = VANTOREL_TEXT("Reports", "&Summarized Materials"),
     .shortcut = "Ctrl+Shift+S",
     .contextText = VANTOREL_TEXT("Reports", "Summarize from Here"),
     .contextOrder = 2,
     .title = VANTOREL_TEXT("Reports", "Summarized materials of %1"),
     .takesOperations = false,
     .takesBareUnit = false,
     .compute = &Summarize,
     .help = VANTOREL_TEXT("Reports",
                           "summarized materials with shortage; several\n"
                           "PART=UNITS (or --demand FILE) for a mix"),
     .takesLevels = true,
     .takesDemand = true},
    {.kind = ReportKind::WhereUsed,
     .name = "where-used",
     .menuText = VANTOREL_TEXT("Reports", "&Where Used"),
     .shortcut = "Ctrl+Shift+W",
     .contextText = VANTOREL_TEXT("Reports", "Where Used"),
     .contextOrder = 1,
     .title = VANTOREL_TEXT("Reports", "Where %1 is used"),
     .takesOperations = false,
     .takesBareUnit = false,
     .compute = &WhereUsed,
     .help = VANTOREL_TEXT("Reports", "where the part is used, up to the top parts"),
     .takesLevels = true},
    {.kind = ReportKind::Routing,
     .name = "routing",
     .menuText = VANTOREL_TEXT("Reports", "&Routing Totals"),
     .shortcut = "Ctrl+Shift+R",
     .contextText = nullptr,
     .contextOrder = 0,
     .title = VANTOREL_TEXT("Reports", "Routing totals of %1"),
     .takesOperations = false,
     .takesBareUnit = true,
     .compute = &Routing,
     .help = VANTOREL_TEXT("Reports",
                           "routing totals per resource; numbers without a\n"
                           "unit are taken in the bare unit (default min)")},
    {.kind = ReportKind::Buildable,
     .name = "buildable",
     .menuText = VANTOREL_TEXT("Reports", "&Buildable"),
     .shortcut = "Ctrl+Shift+B",
     .contextText = nullptr,
     .contextOrder = 0,
     .title = VANTOREL_TEXT("Reports", "Buildable units of %1"),
     .takesOperations = false,
     .takesBareUnit = false,
     .compute = &Buildable,
     .help = VANTOREL_TEXT("Reports",
                           "how many units the stock allows, the limiting\n"
                           "material first; shortage for --units N")},
    {.kind = ReportKind::Check,
     .name = "check",
     .menuText = VANTOREL_TEXT("Reports", "&Check Database"),
     .shortcut = "Ctrl+Shift+K",
     .contextText = nullptr,
     .contextOrder = 0,
     .title = VANTOREL_TEXT("Reports", "Check of the database"),
     .takesOperations = false,
     .takesBareUnit = false,
     .compute = &CheckDatabase,
     .help = VANTOREL_TEXT("Reports",
                           "checks every table; one row per finding,\n"
                           "exit status 6 when there are findings"),
     .argument = nullptr,
     .rowsStatus = 6},
    {.kind = ReportKind::ResourceUse,
     .name = "resource",
     .menuText = VANTOREL_TEXT("Reports", "Resource &Use"),
     .shortcut = "Ctrl+Shift+U",
     .contextText = nullptr,
     .contextOrder = 0,
     .title = VANTOREL_TEXT("Reports", "Where resource %1 is used"),
     .takesOperations = false,
     .takesBareUnit = false,
     .compute = &ResourceUse,
     .help = VANTOREL_TEXT("Reports",
                           "the job steps naming the resource, their\n"
                           "plans, top products and minutes"),
     .argument = "RES",
     .knows = &ResourceKnown,
     .argumentNoun = VANTOREL_TEXT("Reports", "Resource")},
    {.kind = ReportKind::CriticalPath,
     .name = "critical",
     .menuText = VANTOREL_TEXT("Reports", "Critical &Path"),
     .shortcut = "Ctrl+Shift+P",
     .contextText = nullptr,
     .contextOrder = 0,
     .title = VANTOREL_TEXT("Reports", "Critical path of %1"),
     .takesOperations = false,
     .takesBareUnit = false,
     .compute = &CriticalPath,
     .help = VANTOREL_TEXT("Reports",
                           "the chain of operations that decides the\n"
                           "lead time, with each step's minutes")},
    {.kind = ReportKind::Compare,
     .name = "compare",
     .menuText = VANTOREL_TEXT("Reports", "C&ompare..."),
     .shortcut = "Ctrl+Shift+C",
     .contextText = VANTOREL_TEXT("Reports", "Compare With..."),
     .contextOrder = 3,
     .title = VANTOREL_TEXT("Reports", "Comparison of %1"),
     .takesOperations = true,
     .takesBareUnit = false,
     .compute = &Compare,
     .help = VANTOREL_TEXT("Reports",
                           "[--operations] [--summarized] [--all] [--exit-code]\n"
                           "what changed from PART here to PART (or B) in\n"
                           "database Y: lines added, removed and changed;\n"
                           "--summarized: the summarized totals"),
     .comparesTwo = true},

};

}  // namespace

std::span<const ReportEntry> ReportCatalogue()
{
    // The array converts to a span that carries its length, so a new entry reaches callers without
    // a count to keep up to date.
    return Entries;
}

// Gives a reference because a kind is expected to have its entry: a miss is a mistake in the
// program, not in its input, and so ends in a logic_error rather than a value to test.
const ReportEntry &CatalogueEntry(ReportKind kind)
{
    for (const ReportEntry &entry : Entries) {
        if (entry.kind == kind) {
            return entry;
        }
    }
    // The message gives the kind as its number in the enum, since without an entry there is no
    // name to show.
    throw std::logic_error("The report catalogue has no entry for report kind " +
                           std::to_string(static_cast<int>(kind)) + ".");
}

// Unlike CatalogueEntry, a miss is an ordinary answer here, and the caller must test for null
// before using the entry.
const ReportEntry *CatalogueEntryNamed(const std::string &name)
{
    for (const ReportEntry &entry : Entries) {
        // The std::string on the left makes this a comparison of contents, not of pointers. It is
        // exact, with case: "explode" is found, "Explode" is not.
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

// Throws as CatalogueEntry does when the kind has no entry.
std::string ReportTitle(ReportKind kind, const std::string &part)
{
    // A copy, so that the replacement below leaves the catalogue's text alone.
    std::string title = CatalogueEntry(kind).title;
    // A title without "%1", as that of the check, comes back unchanged whatever the part is. In
    // "Explosion of %1" the mark is found at 13, and its two characters give way to the part:
    // "Explosion of P100". One replacement is made, so a part that itself contains "%1" is kept as
    // it is.
    if (const std::size_t at = title.find("%1"); at != std::string::npos) {
        title.replace(at, 2, part);
    }
    return title;
}

}  // namespace reports
