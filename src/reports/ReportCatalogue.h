#pragma once

#include <memory>
#include <span>
#include <string>

#include "Report.h"
#include "ReportKind.h"
#include "ReportOptions.h"

namespace ado {
class Connection;
}

namespace reports {

/// One report as the window's Reports menu, its report window and vantorel-bom show it. A new
/// report is one entry in ReportCatalogue() (and its kind in ReportKind, its own file computing
/// it); the menu, the window's title and controls, the command line's help and checks and the
/// dispatch read it from there.
struct ReportEntry
{
    ReportKind kind;
    /// The command of vantorel-bom, the "report" of the JSON and the export file names:
    /// "explode".
    const char *name;
    /// The Reports menu's text with its mnemonic ("&Explosion") and shortcut as QKeySequence
    /// reads it ("Ctrl+Shift+E").
    const char *menuText;
    const char *shortcut;
    /// The entry of the piece list's context menu for a node's part ("Where Used"), nullptr for
    /// none; these entries are listed in ascending contextOrder.
    const char *contextText;
    int contextOrder;
    /// The title of the report and of its window, "%1" standing for the part:
    /// "Explosion of %1".
    const char *title;
    /// The options it takes besides the units: whether operations are listed (the window's
    /// check box "Operations", --operations) and the unit of bare numbers (the window's chooser,
    /// --bare-unit).
    bool takesOperations;
    bool takesBareUnit;
    /// Computes the report; throws what the report's own function says it throws.
    Report (*compute)(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
                      const ReportOptions &options);
    /// What vantorel-bom --help says it gives; '\n' between its lines.
    const char *help;
    /// Whether it takes options.levels (the window's level field, --levels).
    bool takesLevels = false;
    /// Whether it takes a mix of products (options.demand, options.byProduct: the window's
    /// demand list, several PART=UNITS, --demand, --by-product).
    bool takesDemand = false;
    /// The report's argument as the command line names it ("PART", "RES"); nullptr for a report
    /// of the whole database, which takes none (its window opens without a part).
    const char *argument = "PART";
    /// Whether the argument is known to the database (for "Part X is not in ...", with
    /// `argumentNoun`); nullptr: PartKnown. Throws ado::Error when the file cannot be read.
    bool (*knows)(const std::shared_ptr<ado::Connection> &connection,
                  const std::string &argument) = nullptr;
    const char *argumentNoun = "Part";
    /// The exit status of vantorel-bom when the report has rows (a check's findings); 0 when
    /// rows are no finding.
    int rowsStatus = 0;
};

/// Every report, in the order of the Reports menu and of vantorel-bom --help.
std::span<const ReportEntry> ReportCatalogue();

/// The entry of `kind`; throws std::logic_error when the catalogue has none (a kind added to
/// ReportKind without its entry).
const ReportEntry &CatalogueEntry(ReportKind kind);

/// The entry whose name is `name`; nullptr for any other text.
const ReportEntry *CatalogueEntryNamed(const std::string &name);

/// The report's title for `part`: its entry's title with the part for "%1".
std::string ReportTitle(ReportKind kind, const std::string &part);

}  // namespace reports
