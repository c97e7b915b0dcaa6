#pragma once

#include <ostream>
#include <span>
#include <string>

#include "Report.h"
#include "ReportFormats.h"

namespace reports {

/// One file format a report is written in, as vantorel-bom's --format and the report window's
/// Export read it. A new format is one entry in ExportFormats() and its writer in
/// ReportFormats.h; the window adds PDF and printing of its own.
struct ExportFormat
{
    /// The name --format takes: "csv".
    const char *name;
    /// The file name's suffix, without the dot: "csv".
    const char *suffix;
    /// The file dialog's filter: "CSV files (*.csv)".
    const char *filter;
    /// The entry of the report window's Export menu ("CSV..."); nullptr: not offered there.
    const char *menuText;
    /// What vantorel-bom --help says of it: "csv (RFC 4180)".
    const char *help;
    /// Writes a text format to `out` (the CSV options apply to CSV only); nullptr for a format
    /// that is no text and is written to a file only (--output needed).
    void (*writeText)(const Report &report, std::ostream &out, const CsvOptions &options);
    /// Writes a format that is no text at `path`, whole or not at all; nullptr for text formats.
    void (*writeFile)(const Report &report, const std::string &path);
};

/// Every format, the command line's default (text) first.
std::span<const ExportFormat> ExportFormats();

/// The format named `name`; nullptr for any other text.
const ExportFormat *ExportFormatNamed(const std::string &name);

/// Writes `report` in `format` at `path`, whole or not at all (WholeFile). Throws what the
/// format's writer throws (NumberOutOfRange, before writing) and std::runtime_error "Cannot
/// write <path>: <reason>." when the file cannot be written.
void WriteExport(const ExportFormat &format, const Report &report, const std::string &path,
                 const CsvOptions &options = {});

}  // namespace reports
