#include "BomTool.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ado/Connection.h"
#include "reports/ReportFormats.h"
#include "schema/Schema.h"
#include "start/MainModule.h"

namespace {

/// Writes `text` to `path` through a temporary file beside it, so that a failure leaves no
/// half-written file. Returns the error, empty on success.
std::string WriteFileWhole(const std::string &path, const std::string &text)
{
    const std::string temporary = path + ".part" + std::to_string(::getpid());
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        file.close();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return "Cannot write " + path + ".";
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return "Cannot write " + path + ".";
    }
    return {};
}

}  // namespace

int RunBomTool(const BomCommandLine &line, const std::string &defaultDatabase, std::ostream &out,
               std::ostream &err, bool progressToErr)
{
    std::error_code ignored;
    const std::string given = line.database.empty() ? defaultDatabase : line.database;
    // A database server's text is no path.
    const std::string file =
        ado::Connection::NamesServer(given)
            ? given
            : std::filesystem::absolute(given, ignored).lexically_normal().string();
    std::shared_ptr<ado::Connection> connection = ado::Connection::Create();
    reports::Report report;
    const auto started = std::chrono::steady_clock::now();
    bool progressShown = false;
    try {
        connection->SetLookupIndexes(schema::LookupIndexes());
        connection->SetNeededTables(schema::Tables());
        connection->Open(MainModule::ConnectionStringFor(file));
        if (!line.report) {
            report = reports::PartList(connection);
        } else {
            if (!reports::PartKnown(connection, line.part)) {
                err << "Part " << line.part << " is not in " << file << ".\n";
                return 4;
            }
            reports::ReportOptions options = line.options;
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

    if (line.format == BomCommandLine::Format::Xlsx) {
        const std::string temporary = line.output + ".part" + std::to_string(::getpid()) + ".xlsx";
        try {
            reports::WriteXlsx(report, temporary);
            std::filesystem::rename(temporary, line.output);
        } catch (const std::exception &e) {
            std::filesystem::remove(temporary, ignored);
            err << "Cannot write " << line.output << ": " << e.what() << "\n";
            return 1;
        }
        return 0;
    }
    std::ostringstream text;
    switch (line.format) {
        case BomCommandLine::Format::Csv:
            reports::WriteCsv(report, text);
            break;
        case BomCommandLine::Format::Json:
            reports::WriteJson(report, text);
            break;
        default:
            reports::WriteText(report, text);
            break;
    }
    if (line.output.empty()) {
        out << text.str() << std::flush;
        return out ? 0 : 1;
    }
    const std::string error = WriteFileWhole(line.output, text.str());
    if (!error.empty()) {
        err << error << "\n";
        return 1;
    }
    return 0;
}
