#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reports/ReportKind.h"
#include "reports/ReportOptions.h"

/// The command line of vantorel-bom, read without side effects:
/// vantorel-bom [--database FILE] COMMAND [ARGS] [--units N] [--format text|csv|json|xlsx]
///              [--output FILE] [--csv-title] [--csv-raw]; COMMAND is parts,
/// explode PART [--operations], summary PART, where-used PART or routing PART
/// [--bare-unit s|min|h]. Options may stand anywhere, also as --name=value.
struct BomCommandLine
{
    enum class Format { Text, Csv, Json, Xlsx };

    bool help = false;
    bool version = false;
    /// Empty: qedo.mdb beside the executable.
    std::string database;
    /// "parts", or a report's name.
    std::string command;
    std::optional<reports::ReportKind> report;
    std::string part;
    reports::ReportOptions options;
    Format format = Format::Text;
    /// Empty: standard output.
    std::string output;
    /// CSV: the title, part and units above the header row (--csv-title); texts a spreadsheet
    /// would run written as they are (--csv-raw).
    bool csvTitle = false;
    bool csvRaw = false;
    /// Why the command line is wrong, for "vantorel-bom: <error>"; empty when it is right.
    std::string error;

    static BomCommandLine Parse(const std::vector<std::string> &arguments);
    /// The text of --help.
    static std::string Usage();
};
