#include "JetReader.h"

#include <signal.h>

#include <cstdlib>
#include <cstring>

#include "Error.h"

namespace ado {

namespace {

RowStreamParser::Limits LimitsFor(const DatabaseFile &file)
{
    RowStreamParser::Limits limits;
    limits.maxTotalBytes = file.identity.size * 64 + (1u << 20);
    limits.maxTextBytes = 16u << 20;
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
    const std::function<void(std::span<const StreamValue>)> &m_f;
};

std::string Reason(const ReaderProcess::Outcome &o)
{
    switch (o.status) {
        case ReaderProcess::Status::Stalled:
            return "the reader stopped responding";
        case ReaderProcess::Status::TimedOut:
            return "the reader took too long";
        case ReaderProcess::Status::Signaled:
            if (o.signal == SIGXCPU) {
                return "the reader used too much processor time";
            }
            if (o.signal == SIGABRT) {
                return "the reader aborted, possibly out of memory";
            }
            return std::string("the reader crashed (") + strsignal(o.signal) + ")";
        case ReaderProcess::Status::Exited:
            if (!o.diagnosis.empty()) {
                return o.diagnosis;
            }
            return "the reader failed with exit code " + std::to_string(o.exitCode);
        case ReaderProcess::Status::Rejected:
        case ReaderProcess::Status::StartFailed:
            break;
    }
    return "the reader failed";
}

}  // namespace

ReaderProcess::Options JetReader::DefaultOptions()
{
    ReaderProcess::Options options;
    if (const char *ms = std::getenv("VANTOREL_JETREADER_STALL_MS"); ms && *ms) {
        const long v = std::strtol(ms, nullptr, 10);
        if (v > 0) {
            options.stallTimeout = std::chrono::milliseconds(v);
        }
    }
    return options;
}

JetReader::JetReader(const DatabaseFile &file)
    : m_file(file), m_helper(ReaderProcess::HelperPath()), m_options(DefaultOptions())
{
}

void JetReader::Run(const std::vector<std::string> &args, RowStreamParser &parser,
                    const std::string &what) const
{
    const ReaderProcess::Outcome o = ReaderProcess::Run(
        m_helper, args, [&parser](const char *data, std::size_t n) { return parser.Feed(data, n); },
        m_options);
    if (o.status == ReaderProcess::Status::StartFailed) {
        throw Error("The database file " + m_file.path + " cannot be read: the reader program " +
                    "could not be started (" + o.startError + ").");
    }
    const auto damaged = [&](const std::string &why) {
        return Error("The database file " + m_file.path + " is damaged (" + what + ": " + why +
                     ").");
    };
    if (o.status == ReaderProcess::Status::Rejected || parser.Failed()) {
        throw damaged("its data is malformed: " + parser.ErrorText());
    }
    if (o.status != ReaderProcess::Status::Exited || o.exitCode != stream::ExitOk) {
        throw damaged(Reason(o));
    }
    if (!parser.Finish()) {
        throw damaged("its data is malformed: " + parser.ErrorText());
    }
}

std::vector<CatalogTable> JetReader::ReadCatalog() const
{
    CatalogSink sink;
    RowStreamParser parser(RowStreamParser::Mode::Catalog, LimitsFor(m_file), sink);
    Run({"catalog", m_file.path}, parser, "the table list could not be read");
    return std::move(sink.tables);
}

void JetReader::ReadTable(const CatalogTable &table,
                          const std::function<void(std::span<const StreamValue>)> &onRow) const
{
    RowSink sink(onRow);
    RowStreamParser::Limits limits = LimitsFor(m_file);
    limits.columns = static_cast<int>(table.columns.size());
    RowStreamParser parser(RowStreamParser::Mode::Rows, limits, sink);
    Run({"rows", m_file.path, std::to_string(table.catalogIndex), table.name}, parser,
        "table " + table.name + " could not be read");
}

}  // namespace ado
