#include "BomTool.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "DescriptorBuffer.h"
#include "ado/Connection.h"
#include "ado/Error.h"
#include "ado/Translatable.h"
#include "reports/AssemblySheets.h"
#include "reports/Compare.h"
#include "reports/DemandList.h"
#include "reports/Explosion.h"
#include "reports/ExplosionWriter.h"
#include "reports/ExportFormats.h"
#include "reports/GraphDot.h"
#include "reports/GraphLayout.h"
#include "reports/ReportCatalogue.h"
#include "reports/StructureGraph.h"
#include "reports/WholeFile.h"
#include "schema/Schema.h"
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

namespace {

/// The connection a report of the tool reads through, opened as the window opens a file: made
/// absolute, or a server's text as it stands. The tool's reports walk structures by reading the
/// product tables whole and hardly query them otherwise: those are read from the file as they
/// stream, not copied into the working copy first.
std::shared_ptr<ado::Connection> OpenForReports(const std::string &given)
{
    std::shared_ptr<ado::Connection> connection =
        MainModule::OpenConnection(MainModule::ConnectionStringForFile(given));
    connection->ReadWholeWithoutMirror(schema::Tables());
    return connection;
}

/// The command graph on an open connection, as RunBomTool says.
int RunGraph(const BomCommandLine &line, const std::shared_ptr<ado::Connection> &connection,
             int out, std::ostream &err)
{
    std::string text;
    try {
        if (!reports::PartKnown(connection, line.part)) {
            err << "Part " << line.part << " is not in " << connection->DataSource() << ".\n";
            return 4;
        }
        reports::GraphOptions options;
        options.levels = line.levels;
        options.operations = line.options.operations;
        const reports::StructureGraph graph =
            reports::BuildStructureGraph(connection, line.part, options);
        text = reports::GraphDot(graph);
        if (line.svg) {
            text = reports::GraphLayout::Svg(text);
        }
    } catch (const ado::Error &e) {
        err << e.what() << "\n";
        return 3;
    } catch (const std::exception &e) {
        // Too large, or the layout failed: nothing is written.
        err << e.what() << "\n";
        return 1;
    }
    try {
        if (!line.output.empty()) {
            reports::WholeFile::Write(line.output, text);
            return 0;
        }
        return WriteToStandardOutput(out, text, "the graph", err) ? 0 : 1;
    } catch (const std::exception &e) {
        err << e.what() << "\n";
        return 1;
    }
}

/// The form ExplosionWriter writes the explosion in for `format`, when it is one of its.
std::optional<reports::ExplosionWriter::Form> StreamedForm(const reports::ExportFormat &format)
{
    const std::string name = format.name;
    if (format.writeText == nullptr) {
        return std::nullopt;
    }
    if (name == "text") {
        return reports::ExplosionWriter::Form::Text;
    }
    if (name == "csv") {
        return reports::ExplosionWriter::Form::Csv;
    }
    if (name == "json") {
        return reports::ExplosionWriter::Form::Json;
    }
    return std::nullopt;
}

}  // namespace

int RunBomTool(const BomCommandLine &line, const std::string &defaultDatabase, int out,
               std::ostream &err, bool progressToErr, bool endingProcess)
{
    const std::string given = line.database.empty() ? defaultDatabase : line.database;
    reports::ReportOptions options = line.options;
    std::string part = line.part;
    if (!line.demandFile.empty()) {
        try {
            for (const reports::ReportOptions::Demand &product :
                 reports::DemandList::ReadCsv(line.demandFile)) {
                reports::DemandList::Add(options.demand, product.part, product.units);
            }
        } catch (const reports::DemandList::Error &e) {
            err << e.what() << "\n";
            return 2;
        }
    }
    if (options.demand.size() == 1) {
        // A mix of one product is that product's own summary.
        part = options.demand.front().part;
        options.units = options.demand.front().units;
        options.demand.clear();
    }
    std::shared_ptr<ado::Connection> connection;
    reports::Report report;
    // Kept, not freed, when the process ends right after (moved there on every way out).
    struct KeepAtEnd
    {
        reports::Report &report;
        bool keep;
        ~KeepAtEnd()
        {
            if (keep) {
                // Without the memory to keep it, the report is freed as usual.
                static reports::Report *const kept = new (std::nothrow) reports::Report();
                if (kept != nullptr) {
                    *kept = std::move(report);
                }
            }
        }
    } keepAtEnd{report, endingProcess};
    // The explosion in a text format is written as it is walked, not from a whole report.
    const std::optional<reports::ExplosionWriter::Form> streamed =
        line.report && *line.report == reports::ReportKind::Explode && !line.sheetPerAssembly
            ? StreamedForm(*line.format)
            : std::nullopt;
    std::unique_ptr<reports::ExplosionWriter> writer;
    struct KeepWriterAtEnd
    {
        std::unique_ptr<reports::ExplosionWriter> &writer;
        bool keep;
        ~KeepWriterAtEnd()
        {
            if (keep && writer) {
                // Reachable from here to the end, so not taken for a leak.
                static auto *const kept =
                    new (std::nothrow) std::unique_ptr<reports::ExplosionWriter>();
                if (kept != nullptr) {
                    *kept = std::move(writer);
                }
            }
        }
    } keepWriterAtEnd{writer, endingProcess};
    const auto started = std::chrono::steady_clock::now();
    bool progressShown = false;
    const bool compares = line.report && reports::CatalogueEntry(*line.report).comparesTwo;
    try {
        connection = OpenForReports(given);
        if (line.graph) {
            return RunGraph(line, connection, out, err);
        }
        if (!line.report) {
            report = reports::PartList(connection);
        } else {
            const reports::ReportEntry &entry = reports::CatalogueEntry(*line.report);
            std::vector<std::string> parts = {part};
            if (!options.demand.empty()) {
                parts.clear();
                for (const reports::ReportOptions::Demand &product : options.demand) {
                    parts.push_back(product.part);
                }
            }
            if (entry.argument == nullptr) {
                parts.clear();
            }
            for (const std::string &id : parts) {
                if (!(entry.knows ? entry.knows : &reports::PartKnown)(connection, id)) {
                    // A part from a demand file may hold anything: no control character
                    // reaches the terminal.
                    std::string shown = reports::DemandList::Quoted(id);
                    shown = shown.substr(1, shown.size() - 2);
                    err << entry.argumentNoun << " " << shown << " is not in "
                        << connection->DataSource() << ".\n";
                    if (!options.demand.empty() && id.find('=') != std::string::npos) {
                        err << VANTOREL_TEXT("Messages",
                                             "A product of a mix is given as PART=UNITS, UNITS a "
                                             "positive number of at most 1e15.")
                            << "\n";
                    }
                    return 4;
                }
            }
            if (compares) {
                options.withConnection = OpenForReports(line.with);
                const std::string otherPart = options.withPart.empty() ? part : options.withPart;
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
            if (streamed) {
                writer = std::make_unique<reports::ExplosionWriter>(connection, part, options,
                                                                    *streamed);
            } else {
                report = reports::RunReport(*line.report, connection, part, options);
            }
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

    // A check's findings are its rows: written as any report's, with their own exit status;
    // compare --exit-code: whether the two differ, once the report is written.
    const int done = compares && line.exitCode && reports::ComparisonDiffers(report) ? 5
                     : line.report && (writer ? writer->Rows() > 0 : !report.rows.empty())
                         ? reports::CatalogueEntry(*line.report).rowsStatus
                         : 0;
    try {
        reports::CsvOptions csv;
        csv.heading = line.csvTitle;
        csv.raw = line.csvRaw;
        if (writer) {
            // Nothing is written, not even a file opened, for a number beyond the range.
            writer->CheckNumbers();
            if (!line.output.empty()) {
                reports::WholeFile::WriteStream(line.output, [&](int fd) {
                    DescriptorBuffer buffer(fd);
                    std::ostream stream(&buffer);
                    writer->Write(stream, csv);
                    if (const int error = buffer.Finish(); error != 0) {
                        throw std::runtime_error(std::strerror(error));
                    }
                });
                return done;
            }
            DescriptorBuffer buffer(out);
            std::ostream stream(&buffer);
            writer->Write(stream, csv);
            if (const int error = buffer.Finish(); error != 0) {
                err << "Cannot write the report to standard output: " << std::strerror(error)
                    << ".\n";
                return 1;
            }
            return done;
        }
        if (line.sheetPerAssembly) {
            // Explode in XLSX with --output (BomCommandLine::Parse).
            reports::WriteXlsxSheets(report, reports::AssemblySheets::Of(report), line.output);
            return 0;
        }
        if (!line.output.empty()) {
            if (compares && line.format == &reports::ExportFormats().front()) {
                std::ostringstream text;
                reports::WriteComparisonText(report, text);
                reports::WholeFile::Write(line.output, text.str());
            } else {
                reports::WriteExport(*line.format, report, line.output, csv);
            }
            return done;
        }
        // A format that is no text needs --output (BomCommandLine::Parse).
        std::ostringstream text;
        if (compares && line.format == &reports::ExportFormats().front()) {
            // The comparison's text is a diff: +, - and ~ before the rows.
            reports::WriteComparisonText(report, text);
        } else {
            line.format->writeText(report, text, csv);
        }
        return WriteToStandardOutput(out, text.str(), "the report", err) ? done : 1;
    } catch (const std::exception &e) {
        err << e.what() << "\n";
        return 1;
    }
    return 0;
}
