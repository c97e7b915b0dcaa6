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

namespace reports {

namespace {

constexpr ReportEntry Entries[] = {
    {.kind = ReportKind::Explode,
     .name = "explode",
     .menuText = "&Explosion",
     .shortcut = "Ctrl+Shift+E",
     .contextText = nullptr,
     .contextOrder = 0,
     .title = "Explosion of %1",
     .takesOperations = true,
     .takesBareUnit = false,
     .compute = &Explode,
     .help = "the indented explosion, with operations if asked",
     .takesLevels = true},
    {.kind = ReportKind::Summary,
     .name = "summary",
     .menuText = "&Summarized Materials",
     .shortcut = "Ctrl+Shift+S",
     .contextText = "Summarize from Here",
     .contextOrder = 2,
     .title = "Summarized materials of %1",
     .takesOperations = false,
     .takesBareUnit = false,
     .compute = &Summarize,
     .help = "summarized materials with shortage; several\n"
             "PART=UNITS (or --demand FILE) for a mix",
     .takesLevels = true,
     .takesDemand = true},
    {.kind = ReportKind::WhereUsed,
     .name = "where-used",
     .menuText = "&Where Used",
     .shortcut = "Ctrl+Shift+W",
     .contextText = "Where Used",
     .contextOrder = 1,
     .title = "Where %1 is used",
     .takesOperations = false,
     .takesBareUnit = false,
     .compute = &WhereUsed,
     .help = "where the part is used, up to the top parts",
     .takesLevels = true},
    {.kind = ReportKind::Routing,
     .name = "routing",
     .menuText = "&Routing Totals",
     .shortcut = "Ctrl+Shift+R",
     .contextText = nullptr,
     .contextOrder = 0,
     .title = "Routing totals of %1",
     .takesOperations = false,
     .takesBareUnit = true,
     .compute = &Routing,
     .help = "routing totals per resource; numbers without a\n"
             "unit are taken in the bare unit (default min)"},
    {.kind = ReportKind::Buildable,
     .name = "buildable",
     .menuText = "&Buildable",
     .shortcut = "Ctrl+Shift+B",
     .contextText = nullptr,
     .contextOrder = 0,
     .title = "Buildable units of %1",
     .takesOperations = false,
     .takesBareUnit = false,
     .compute = &Buildable,
     .help = "how many units the stock allows, the limiting\n"
             "material first; shortage for --units N"},
    {.kind = ReportKind::Check,
     .name = "check",
     .menuText = "&Check Database",
     .shortcut = "Ctrl+Shift+K",
     .contextText = nullptr,
     .contextOrder = 0,
     .title = "Check of the database",
     .takesOperations = false,
     .takesBareUnit = false,
     .compute = &CheckDatabase,
     .help = "checks every table; one row per finding,\n"
             "exit status 6 when there are findings",
     .argument = nullptr,
     .rowsStatus = 6},
    {.kind = ReportKind::ResourceUse,
     .name = "resource",
     .menuText = "Resource &Use",
     .shortcut = "Ctrl+Shift+U",
     .contextText = nullptr,
     .contextOrder = 0,
     .title = "Where resource %1 is used",
     .takesOperations = false,
     .takesBareUnit = false,
     .compute = &ResourceUse,
     .help = "the job steps naming the resource, their\n"
             "plans, top products and minutes",
     .argument = "RES",
     .knows = &ResourceKnown,
     .argumentNoun = "Resource"},
    {.kind = ReportKind::CriticalPath,
     .name = "critical",
     .menuText = "Critical &Path",
     .shortcut = "Ctrl+Shift+P",
     .contextText = nullptr,
     .contextOrder = 0,
     .title = "Critical path of %1",
     .takesOperations = false,
     .takesBareUnit = false,
     .compute = &CriticalPath,
     .help = "the chain of operations that decides the\n"
             "lead time, with each step's minutes"},
    {.kind = ReportKind::Compare,
     .name = "compare",
     .menuText = "C&ompare...",
     .shortcut = "Ctrl+Shift+C",
     .contextText = "Compare With...",
     .contextOrder = 3,
     .title = "Comparison of %1",
     .takesOperations = true,
     .takesBareUnit = false,
     .compute = &Compare,
     .help = "[--operations] [--summarized] [--all] [--exit-code]\n"
             "what changed from PART here to PART (or B) in\n"
             "database Y: lines added, removed and changed;\n"
             "--summarized: the summarized totals",
     .comparesTwo = true},
};

}  // namespace

std::span<const ReportEntry> ReportCatalogue()
{
    return Entries;
}

const ReportEntry &CatalogueEntry(ReportKind kind)
{
    for (const ReportEntry &entry : Entries) {
        if (entry.kind == kind) {
            return entry;
        }
    }
    throw std::logic_error("The report catalogue has no entry for report kind " +
                           std::to_string(static_cast<int>(kind)) + ".");
}

const ReportEntry *CatalogueEntryNamed(const std::string &name)
{
    for (const ReportEntry &entry : Entries) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

std::string ReportTitle(ReportKind kind, const std::string &part)
{
    std::string title = CatalogueEntry(kind).title;
    if (const std::size_t at = title.find("%1"); at != std::string::npos) {
        title.replace(at, 2, part);
    }
    return title;
}

}  // namespace reports
