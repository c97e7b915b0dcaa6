#include "SqliteMirror.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "Error.h"
#include "JetReader.h"
#include "MirrorValue.h"
#include "Recordset.h"
#include "RowStreamParser.h"

namespace ado {

namespace {

constexpr std::size_t MaxCachedStatements = 512;

constexpr const char *DeclInt16 = MirrorValue::Int16;
constexpr const char *DeclInt32 = MirrorValue::Int32;
constexpr const char *DeclInt64 = MirrorValue::Int64;
constexpr const char *DeclDouble = MirrorValue::Double;
constexpr const char *DeclText = MirrorValue::Text;
constexpr const char *DeclOther = MirrorValue::Other;

const char *JetDeclaredType(std::uint8_t jetType)
{
    return MirrorValue::DeclaredType(jetType);
}

/// An identifier quoted with SQLite's %w rules (inner double quotes doubled).
std::string Quoted(const std::string &name)
{
    char *q = sqlite3_mprintf("\"%w\"", name.c_str());
    std::string s = q ? q : "\"\"";
    sqlite3_free(q);
    return s;
}

bool EqualsAsciiNoCase(const std::string &a, const std::string &b)
{
    return sqlite3_stricmp(a.c_str(), b.c_str()) == 0 && a.size() == b.size();
}

bool IsBlankTail(const char *tail)
{
    for (; tail && *tail; ++tail) {
        if (!std::strchr(" \t\r\n;", *tail)) {
            return false;
        }
    }
    return true;
}

/// SQLite keeps memory statistics under a global mutex on every allocation; the mirror needs no
/// statistics. Only possible before SQLite initialises, so it is done before the first open (and
/// is left as it is when something else in the process initialised SQLite first).
void ConfigureSqliteOnce()
{
    static const bool done = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)done;
}

/// The value SQLite gives back for an integer stored in a column of declared type `decl`, as a
/// query over the mirror delivers it.
FieldValue IntegerValue(sqlite3_int64 v, const char *decl)
{
    return MirrorValue::FromInteger(v, decl);
}

/// Collects the tables a statement reads while it is prepared (an authorizer).
int CollectTablesRead(void *context, int action, const char *table, const char * /*column*/,
                      const char * /*schema*/, const char * /*trigger*/)
{
    if (action == SQLITE_READ && table != nullptr && *table != '\0') {
        auto *tables = static_cast<std::vector<std::string> *>(context);
        if (std::find(tables->begin(), tables->end(), table) == tables->end()) {
            tables->emplace_back(table);
        }
    }
    return SQLITE_OK;
}

// How a kept value is written: a tag byte, then 8 bytes of a number, or a text's length (one
// byte up to 255, else four) and its bytes.
enum KeptTag : char { KeptNull, KeptInteger, KeptReal, KeptText, KeptShortText };

/// Appends `v`, to go into a column of declared type `decl`, to `bytes`; false when the
/// mirror would not give it back as it is (SQLite's column affinity would convert it, a NaN
/// would become Null, a negative zero a positive one).
bool AppendKept(std::string &bytes, const StreamValue &v, const char *decl)
{
    const bool other = decl == DeclOther;
    switch (v.tag) {
        case stream::ValueTag::Null:
            bytes.push_back(KeptNull);
            return true;
        case stream::ValueTag::Int16:
        case stream::ValueTag::Int32:
        case stream::ValueTag::Int64: {
            if (!other && decl != DeclInt16 && decl != DeclInt32 && decl != DeclInt64) {
                return false;
            }
            bytes.push_back(KeptInteger);
            char raw[sizeof v.integer];
            std::memcpy(raw, &v.integer, sizeof raw);
            bytes.append(raw, sizeof raw);
            return true;
        }
        case stream::ValueTag::Double: {
            if ((!other && decl != DeclDouble) || std::isnan(v.real) ||
                (v.real == 0 && std::signbit(v.real))) {
                return false;
            }
            bytes.push_back(KeptReal);
            char raw[sizeof v.real];
            std::memcpy(raw, &v.real, sizeof raw);
            bytes.append(raw, sizeof raw);
            return true;
        }
        case stream::ValueTag::Text: {
            if ((!other && decl != DeclText) || v.text.size() > 0x7FFFFFFFu) {
                return false;
            }
            if (v.text.size() <= 0xFF) {
                // Most identifiers and descriptions: a length byte.
                bytes.push_back(KeptShortText);
                bytes.push_back(static_cast<char>(v.text.size()));
            } else {
                bytes.push_back(KeptText);
                const auto length = static_cast<std::uint32_t>(v.text.size());
                char raw[sizeof length];
                std::memcpy(raw, &length, sizeof raw);
                bytes.append(raw, sizeof raw);
            }
            bytes.append(v.text.data(), v.text.size());
            return true;
        }
    }
    return false;
}

/// The page cache while an index is built later (see BuildIndexes).
constexpr std::uint64_t BuildCacheBytes = 2u << 20;

/// The statement that gives the page cache `bytes`.
std::string CacheSizePragma(std::uint64_t bytes)
{
    return "PRAGMA cache_size=" + std::to_string(-static_cast<std::int64_t>(bytes / 1024));
}

}  // namespace

std::uint64_t SqliteMirror::SizeLimit()
{
    constexpr std::uint64_t MiB = 1u << 20;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    std::uint64_t limit = 512 * MiB;
    if (pages > 0 && pageSize > 0) {
        limit = std::max(
            limit, static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / 4);
    }
    if (const char *env = std::getenv("VANTOREL_MIRROR_LIMIT_MB"); env && *env) {
        char *end = nullptr;
        const unsigned long long mb = std::strtoull(env, &end, 10);
        if (end && *end == '\0' && mb > 0 && mb < limit / MiB) {
            limit = mb * MiB;
        }
    }
    return limit;
}

std::uint64_t SqliteMirror::SizeUsed()
{
    // Apart from the cache of statements: measuring never finalizes a statement given out.
    if (!m_pageCount &&
        sqlite3_prepare_v2(m_db, "PRAGMA page_count", -1, &m_pageCount, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_pageCount);
        m_pageCount = nullptr;
        Fail("measured");
    }
    sqlite3_reset(m_pageCount);
    const std::uint64_t pages =
        sqlite3_step(m_pageCount) == SQLITE_ROW
            ? static_cast<std::uint64_t>(sqlite3_column_int64(m_pageCount, 0))
            : 0;
    sqlite3_reset(m_pageCount);
    return pages * m_pageSize;
}

void SqliteMirror::TooMuchData(const std::string &table) const
{
    throw Error("The " + m_subject + " holds more data than Vantorel can read (" + table + ").");
}

SqliteMirror::SqliteMirror(std::string dataSource, std::string subject)
    : m_dataSource(std::move(dataSource)),
      m_subject(subject.empty() ? "database file " + m_dataSource : std::move(subject)),
      m_sizeLimit(SizeLimit())
{
    ConfigureSqliteOnce();
    // An empty name: a private database in a temporary file that SQLite removes from the folder
    // as soon as it is made, so that nothing is left behind even when the program is killed.
    // One mirror is used by one thread at a time: no connection mutex.
    if (sqlite3_open_v2("", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string msg = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw Error("The database " + m_dataSource + " cannot be opened: " + msg + ".");
    }
    Exec(
        // The journal stays in memory, not OFF: a table whose reading fails is rolled back whole.
        // Sorting for an index stays in memory like the table being written (see MirrorTable).
        "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY; PRAGMA locking_mode=EXCLUSIVE;" +
        CacheSizePragma(KeptCacheBytes));
    if (std::string error; sqlite3_stmt *st = Statement("PRAGMA page_size", error)) {
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int64(st, 0) > 0) {
            m_pageSize = static_cast<std::uint64_t>(sqlite3_column_int64(st, 0));
        }
        sqlite3_reset(st);
    }
}

SqliteMirror::~SqliteMirror()
{
    ClearCache();
    sqlite3_finalize(m_pageCount);
    sqlite3_close(m_db);
    sqlite3_close(m_planner);
}

void SqliteMirror::ClearCache()
{
    for (auto &entry : m_cache) {
        sqlite3_finalize(entry.second);
    }
    m_cache.clear();
    m_columnNames.clear();
    m_tablesRead.clear();
}

void SqliteMirror::KeepSmallCache() noexcept
{
    sqlite3_exec(m_db, CacheSizePragma(KeptCacheBytes).c_str(), nullptr, nullptr, nullptr);
    sqlite3_db_release_memory(m_db);
}

namespace {

/// The folder SQLite puts its temporary files in (its unix VFS's order).
std::string TemporaryFolder()
{
    for (const char *variable : {"SQLITE_TMPDIR", "TMPDIR"}) {
        if (const char *dir = std::getenv(variable);
            dir && *dir && ::access(dir, W_OK | X_OK) == 0) {
            return dir;
        }
    }
    for (const char *dir : {"/var/tmp", "/usr/tmp", "/tmp"}) {
        if (::access(dir, W_OK | X_OK) == 0) {
            return dir;
        }
    }
    return ".";
}

/// Why writing the temporary file failed, as far as it can be told: SQLite's own message may be
/// stale ("not an error" after a failed cache flush) or say only "disk I/O error".
std::string WriteFailureReason(sqlite3 *db, int code)
{
    const int systemError = sqlite3_system_errno(db);
    std::string reason = systemError != 0    ? std::strerror(systemError)
                         : code != SQLITE_OK ? sqlite3_errstr(code)
                                             : sqlite3_errmsg(db);
    const std::string folder = TemporaryFolder();
    struct statvfs room = {};
    if (::statvfs(folder.c_str(), &room) == 0 &&
        static_cast<std::uint64_t>(room.f_bavail) * room.f_frsize < (std::uint64_t{1} << 20)) {
        reason += ": " +
                  std::to_string(static_cast<std::uint64_t>(room.f_bavail) * room.f_frsize >> 10) +
                  " KiB free in " + folder;
    }
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        reason += "; this process may write no file larger than " +
                  std::to_string(static_cast<std::uint64_t>(limit.rlim_cur) >> 10) +
                  " KiB (its file size limit)";
    }
    return reason;
}

}  // namespace

void SqliteMirror::FailWriting(const std::string &table, int code)
{
    const std::string reason = WriteFailureReason(m_db, code);
    throw Error("The " + m_subject + " could not be read (table " + table +
                "): its working copy cannot be written to the temporary folder (" + reason + ").");
}

void SqliteMirror::FailStoring(const std::string &table, const std::string &what)
{
    switch (sqlite3_errcode(m_db) & 0xFF) {
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            FailWriting(table, sqlite3_extended_errcode(m_db));
        default:
            Fail(what);
    }
}

void SqliteMirror::Fail(const std::string &what)
{
    throw Error("The database " + m_dataSource + " could not be " + what + ": " +
                sqlite3_errmsg(m_db) + ".");
}

void SqliteMirror::Exec(const std::string &sql)
{
    char *msg = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
        const std::string text = msg ? msg : "unknown error";
        sqlite3_free(msg);
        throw Error("The database " + m_dataSource + " could not be prepared for queries: " + text +
                    ".");
    }
}

sqlite3_stmt *SqliteMirror::Statement(const std::string &command, std::string &error)
{
    if (const auto it = m_cache.find(command); it != m_cache.end()) {
        return it->second;
    }
    sqlite3_stmt *st = nullptr;
    const char *tail = nullptr;
    if (command.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw Error("The command text is too long.");
    }
    // The tables it reads tell which of them need their indexes before it runs.
    std::vector<std::string> tablesRead;
    sqlite3_set_authorizer(m_db, CollectTablesRead, &tablesRead);
    const int rc = sqlite3_prepare_v3(m_db, command.data(), static_cast<int>(command.size()),
                                      SQLITE_PREPARE_PERSISTENT, &st, &tail);
    sqlite3_set_authorizer(m_db, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(m_db);
        sqlite3_finalize(st);
        return nullptr;
    }
    if (!st) {
        throw Error("The command text is empty.");
    }
    if (!IsBlankTail(tail)) {
        sqlite3_finalize(st);
        throw Error("The command text holds more than one statement.");
    }
    if (!sqlite3_stmt_readonly(st)) {
        sqlite3_finalize(st);
        throw Error("The command would change data; the database " + m_dataSource +
                    " is opened read only.");
    }
    if (m_cache.size() >= MaxCachedStatements) {
        ClearCache();
    }
    m_cache.emplace(command, st);
    if (!tablesRead.empty()) {
        m_tablesRead.emplace(st, std::move(tablesRead));
    }
    return st;
}

void SqliteMirror::BuildIndexesFor(sqlite3_stmt *statement)
{
    if (m_pendingIndexes.empty()) {
        return;
    }
    const auto read = m_tablesRead.find(statement);
    if (read == m_tablesRead.end()) {
        return;
    }
    // A copy: building measures the size and plans, which prepare statements of their own.
    const std::vector<std::string> tables = read->second;
    const char *sql = sqlite3_sql(statement);
    for (const std::string &table : tables) {
        if (m_pendingIndexes.count(table) != 0) {
            BuildIndexes(table, sql ? sql : "");
        }
    }
    // Its indexes are there now, whatever is built later: it is not looked at again.
    m_tablesRead.erase(statement);
}

void SqliteMirror::BuildAllIndexes(const std::string &table)
{
    if (m_pendingIndexes.count(table) != 0) {
        BuildIndexes(table, std::string());  // no statement to plan: every index
    }
}

std::vector<std::string> SqliteMirror::IndexesPlannedFor(const std::string &sql)
{
    std::vector<std::string> used;
    sqlite3_stmt *plan = nullptr;
    if (!m_planner || sql.empty() ||
        sqlite3_prepare_v2(m_planner, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &plan, nullptr) !=
            SQLITE_OK) {
        sqlite3_finalize(plan);
        return {"*"};
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(plan)) == SQLITE_ROW) {
        const auto *detail = reinterpret_cast<const char *>(sqlite3_column_text(plan, 3));
        // "SEARCH T USING INDEX name (A=?)", "SCAN T USING COVERING INDEX name", ...
        for (const char *at = detail ? std::strstr(detail, "INDEX ") : nullptr; at;
             at = std::strstr(at + 1, "INDEX ")) {
            const char *name = at + 6;
            used.emplace_back(name, std::strcspn(name, " "));
        }
    }
    sqlite3_finalize(plan);
    return rc == SQLITE_DONE ? used : std::vector<std::string>{"*"};
}

void SqliteMirror::BuildIndexes(const std::string &table, const std::string &sql)
{
    if (const auto failed = m_indexFailures.find(table); failed != m_indexFailures.end()) {
        throw Error(failed->second);
    }
    // Only the indexes the statement's plan uses, as it would be planned with all of them (in
    // a copy of the schema without rows): the plan is then the one every index gives, and a
    // table that a click reads by one index does not wait for the others.
    const std::vector<std::string> planned = IndexesPlannedFor(sql);
    const bool all = std::find(planned.begin(), planned.end(), "*") != planned.end();
    std::vector<std::pair<std::string, std::string>> &pending = m_pendingIndexes[table];
    std::vector<std::pair<std::string, std::string>> building;
    for (const auto &index : pending) {
        if (all || std::find(planned.begin(), planned.end(), index.first) != planned.end()) {
            building.push_back(index);
        }
    }
    if (building.empty()) {
        return;
    }
    // Built with a smaller cache still (sorted in pieces through temporary files): by the time
    // an index is needed a loaded structure may fill the memory, and the index must not add to
    // it. KeepSmallCache gives the cache its size back.
    try {
        Exec(CacheSizePragma(BuildCacheBytes));
        Exec("BEGIN");
        for (const auto &index : building) {
            if (sqlite3_exec(m_db, index.second.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                FailStoring(table, "indexed (table " + table + ")");
            }
            if (SizeUsed() > m_sizeLimit) {
                TooMuchData(table);
            }
        }
        if (const int flushed = sqlite3_db_cacheflush(m_db); flushed != SQLITE_OK) {
            FailWriting(table, flushed);
        }
        Exec("COMMIT");
    } catch (const Error &e) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        KeepSmallCache();
        m_indexFailures[table] = e.Description();
        throw;
    }
    KeepSmallCache();
    std::erase_if(pending, [&](const auto &index) {
        return std::find(building.begin(), building.end(), index) != building.end();
    });
    if (pending.empty()) {
        m_pendingIndexes.erase(table);
    }
}

void SqliteMirror::ForgetIndexFailures()
{
    m_indexFailures.clear();
}

void SqliteMirror::KeepRowsOfNextTable(std::vector<std::string> columns)
{
    m_keepNext = std::move(columns);
}

bool SqliteMirror::HasKeptRows(const std::string &table,
                               const std::vector<std::string> &columns) const
{
    const auto kept = m_kept.find(table);
    if (kept == m_kept.end()) {
        return false;
    }
    for (const std::string &wanted : columns) {
        if (std::none_of(
                kept->second.names.begin(), kept->second.names.end(),
                [&](const std::string &name) { return EqualsAsciiNoCase(name, wanted); })) {
            return false;
        }
    }
    return true;
}

std::optional<std::uint64_t> SqliteMirror::KeptRowCount(const std::string &table) const
{
    const auto kept = m_kept.find(table);
    if (kept == m_kept.end()) {
        return std::nullopt;
    }
    return kept->second.rows;
}

bool SqliteMirror::EachKeptRow(const std::string &table, const std::vector<std::string> &columns,
                               const std::function<void(const std::vector<FieldValue> &)> &row)
{
    if (!HasKeptRows(table, columns)) {
        return false;
    }
    const auto found = m_kept.find(table);
    KeptRows &kept = found->second;
    // For each kept column, the places in the row handed on that take its value.
    std::vector<std::vector<std::size_t>> places(kept.names.size());
    for (std::size_t at = 0; at < columns.size(); ++at) {
        for (std::size_t k = 0; k < kept.names.size(); ++k) {
            if (EqualsAsciiNoCase(kept.names[k], columns[at])) {
                places[k].push_back(at);
                break;
            }
        }
    }
    std::vector<FieldValue> values(columns.size());
    const char *at = kept.bytes.data();
    for (std::uint64_t r = 0; r < kept.rows; ++r) {
        for (std::size_t k = 0; k < kept.names.size(); ++k) {
            FieldValue value = FieldValue::Null();
            const char tag = *at++;
            if (tag == KeptInteger) {
                std::int64_t v = 0;
                std::memcpy(&v, at, sizeof v);
                at += sizeof v;
                value = IntegerValue(v, kept.types[k]);
            } else if (tag == KeptReal) {
                double v = 0;
                std::memcpy(&v, at, sizeof v);
                at += sizeof v;
                value = FieldValue::FromDouble(v);
            } else if (tag == KeptText || tag == KeptShortText) {
                std::uint32_t length = 0;
                if (tag == KeptShortText) {
                    length = static_cast<unsigned char>(*at++);
                } else {
                    std::memcpy(&length, at, sizeof length);
                    at += sizeof length;
                }
                value = FieldValue::FromText(std::string(at, length));
                at += length;
            }
            const std::vector<std::size_t> &to = places[k];
            if (!to.empty()) {
                for (std::size_t i = 1; i < to.size(); ++i) {
                    values[to[i]] = value;
                }
                values[to.front()] = std::move(value);
            }
        }
        row(values);
    }
    // Each column was asked for by one of the reads the rows were kept for: once every one has
    // been read, the rows go.
    for (std::size_t k = 0; k < kept.names.size(); ++k) {
        kept.read[k] = kept.read[k] != 0 || !places[k].empty() ? 1 : 0;
    }
    if (std::all_of(kept.read.begin(), kept.read.end(), [](char r) { return r != 0; })) {
        m_kept.erase(found);
    }
    return true;
}

void SqliteMirror::DropKeptRows(const std::vector<std::string> &tables)
{
    if (tables.empty()) {
        m_kept.clear();
        return;
    }
    for (const std::string &table : tables) {
        m_kept.erase(table);
    }
}

std::string SqliteMirror::DeclaredType(const std::string &table, const std::string &column) const
{
    const auto declared = m_declared.find(table);
    if (declared == m_declared.end()) {
        return {};
    }
    for (const auto &[name, type] : declared->second) {
        if (EqualsAsciiNoCase(name, column)) {
            return type;
        }
    }
    return {};
}

bool SqliteMirror::HasTable(const std::string &table) const
{
    return m_tables.count(table) != 0;
}

void SqliteMirror::MirrorTable(const CatalogTable &table,
                               const std::vector<std::vector<std::string>> &indexColumnSets,
                               const JetReader &reader, const std::function<void()> &beforeCommit)
{
    MirrorTable(
        table, indexColumnSets,
        [&](const std::function<void(std::span<const StreamValue>)> &onRow) {
            reader.ReadTable(table, onRow);
        },
        beforeCommit);
}

void SqliteMirror::MirrorTable(const CatalogTable &table,
                               const std::vector<std::vector<std::string>> &indexColumnSets,
                               const RowReader &readRows, const std::function<void()> &beforeCommit)
{
    if (table.columns.empty()) {
        throw Error("The " + m_subject + " is damaged (table " + table.name + " has no columns).");
    }
    const std::string quotedTable = Quoted(table.name);
    std::string create = "CREATE TABLE " + quotedTable + " (";
    std::string insert = "INSERT INTO " + quotedTable + " VALUES (";
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const char *sep = i ? ", " : "";
        create +=
            sep + Quoted(table.columns[i].name) + " " + JetDeclaredType(table.columns[i].jetType);
        insert += i ? ", ?" : "?";
    }
    create += ")";
    insert += ")";

    // The rows of the columns asked for, kept on the way when every value comes back as is.
    KeptRows kept;
    for (const std::string &wanted : m_keepNext) {
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            if (EqualsAsciiNoCase(table.columns[i].name, wanted) &&
                std::find(kept.sources.begin(), kept.sources.end(), i) == kept.sources.end()) {
                kept.names.push_back(table.columns[i].name);
                kept.types.push_back(JetDeclaredType(table.columns[i].jetType));
                kept.sources.push_back(i);
                break;
            }
        }
    }
    m_keepNext.clear();
    kept.read.assign(kept.names.size(), 0);
    bool keeping = !kept.sources.empty();

    // The indexes, built at the table's first use that needs them (BuildIndexesFor).
    std::vector<std::pair<std::string, std::string>> indexes;
    for (const std::vector<std::string> &set : indexColumnSets) {
        std::string cols;
        for (const std::string &wanted : set) {
            for (const CatalogColumn &c : table.columns) {
                if (EqualsAsciiNoCase(c.name, wanted)) {
                    cols += (cols.empty() ? "" : ", ") + Quoted(c.name);
                    break;
                }
            }
        }
        if (!cols.empty()) {
            const std::string name = "vantorel_ix" + std::to_string(++m_indexSerial);
            indexes.emplace_back(
                name, "CREATE INDEX " + Quoted(name) + " ON " + quotedTable + " (" + cols + ")");
        }
    }

    // The table is written in memory, where inserting and indexing cost least, and goes to the
    // file whole before the transaction ends; then only a small cache of it stays in memory.
    Exec(CacheSizePragma(m_sizeLimit));
    Exec("BEGIN");
    sqlite3_stmt *ins = nullptr;
    try {
        if (sqlite3_exec(m_db, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            // With the names quoted, only the file's own column names can make this fail (two
            // columns of one name, in any case): a damaged table definition.
            throw Error("The " + m_subject + " is damaged (the columns of table " + table.name +
                        " cannot be told apart: " + sqlite3_errmsg(m_db) + ").");
        }
        if (sqlite3_prepare_v2(m_db, insert.c_str(), -1, &ins, nullptr) != SQLITE_OK) {
            Fail("read (table " + table.name + ")");
        }
        // Measuring the size costs more than inserting a small row: it is measured every
        // so many rows or bytes, and what came since is counted at its size.
        constexpr std::uint64_t MeasureEveryBytes = 1u << 20;
        constexpr int MeasureEveryRows = 256;
        std::uint64_t measured = SizeUsed();
        std::uint64_t since = 0;
        int rowsSince = 0;
        readRows([&](std::span<const StreamValue> row) {
            std::uint64_t rowBytes = 16;
            for (const StreamValue &v : row) {
                rowBytes += 8 + v.text.size();
            }
            if (since + rowBytes > MeasureEveryBytes || ++rowsSince >= MeasureEveryRows) {
                measured = SizeUsed();
                since = 0;
                rowsSince = 0;
            }
            since += rowBytes;
            if (measured + since > m_sizeLimit) {
                TooMuchData(table.name);
            }
            for (std::size_t i = 0; i < row.size(); ++i) {
                const StreamValue &v = row[i];
                const int col = static_cast<int>(i) + 1;
                switch (v.tag) {
                    case stream::ValueTag::Null:
                        sqlite3_bind_null(ins, col);
                        break;
                    case stream::ValueTag::Int16:
                    case stream::ValueTag::Int32:
                    case stream::ValueTag::Int64:
                        sqlite3_bind_int64(ins, col, v.integer);
                        break;
                    case stream::ValueTag::Double:
                        sqlite3_bind_double(ins, col, v.real);
                        break;
                    case stream::ValueTag::Text:
                        // The text lives in the parser's buffer until this row is stepped.
                        sqlite3_bind_text(ins, col, v.text.data(), static_cast<int>(v.text.size()),
                                          SQLITE_STATIC);
                        break;
                }
            }
            if (sqlite3_step(ins) != SQLITE_DONE) {
                FailStoring(table.name, "read (table " + table.name + ")");
            }
            sqlite3_reset(ins);
            if (keeping) {
                for (std::size_t k = 0; keeping && k < kept.sources.size(); ++k) {
                    keeping = kept.sources[k] < row.size() &&
                              AppendKept(kept.bytes, row[kept.sources[k]], kept.types[k]);
                }
                ++kept.rows;
                if (!keeping) {
                    kept = KeptRows();  // the whole-table reads go to the mirror instead
                }
            }
        });
        sqlite3_finalize(ins);
        ins = nullptr;

        if (beforeCommit) {
            beforeCommit();
        }
        if (const int flushed = sqlite3_db_cacheflush(m_db); flushed != SQLITE_OK) {
            FailWriting(table.name, flushed);
        }
        Exec("COMMIT");
    } catch (...) {
        sqlite3_finalize(ins);
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        KeepSmallCache();  // the pages of the table just given up
        throw;
    }
    KeepSmallCache();
    m_tables.insert(table.name);
    auto &declared = m_declared[table.name];
    declared.clear();
    for (const CatalogColumn &c : table.columns) {
        declared.emplace_back(c.name, JetDeclaredType(c.jetType));
    }
    // The planner's copy of the schema: the table without rows, with every index.
    if (!m_planner &&
        sqlite3_open_v2(":memory:", &m_planner, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(m_planner);
        m_planner = nullptr;
    }
    bool planned = m_planner != nullptr &&
                   sqlite3_exec(m_planner, create.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const auto &index : indexes) {
        planned = planned && sqlite3_exec(m_planner, index.second.c_str(), nullptr, nullptr,
                                          nullptr) == SQLITE_OK;
    }
    if (!planned) {
        // Without a faithful copy every statement builds all the indexes of its tables.
        sqlite3_close(m_planner);
        m_planner = nullptr;
    }
    if (!indexes.empty()) {
        m_pendingIndexes[table.name] = std::move(indexes);
    }
    m_indexFailures.erase(table.name);
    if (keeping) {
        m_kept[table.name] = std::move(kept);
    } else {
        m_kept.erase(table.name);
    }
}

void SqliteMirror::Bind(sqlite3_stmt *st, const std::vector<std::string> &parameters)
{
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    const int expected = sqlite3_bind_parameter_count(st);
    if (static_cast<std::size_t>(expected) != parameters.size()) {
        throw Error("The query takes " + std::to_string(expected) + " parameters, but " +
                    std::to_string(parameters.size()) + " were given.");
    }
    for (int i = 0; i < expected; ++i) {
        const std::string &p = parameters[static_cast<std::size_t>(i)];
        sqlite3_bind_text(st, i + 1, p.data(), static_cast<int>(p.size()), SQLITE_STATIC);
    }
}

bool SqliteMirror::Step(sqlite3_stmt *st, int columns, std::vector<FieldValue> &values)
{
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) {
        return false;
    }
    if (rc != SQLITE_ROW) {
        const std::string msg = sqlite3_errmsg(m_db);
        sqlite3_reset(st);
        throw Error("The query could not run on the database " + m_dataSource + ": " + msg + ".");
    }
    for (int c = 0; c < columns; ++c) {
        values.push_back(MirrorValue::FromColumn(st, c));
    }
    return true;
}

std::shared_ptr<Recordset> SqliteMirror::Run(sqlite3_stmt *st,
                                             const std::vector<std::string> &parameters)
{
    Bind(st, parameters);
    const int columns = sqlite3_column_count(st);
    std::shared_ptr<const std::vector<std::string>> &names = m_columnNames[st];
    if (!names) {
        auto list = std::make_shared<std::vector<std::string>>();
        list->reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            const char *name = sqlite3_column_name(st, c);
            list->emplace_back(name ? name : "");
        }
        names = std::move(list);
    }

    // All rows in one vector: a lookup result costs one allocation, not one per row.
    std::vector<FieldValue> values;
    std::size_t rowCount = 0;
    while (Step(st, columns, values)) {
        ++rowCount;
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return std::make_shared<Recordset>(names, std::move(values), rowCount);
}

void SqliteMirror::RunEach(sqlite3_stmt *st, const std::vector<std::string> &parameters,
                           const std::function<void(const std::vector<FieldValue> &)> &row)
{
    Bind(st, parameters);
    struct Reset
    {
        sqlite3_stmt *st;
        ~Reset()
        {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    } reset{st};
    const int columns = sqlite3_column_count(st);
    std::vector<FieldValue> values;
    values.reserve(static_cast<std::size_t>(columns));
    while (Step(st, columns, values)) {
        row(values);
        values.clear();
    }
}

}  // namespace ado
