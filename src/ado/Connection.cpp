#include "Connection.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "ConnectionText.h"
#include "DatabaseFile.h"
#include "Error.h"
#include "FileWatch.h"
#include "JetReader.h"
#include "Recordset.h"
#include "ServerDatabase.h"
#include "ServerText.h"
#include "SqliteMirror.h"

namespace ado {

namespace {

std::atomic<long> g_liveCount{0};

const char *const Providers[] = {"Microsoft.Jet.OLEDB.3.51", "Microsoft.Jet.OLEDB.4.0"};

bool EqualsAsciiNoCase(const std::string &a, const std::string &b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

/// "JS*VR000" stands for every setup table: '*' matches an optional '-' and decimal digits.
bool TableMatches(const std::string &pattern, const std::string &table)
{
    const std::size_t star = pattern.find('*');
    if (star == std::string::npos) {
        return EqualsAsciiNoCase(pattern, table);
    }
    const std::string head = pattern.substr(0, star);
    const std::string tail = pattern.substr(star + 1);
    if (table.size() <= head.size() + tail.size() ||
        !EqualsAsciiNoCase(table.substr(0, head.size()), head) ||
        !EqualsAsciiNoCase(table.substr(table.size() - tail.size()), tail)) {
        return false;
    }
    std::string middle = table.substr(head.size(), table.size() - head.size() - tail.size());
    if (middle.front() == '-') {
        middle.erase(0, 1);
    }
    return !middle.empty() && middle.find_first_not_of("0123456789") == std::string::npos;
}

/// The table name of SQLite's "no such table: X" message, without a "main." schema prefix.
bool MissingTable(const std::string &message, std::string &table)
{
    static const std::string prefix = "no such table: ";
    if (message.rfind(prefix, 0) != 0) {
        return false;
    }
    table = message.substr(prefix.size());
    if (table.rfind("main.", 0) == 0) {
        table.erase(0, 5);
    }
    return !table.empty();
}

}  // namespace

bool IndexApplies(const IndexSpec &wanted, const std::string &table)
{
    return TableMatches(wanted.table, table);
}

class Connection::Impl
{
public:
    void Open(const std::string &connectionText, const std::string &user,
              const std::string &password);
    std::shared_ptr<Recordset> Execute(const std::string &command,
                                       const std::vector<std::string> &parameters);
    void ExecuteEach(const std::string &command, const std::vector<std::string> &parameters,
                     const std::function<void(const std::vector<FieldValue> &)> &row);
    /// Counts and checks a query, mirrors the tables it names, and gives its statement.
    sqlite3_stmt *Prepare(const std::string &command);
    void Verify();
    /// For a server: the message for a query naming `table`, when that table is there but was
    /// not copied (no right to read it, a clash of names); empty otherwise.
    std::string RefusedTable(const std::string &table) const;
    void MirrorTables(const std::vector<std::string> &tables);
    std::string ChangeSinceRead() const;
    void NoteReadFailure(const Error &e)
    {
        if (consistentReads > 0 && readFailure.empty()) {
            readFailure = e.Description();
        }
    }

    bool open = false;
    std::string dataSource;
    std::string serverText;  // the server's connection text as given; empty for a file
    std::string serverName;
    std::uint64_t executeCount = 0;
    int consistentReads = 0;  // nesting of BeginConsistentRead
    // Tables whose reading failed during the current consistent read, with the error: a
    // damaged table is read once per user action, not once per query (each try may cost the
    // reader's stall timeout).
    std::unordered_map<std::string, std::string> failedTables;
    bool checkedInRead = false;  // the file was checked since the outermost Begin
    // The first failure to read the file met during the current consistent read.
    std::string readFailure;
    std::vector<IndexSpec> indexes;
    std::vector<std::string> neededTables;  // for a server: the tables it copies; empty: all
    // The database server, when the connection text names one instead of a file.
    std::unique_ptr<ServerDatabase> server;
    // The failure of the server met in the current consistent read: not met again per query.
    std::string serverFailure;
    const DatabaseFile &File() const { return m_file; }

private:
    void OpenServer(const std::string &connectionText, const std::string &user,
                    const std::string &password);
    void VerifyServer();
    void Load(const DatabaseFile &checked);
    void CheckBeforeQuery();
    void MirrorTable(const CatalogTable &table);
    void Refresh();
    void CompareWithDisk();
    const CatalogTable *FindTable(const std::string &name) const;
    std::vector<std::vector<std::string>> IndexesFor(const std::string &table) const;

    DatabaseFile m_file;
    std::unique_ptr<FileWatch> m_watch;
    std::vector<CatalogTable> m_catalog;
    std::unique_ptr<SqliteMirror> m_mirror;
};

void Connection::Impl::Open(const std::string &connectionText, const std::string &user,
                            const std::string &password)
{
    if (open) {
        throw Error("The connection is already open.");
    }
    if (ServerText::NamesServer(connectionText)) {
        OpenServer(connectionText, user, password);
        return;
    }
    if (connectionText.find("://") != std::string::npos &&
        ServerText::LooksLikeConnectionText(connectionText)) {
        throw Error(
            "The address names no database this program opens: a database server's address "
            "starts with postgresql:// or postgres://.");
    }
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
    if (!user.empty() || !password.empty()) {
        throw Error(
            "The database is opened without a user name and password; none may be "
            "given.");
    }
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(*source, ec);
    if (ec) {
        path = *source;
    }
    const DatabaseFile checked = DatabaseFile::Check(path.lexically_normal().string());
    Load(checked);
    dataSource = m_file.path;
    open = true;
}

void Connection::Impl::OpenServer(const std::string &connectionText, const std::string &user,
                                  const std::string &password)
{
    if (!user.empty() || !password.empty()) {
        throw Error(
            "The database server is opened with the user of its connection text and the "
            "password from the PostgreSQL password file or environment; none may be given.");
    }
    auto opened = std::make_unique<ServerDatabase>(ServerText::Parse(connectionText), neededTables);
    m_file = DatabaseFile{};
    m_file.path = opened->Description();  // names the server in the messages
    server = std::move(opened);
    try {
        VerifyServer();
    } catch (...) {
        server.reset();
        m_mirror.reset();
        m_catalog.clear();
        throw;
    }
    dataSource = m_file.path;
    serverText = connectionText;
    serverName = server->ShortName();
    open = true;
}

void Connection::Impl::VerifyServer()
{
    if (consistentReads > 0 && !serverFailure.empty()) {
        throw Error(serverFailure);
    }
    try {
        server->Refresh(m_mirror, m_catalog,
                        [this](const std::string &table) { return IndexesFor(table); });
    } catch (const Error &e) {
        if (consistentReads > 0) {
            serverFailure = e.Description();
        }
        throw;
    }
    checkedInRead = consistentReads > 0;
}

void Connection::Impl::Load(const DatabaseFile &checked)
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
    failedTables.clear();
}

void Connection::Impl::Refresh()
{
    if (m_watch && !m_watch->MayHaveChanged()) {
        return;
    }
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

void Connection::Impl::CompareWithDisk()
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

const CatalogTable *Connection::Impl::FindTable(const std::string &name) const
{
    for (const CatalogTable &t : m_catalog) {
        if (t.name == name) {
            return &t;
        }
    }
    const CatalogTable *found = nullptr;
    for (const CatalogTable &t : m_catalog) {
        if (EqualsAsciiNoCase(t.name, name)) {
            if (found) {
                return nullptr;  // ambiguous
            }
            found = &t;
        }
    }
    return found;
}

std::vector<std::vector<std::string>> Connection::Impl::IndexesFor(const std::string &table) const
{
    std::vector<std::vector<std::string>> sets;
    for (const IndexSpec &wanted : indexes) {
        if (TableMatches(wanted.table, table)) {
            sets.push_back(wanted.columns);
        }
    }
    return sets;
}

void Connection::Impl::Verify()
{
    if (!open) {
        throw Error("The connection is not open.");
    }
    if (consistentReads > 0 && checkedInRead) {
        // The read answers from the state it began with: a change since is its failure, never a
        // reason to read the file again halfway through.
        if (const std::string change = ChangeSinceRead(); !change.empty()) {
            const Error e(change);
            NoteReadFailure(e);
            throw e;
        }
        return;
    }
    if (server) {
        VerifyServer();
        return;
    }
    Refresh();
    if (!m_mirror) {
        Load(DatabaseFile::Check(m_file.path));
    }
    checkedInRead = consistentReads > 0;
}

std::shared_ptr<Recordset> Connection::Impl::Execute(const std::string &command,
                                                     const std::vector<std::string> &parameters)
{
    // Prepared first: the check before a query may put a new mirror in place.
    sqlite3_stmt *st = Prepare(command);
    return m_mirror->Run(st, parameters);
}

void Connection::Impl::ExecuteEach(const std::string &command,
                                   const std::vector<std::string> &parameters,
                                   const std::function<void(const std::vector<FieldValue> &)> &row)
{
    sqlite3_stmt *st = Prepare(command);
    m_mirror->RunEach(st, parameters, row);
}

sqlite3_stmt *Connection::Impl::Prepare(const std::string &command)
{
    ++executeCount;
    if (!open) {
        throw Error("The connection is not open.");
    }
    CheckBeforeQuery();
    // Each round mirrors one more table; a command names at most every table of the catalog.
    for (std::size_t round = 0; round <= m_catalog.size() + 1; ++round) {
        std::string error;
        sqlite3_stmt *st = m_mirror->Statement(command, error);
        if (st) {
            return st;
        }
        std::string missing;
        if (!MissingTable(error, missing)) {
            static const std::string noColumn = "no such column: ";
            if (error.rfind(noColumn, 0) == 0) {
                throw Error("The database " + m_file.path + " has no column named " +
                            error.substr(noColumn.size()) + " in the tables the query reads.");
            }
            throw Error("The query could not run on the database " + m_file.path + ": " + error +
                        ".");
        }
        const CatalogTable *table = FindTable(missing);
        if (const std::string refused = table ? std::string() : RefusedTable(missing);
            !refused.empty()) {
            // There, but not to be read: that is no absence of data, the action must fail.
            const Error e(refused);
            NoteReadFailure(e);
            throw e;
        }
        if (!table || m_mirror->HasTable(table->name)) {
            throw Error("The database " + m_file.path + " has no table named " + missing + ".");
        }
        MirrorTable(*table);
    }
    throw Error("The query could not run on the database " + m_file.path + ".");
}

void Connection::Impl::CheckBeforeQuery()
{
    // Within a consistent read whose file check succeeded, the mirror is the one checked.
    if (consistentReads == 0 || !checkedInRead) {
        try {
            Verify();
        } catch (const Error &e) {
            NoteReadFailure(e);
            throw;
        }
    }
}

std::string Connection::Impl::ChangeSinceRead() const
{
    // A server's tables are copied from one snapshot: nothing committed later is ever seen.
    if (server) {
        return {};
    }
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

void Connection::Impl::MirrorTable(const CatalogTable &table)
{
    if (const auto failed = failedTables.find(table.name); failed != failedTables.end()) {
        throw Error(failed->second);
    }
    // Every table of the mirror comes from the state of the file that the catalog was read
    // from: a change before the table's reading or during it fails the table (and, within a
    // consistent read, the whole read), rather than mixing two states.
    const auto checkUnchanged = [this] {
        if (const std::string change = ChangeSinceRead(); !change.empty()) {
            throw Error(change);
        }
    };
    try {
        checkUnchanged();
        m_mirror->MirrorTable(table, IndexesFor(table.name), JetReader(m_file), checkUnchanged);
    } catch (const Error &e) {
        // A reader that failed while the file changed under it failed because of the change.
        std::string description = ChangeSinceRead();
        if (description.empty()) {
            description = e.Description();
        } else if (m_watch) {
            m_watch->Invalidate();
        }
        if (consistentReads > 0) {
            failedTables.emplace(table.name, description);
        }
        const Error reported(description);
        NoteReadFailure(reported);
        throw reported;
    }
}

std::string Connection::Impl::RefusedTable(const std::string &table) const
{
    if (!server) {
        return {};
    }
    for (const ServerDatabase::RefusedTable &r : server->Refused()) {
        if (r.name == table) {
            return r.message;
        }
    }
    for (const ServerDatabase::RefusedTable &r : server->Refused()) {
        if (EqualsAsciiNoCase(r.name, table)) {
            return r.message;
        }
    }
    return {};
}

void Connection::Impl::MirrorTables(const std::vector<std::string> &tables)
{
    if (!open) {
        throw Error("The connection is not open.");
    }
    CheckBeforeQuery();
    for (const std::string &name : tables) {
        const CatalogTable *table = FindTable(name);
        if (const std::string refused = table ? std::string() : RefusedTable(name);
            !refused.empty()) {
            const Error e(refused);
            NoteReadFailure(e);
            throw e;
        }
        if (table && !m_mirror->HasTable(table->name)) {
            MirrorTable(*table);
        }
    }
}

Connection::Connection() : d(std::make_unique<Impl>())
{
    ++g_liveCount;
}

Connection::~Connection()
{
    --g_liveCount;
}

std::shared_ptr<Connection> Connection::Create()
{
    return std::shared_ptr<Connection>(new Connection());
}

void Connection::Open(const std::string &connectionText, const std::string &user,
                      const std::string &password, long /*options*/)
{
    d->Open(connectionText, user, password);
}

bool Connection::NamesServer(const std::string &text)
{
    return ServerText::NamesServer(text);
}

bool Connection::LooksLikeConnectionText(const std::string &text)
{
    return ServerText::LooksLikeConnectionText(text);
}

bool Connection::HoldsPassword(const std::string &text)
{
    return ServerText::HoldsPassword(text);
}

int Connection::State() const
{
    return d->open ? 1 : 0;
}

std::shared_ptr<Recordset> Connection::Execute(const std::string &commandText,
                                               const std::vector<std::string> &parameters)
{
    return d->Execute(commandText, parameters);
}

void Connection::ExecuteEach(const std::string &commandText,
                             const std::vector<std::string> &parameters,
                             const std::function<void(const std::vector<FieldValue> &row)> &row)
{
    d->ExecuteEach(commandText, parameters, row);
}

void Connection::BeginConsistentRead()
{
    ++d->consistentReads;
}

void Connection::Verify()
{
    d->Verify();
}

void Connection::EndConsistentRead()
{
    if (d->consistentReads > 0 && --d->consistentReads == 0) {
        d->checkedInRead = false;
        d->failedTables.clear();
        d->readFailure.clear();
        d->serverFailure.clear();
    }
}

void Connection::CheckConsistentRead() const
{
    if (d->consistentReads == 0) {
        return;
    }
    if (!d->readFailure.empty()) {
        throw Error(d->readFailure);
    }
    if (d->open && d->checkedInRead) {
        if (const std::string change = d->ChangeSinceRead(); !change.empty()) {
            throw Error(change);
        }
    }
}

void Connection::MirrorTables(const std::vector<std::string> &tables)
{
    d->MirrorTables(tables);
}

void Connection::SetLookupIndexes(std::vector<IndexSpec> indexes)
{
    d->indexes = std::move(indexes);
}

void Connection::SetNeededTables(std::vector<std::string> tables)
{
    d->neededTables = std::move(tables);
}

void Connection::Interrupt()
{
    if (d->server) {
        d->server->Interrupt();
    }
}

const std::string &Connection::DataSource() const
{
    return d->dataSource;
}

const std::string &Connection::ServerConnectionText() const
{
    return d->serverText;
}

const std::string &Connection::ServerName() const
{
    return d->serverName;
}

std::string Connection::FileFormat() const
{
    return d->open ? d->File().FormatName() : std::string();
}

bool Connection::HasDatabasePassword() const
{
    return d->open && d->File().HasPassword();
}

std::uint64_t Connection::ExecuteCount() const
{
    return d->executeCount;
}

std::uint64_t Connection::ServerRoundTrips() const
{
    return d->server ? d->server->RoundTrips() : 0;
}

long Connection::LiveCount()
{
    return g_liveCount.load();
}

}  // namespace ado
