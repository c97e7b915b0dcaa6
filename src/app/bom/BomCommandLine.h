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
///              [--csv-title] [--csv-raw]; COMMAND is parts or a report of
/// reports::ReportCatalogue() with its PART ("explode PART [--operations]", "routing PART
/// [--bare-unit s|min|h]": each option only with a report that takes it), F a name of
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
    /// Why the command line is wrong, for "vantorel-bom: <error>"; empty when it is right.
    std::string error;

    static BomCommandLine Parse(const std::vector<std::string> &arguments);
    /// Gives a text in the user's language: (context, English text) to the translation.
    using Translate = std::function<std::string(const char *context, const std::string &text)>;
    /// The text of --help: the commands from the report catalogue, the formats from the format
    /// table; each part given to `translate` first (none: English).
    static std::string Usage(const Translate &translate = nullptr);
};
