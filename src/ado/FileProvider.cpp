#include "FileProvider.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "AsciiCase.h"
#include "ConnectionText.h"
#include "Error.h"
#include "FileWatch.h"
#include "JetReader.h"
#include "SqliteMirror.h"

namespace ado {

namespace {

const char *const Providers[] = {"Microsoft.Jet.OLEDB.3.51", "Microsoft.Jet.OLEDB.4.0"};

}  // namespace

FileProvider::FileProvider(IndexesFor indexesFor) : m_indexesFor(std::move(indexesFor)) {}

FileProvider::~FileProvider() = default;

std::unique_ptr<FileProvider> FileProvider::Open(const std::string &connectionText,
                                                 const Request &request)
{
    const ConnectionText text = ConnectionText::Parse(connectionText);
    if (!text.Ok()) {
        throw Error(text.ErrorText());
    }
    const std::optional<std::string> provider = text.Value("Provider");
    if (!provider || provider->empty()) {
        throw Error("The connection text names no provider.");
    }
    bool known = false;
    for (const char *p : Providers) {
        known = known || EqualsAsciiNoCase(*provider, p);
    }
    if (!known) {
        const std::string shown = ConnectionText::KeyForMessage(*provider);
        throw Error("The provider " + (shown == "a key" ? std::string("given") : shown) +
                    " is not available; database files open through Microsoft.Jet.OLEDB.3.51 "
                    "or Microsoft.Jet.OLEDB.4.0, database servers through PostgreSQL.");
    }
    const std::optional<std::string> source = text.Value("Data Source");
    if (!source || source->empty()) {
        throw Error("The connection text names no data source (Data Source=...).");
    }
    if (!request.user.empty() || !request.password.empty()) {
        throw Error(
            "The database is opened without a user name and password; none may be "
            "given.");
    }
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(*source, ec);
    if (ec) {
        path = *source;
    }
    std::unique_ptr<FileProvider> opened(new FileProvider(request.indexesFor));
    opened->Load(DatabaseFile::Check(path.lexically_normal().string()));
    return opened;
}

void FileProvider::Load(const DatabaseFile &checked)
{
    // Build the new state completely before replacing the old one: a failure leaves it as it was.
    std::vector<CatalogTable> catalog = JetReader(checked).ReadCatalog();
    auto mirror = std::make_unique<SqliteMirror>(checked.path);
    // Watch first, then compare: a change between the check and the watch is not missed.
    auto watch = std::make_unique<FileWatch>(checked.path);
    FileIdentity now;
    if (!DatabaseFile::Stat(checked.path, now) || now != checked.identity) {
        watch->Invalidate();
    }
    m_file = checked;
    m_watch = std::move(watch);
    m_catalog = std::move(catalog);
    m_mirror = std::move(mirror);
    m_failedTables.clear();
}

void FileProvider::Refresh(bool /*inRead*/)
{
    if (!m_watch || m_watch->MayHaveChanged()) {
        try {
            CompareWithDisk();
        } catch (...) {
            // Until the file is readable again, every query looks at it afresh.
            if (m_watch) {
                m_watch->Invalidate();
            }
            throw;
        }
    }
    if (!m_mirror) {
        Load(DatabaseFile::Check(m_file.path));
    }
}

void FileProvider::CompareWithDisk()
{
    FileIdentity now;
    int err = 0;
    if (!DatabaseFile::Stat(m_file.path, now, &err)) {
        if (err == ENOENT || err == ENOTDIR) {
            throw Error("The database file " + m_file.path + " does not exist.");
        }
        throw Error("The database file " + m_file.path + " cannot be reached (" +
                    std::strerror(err) + ").");
    }
    if (now == m_file.identity) {
        return;
    }
    // The file was replaced or rewritten: everything mirrored so far is stale.
    m_mirror.reset();
    Load(DatabaseFile::Check(m_file.path));
}

std::string FileProvider::ChangeSinceRead() const
{
    FileIdentity now;
    if (DatabaseFile::Stat(m_file.path, now) && now == m_file.identity) {
        return {};
    }
    try {
        DatabaseFile::Check(m_file.path);
    } catch (const Error &e) {
        return e.Description();
    }
    return "The database file " + m_file.path + " was changed while it was being read.";
}

void FileProvider::MirrorTable(const CatalogTable &table, bool inRead)
{
    const bool callerFailed = false;
    ReadChecked(
        table, inRead,
        [&] {
            m_mirror->MirrorTable(table, m_indexesFor(table.name), JetReader(m_file),
                                  [this] { CheckUnchanged(); });
        },
        callerFailed);
}

void FileProvider::StreamTable(const CatalogTable &table, bool inRead,
                               const std::function<void(std::span<const StreamValue>)> &onRow)
{
    bool callerFailed = false;
    ReadChecked(
        table, inRead,
        [&] {
            JetReader(m_file).ReadTable(table, [&](std::span<const StreamValue> row) {
                callerFailed = true;
                onRow(row);
                callerFailed = false;
            });
            CheckUnchanged();
        },
        callerFailed);
}

void FileProvider::CheckUnchanged() const
{
    if (const std::string change = ChangeSinceRead(); !change.empty()) {
        throw Error(change);
    }
}

void FileProvider::ReadChecked(const CatalogTable &table, bool inRead,
                               const std::function<void()> &read, const bool &callerFailed)
{
    if (const auto failed = m_failedTables.find(table.name); failed != m_failedTables.end()) {
        throw Error(failed->second);
    }
    // Every table comes from the state of the file that the catalog was read from: a change
    // before the table's reading or during it fails the table (and, within a consistent read,
    // the whole read), rather than mixing two states.
    try {
        CheckUnchanged();
        read();
    } catch (const Error &e) {
        if (callerFailed) {
            throw;  // the caller's own, not the file's
        }
        // A reader that failed while the file changed under it failed because of the change.
        std::string description = ChangeSinceRead();
        if (description.empty()) {
            description = e.Description();
        } else if (m_watch) {
            m_watch->Invalidate();
        }
        if (inRead) {
            m_failedTables.emplace(table.name, description);
        }
        throw Error(description);
    }
}

}  // namespace ado
