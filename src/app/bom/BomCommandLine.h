#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reports/ExportFormats.h"
#include "reports/ReportKind.h"
#include "reports/ReportOptions.h"

/// The command line of vantorel-bom, read without side effects:
/// vantorel-bom [--database FILE] COMMAND [ARGS] [--units N] [--format F] [--output FILE]
///              [--csv-title] [--csv-raw]; COMMAND is parts or a report of
/// reports::ReportCatalogue() with its PART ("explode PART [--operations]", "routing PART
/// [--bare-unit s|min|h]", "compare PART --with Y [--with-part B] [--summarized] [--all]
/// [--exit-code]": each option only with a report that takes it), F a name of
/// reports::ExportFormats(). Options may stand anywhere, also as --name=value.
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
    /// Empty: standard output.
    std::string output;
    /// CSV: the title, part and units above the header row (--csv-title); texts a spreadsheet
    /// would run written as they are (--csv-raw).
    bool csvTitle = false;
    bool csvRaw = false;
    /// compare: the other database as given to --with (a file or a server's text); whether the
    /// exit status tells the two apart (--exit-code).
    std::string with;
    bool exitCode = false;
    /// Why the command line is wrong, for "vantorel-bom: <error>"; empty when it is right.
    std::string error;

    static BomCommandLine Parse(const std::vector<std::string> &arguments);
    /// The text of --help: the commands from the report catalogue, the formats from the format
    /// table.
    static std::string Usage();
};
