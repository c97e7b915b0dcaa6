#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "reports/ExportFormats.h"
#include "reports/ReportKind.h"
#include "reports/ReportOptions.h"

/// The command line of vantorel-bom, read without side effects:
/// vantorel-bom [--database FILE] COMMAND [ARGS] [--units N] [--format F] [--output FILE]
///              [--csv-title] [--csv-raw]; COMMAND is parts, "graph PART [--operations]
/// [--levels N] [--format dot|svg]" or a report of
/// reports::ReportCatalogue() with its argument (PART, RES, or none: "check"; --units is refused
/// for a report without one) ("explode PART [--operations]", "routing PART
/// [--bare-unit s|min|h]", "compare PART --with Y [--with-part B] [--summarized] [--all]
/// [--exit-code]": each option only with a report that takes it), F a name of
/// reports::ExportFormats(). The summary also takes a mix: several PART=UNITS (a bare PART
/// with --units), --demand FILE, --by-product; explode, summary and where-used take
/// --levels N; explode in xlsx takes --sheet-per-assembly. Options may stand anywhere, also
/// as --name=value.
struct BomCommandLine
{
    bool help = false;
    bool version = false;
    /// Empty: qedo.mdb beside the executable.
    std::string database;
    /// "parts", or a report's name.
    std::string command;
    std::optional<reports::ReportKind> report;
    std::string part;
    reports::ReportOptions options;
    /// The --format; text by default.
    const reports::ExportFormat *format = &reports::ExportFormats().front();
    /// The command graph: its levels (--levels N, 1 to 99; 0 for all) and whether it is drawn
    /// as SVG (--format svg) rather than as DOT text (--format dot, the default).
    bool graph = false;
    int levels = 0;
    bool svg = false;
    /// Empty: standard output.
    std::string output;
    /// CSV: the title, part and units above the header row (--csv-title); texts a spreadsheet
    /// would run written as they are (--csv-raw).
    bool csvTitle = false;
    bool csvRaw = false;
    /// The summary's --demand FILE, read by RunBomTool; empty for none. The PART=UNITS words
    /// are in options.demand (with a bare part and its --units), empty for one bare part.
    std::string demandFile;
    /// XLSX of the explosion: a sheet per sub-assembly after the whole explosion.
    bool sheetPerAssembly = false;
    /// compare: the other database as given to --with (a file or a server's text); whether the
    /// exit status tells the two apart (--exit-code).
    std::string with;
    bool exitCode = false;
    /// Why the command line is wrong, for "vantorel-bom: <error>"; empty when it is right.
    std::string error;

    static BomCommandLine Parse(const std::vector<std::string> &arguments);
    /// Gives a text in the user's language: (context, English text) to the translation.
    using Translate = std::function<std::string(const char *context, const std::string &text)>;
    /// The text of --help: the commands from the report catalogue, the formats from the format
    /// table; each part given to `translate` first (none: English).
    static std::string Usage(const Translate &translate = nullptr);
};
