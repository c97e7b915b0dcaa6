/*
 * Runs the helper program over a database file and turns its output into a table list or a flow of
 * rows. ReadCatalog and ReadTable pair a sink with a parser whose limits come from the file, then
 * hand the parser to Run, which feeds it the helper's output and afterwards decides whether a
 * failure belongs to the helper or to the file. Rows can reach the caller before a later fault
 * makes Run throw, so a reading counts as complete when the call returns normally.
 */
#include "JetReader.h"

#include <cstdlib>
#include <cstring>

#include "Error.h"

namespace ado {

namespace {

RowStreamParser::Limits LimitsFor(const DatabaseFile &file)
{
    RowStreamParser::Limits limits;
    // A file of 1 MiB may yield 64 MiB + 1 MiB = 65 MiB of stream; the fixed part leaves room for
    // very small files.
    limits.maxTotalBytes = file.identity.size * 64 + (1u << 20);
    limits.maxTextBytes = stream::MaxTextBytes;
    // With 100 pages of 2048 bytes this gives 100 * 512 + 1 = 51201 records.
    limits.maxRecords = file.PageCount() * (file.pageSize / 4) + 1;
    return limits;
}

class CatalogSink : public RowStreamParser::Sink
{
public:
    void OnTable(CatalogTable &&table) override { tables.push_back(std::move(table)); }
    std::vector<CatalogTable> tables;
};

class RowSink : public RowStreamParser::Sink
{
public:
    explicit RowSink(const std::function<void(std::span<const StreamValue>)> &f) : m_f(f) {}
    void OnRow(std::span<const StreamValue> row) override { m_f(row); }

private:
    // Held by reference, so the function must outlive the sink; ReadTable keeps both within one
    // call.
    const std::function<void(std::span<const StreamValue>)> &m_f;
};

/// Exit codes with which the helper reports a fault of the file (with its diagnosis).
bool IsFileFault(int exitCode)
{
    switch (exitCode) {
        case stream::ExitOpenFailed:
        case stream::ExitCatalogFailed:
        case stream::ExitNoSuchTable:
        case stream::ExitReadFailed:
        case stream::ExitDataFault:
            return true;
        default:
            return false;
    }
}

}  // namespace

ReaderProcess::Options JetReader::DefaultOptions()
{
    ReaderProcess::Options options;
    // Unset, empty, non-numeric, zero or negative text leaves the default timeout, as strtol gives
    // 0 for text without leading digits. The variable is read again for each JetReader built
    // without other options.
    if (const char *ms = std::getenv("VANTOREL_JETREADER_STALL_MS"); ms && *ms) {
        const long v = std::strtol(ms, nullptr, 10);
        if (v > 0) {
            options.stallTimeout = std::chrono::milliseconds(v);
        }
    }
    return options;
}

// The file is kept by reference, so it must outlive this reader.
JetReader::JetReader(const DatabaseFile &file)
    : m_file(file), m_helper(ReaderProcess::HelperPath()), m_options(DefaultOptions())
{
}

void JetReader::Run(const std::vector<std::string> &args, RowStreamParser &parser,
                    const std::string &table) const
{
    const std::string subject = table.empty() ? "the table list" : "table " + table;
    const ReaderProcess::Outcome o = ReaderProcess::Run(
        m_helper, args, [&parser](const char *data, std::size_t n) { return parser.Feed(data, n); },
        m_options);
    // Faults of the reader program itself are its own, never the file's: only what the helper
    // reports (its exit codes with a diagnosis) and a malformed stream of its making speak of
    // the file.
    const auto helperFault = [&](const std::string &why) {
        return Error("The reader program " + m_helper + " could not run (" + why + ").");
    };
    const auto damaged = [&](const std::string &why) {
        return Error("The database file " + m_file.path + " is damaged (" + subject +
                     " could not be read: " + why + ").");
    };
    // A run that did not start, stalled or was killed is settled here, whatever the parser holds.
    // The other outcomes go on to the checks below, whose order decides the message.
    switch (o.status) {
        case ReaderProcess::Status::StartFailed:
            throw helperFault(o.startError);
        case ReaderProcess::Status::Stalled:
        case ReaderProcess::Status::TimedOut:
            throw Error("The reader program " + m_helper + " timed out reading " + subject +
                        " of the database file " + m_file.path + ".");
        case ReaderProcess::Status::Signaled:
            throw helperFault("it was ended by signal " + std::to_string(o.signal) + ", " +
                              strsignal(o.signal));
        case ReaderProcess::Status::Rejected:
        case ReaderProcess::Status::Exited:
            break;
    }
    // Without the signature the output is not blamed on the file. A helper that wrote nothing but
    // ended with an error code passes on, so that its own report is used below.
    if (!parser.SignatureSeen() && (o.status == ReaderProcess::Status::Rejected ||
                                    parser.ByteCount() > 0 || o.exitCode == stream::ExitOk)) {
        throw helperFault(parser.ByteCount() == 0 ? "it gave no output"
                                                  : "its output is not the reader's");
    }
    if (o.status == ReaderProcess::Status::Rejected || parser.Failed()) {
        throw damaged("its data is malformed: " + parser.ErrorText());
    }
    if (o.exitCode == stream::ExitTooLong) {
        throw Error("The database file " + m_file.path +
                    " holds more data than Vantorel can read (" +
                    (table.empty() ? subject : table) + ").");
    }
    // A file fault code without a diagnosis falls through and is told as the helper's fault.
    if (IsFileFault(o.exitCode) && !o.diagnosis.empty()) {
        throw damaged(o.diagnosis);
    }
    if (o.exitCode != stream::ExitOk) {
        throw helperFault("it ended with exit code " + std::to_string(o.exitCode) +
                          (o.diagnosis.empty() ? "" : ": " + o.diagnosis));
    }
    // A successful exit is not enough: the parser must accept the end of the stream too.
    if (!parser.Finish()) {
        throw damaged("its data is malformed: " + parser.ErrorText());
    }
}

std::vector<CatalogTable> JetReader::ReadCatalog() const
{
    CatalogSink sink;
    RowStreamParser parser(RowStreamParser::Mode::Catalog, LimitsFor(m_file), sink);
    Run({"catalog", m_file.path}, parser, {});
    // The move is needed because a member of a local is not moved implicitly on return; the list
    // would be copied.
    return std::move(sink.tables);
}

void JetReader::ReadTable(const CatalogTable &table,
                          const std::function<void(std::span<const StreamValue>)> &onRow) const
{
    RowSink sink(onRow);
    RowStreamParser::Limits limits = LimitsFor(m_file);
    limits.columns = static_cast<int>(table.columns.size());
    RowStreamParser parser(RowStreamParser::Mode::Rows, limits, sink);
    Run({"rows", m_file.path, std::to_string(table.catalogIndex), table.name}, parser, table.name);
}

}  // namespace ado
