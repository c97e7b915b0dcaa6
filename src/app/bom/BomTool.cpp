#include "BomTool.h"

#include <chrono>
#include <cstring>
#include <sstream>

#include "ado/Connection.h"
#include "reports/Compare.h"
#include "reports/ExportFormats.h"
#include "reports/ReportCatalogue.h"
#include "reports/WholeFile.h"
#include "start/MainModule.h"

bool WriteToStandardOutput(int out, const std::string &text, const std::string &what,
                           std::ostream &err)
{
    const int error = reports::WholeFile::WriteAll(out, text);
    if (error != 0) {
        err << "Cannot write " << what << " to standard output: " << std::strerror(error) << ".\n";
        return false;
    }
    return true;
}

int RunBomTool(const BomCommandLine &line, const std::string &defaultDatabase, int out,
               std::ostream &err, bool progressToErr)
{
    const std::string given = line.database.empty() ? defaultDatabase : line.database;
    std::shared_ptr<ado::Connection> connection;
    reports::Report report;
    const auto started = std::chrono::steady_clock::now();
    bool progressShown = false;
    const bool compares = line.report && reports::CatalogueEntry(*line.report).comparesTwo;
    try {
        // Opened as the window opens a file: made absolute, or a server's text as it stands.
        connection = MainModule::OpenConnection(MainModule::ConnectionStringForFile(given));
        if (!line.report) {
            report = reports::PartList(connection);
        } else {
            if (!reports::PartKnown(connection, line.part)) {
                err << "Part " << line.part << " is not in " << connection->DataSource() << ".\n";
                return 4;
            }
            reports::ReportOptions options = line.options;
            if (compares) {
                options.withConnection =
                    MainModule::OpenConnection(MainModule::ConnectionStringForFile(line.with));
                const std::string otherPart =
                    options.withPart.empty() ? line.part : options.withPart;
                if (!reports::PartKnown(options.withConnection, otherPart)) {
                    err << "Part " << otherPart << " is not in "
                        << options.withConnection->DataSource() << ".\n";
                    return 4;
                }
            }
            if (progressToErr) {
                options.progress = [&](std::int64_t steps) {
                    if (std::chrono::steady_clock::now() - started > std::chrono::seconds(1)) {
                        err << "\r" << line.command << ": " << steps << " lines read" << std::flush;
                        progressShown = true;
                    }
                };
            }
            report = reports::RunReport(*line.report, connection, line.part, options);
        }
    } catch (const std::exception &e) {
        if (progressShown) {
            err << "\r\033[K";
        }
        err << e.what() << "\n";
        return 3;
    }
    if (progressShown) {
        err << "\r\033[K" << std::flush;
    }

    // compare --exit-code: whether the two differ, once the report is written.
    const int written = compares && line.exitCode && reports::ComparisonDiffers(report) ? 5 : 0;
    try {
        reports::CsvOptions csv;
        csv.heading = line.csvTitle;
        csv.raw = line.csvRaw;
        if (!line.output.empty()) {
            if (compares && line.format == &reports::ExportFormats().front()) {
                std::ostringstream text;
                reports::WriteComparisonText(report, text);
                reports::WholeFile::Write(line.output, text.str());
            } else {
                reports::WriteExport(*line.format, report, line.output, csv);
            }
            return written;
        }
        // A format that is no text needs --output (BomCommandLine::Parse).
        std::ostringstream text;
        if (compares && line.format == &reports::ExportFormats().front()) {
            // The comparison's text is a diff: +, - and ~ before the rows.
            reports::WriteComparisonText(report, text);
        } else {
            line.format->writeText(report, text, csv);
        }
        return WriteToStandardOutput(out, text.str(), "the report", err) ? written : 1;
    } catch (const std::exception &e) {
        err << e.what() << "\n";
        return 1;
    }
    return 0;
}
