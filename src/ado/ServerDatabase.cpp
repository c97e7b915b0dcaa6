/*
 * Copies the readable tables of one PostgreSQL schema into a new SqliteMirror, over a libpq
 * connection kept between calls. Refresh() is the way in: it connects if needed, compares the
 * change counter with the one last mirrored, and otherwise has Load() read everything. Load()
 * lists the schema, lets Choose() turn the listing into COPY commands, sends one request of many
 * commands and takes their results in exactly the order sent. Waits for results go through
 * AwaitInput(), where time limits and Interrupt() take effect. The Fail functions drop the
 * connection before they throw, so the next Refresh() starts on a new one.
 */
#include "ServerDatabase.h"

#include <libpq-fe.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "Connection.h"
#include "CopyRowParser.h"
#include "Error.h"
#include "SqliteMirror.h"

namespace ado {

namespace {

// Has to hold one row with import_id and counter for the quick check to work. Being lower case
// with an underscore, the name can stand unquoted in SQL.
constexpr const char *ChangesTable = "vantorel_changes";
// Choose() passes over this table without a trace: it is neither copied nor refused nor part of
// the signature.
constexpr const char *TablesTable = "vantorel!tables";
// The session's bounds unless the connection text's options set others.
constexpr const char *DefaultSessionOptions = "-c statement_timeout=60s -c lock_timeout=10s";

struct ResultDeleter
{
    void operator()(PGresult *r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

/// The server type's kind in the mirror, and the Jet type code that stands for it there.
struct ColumnKind
{
    CopyRowParser::Kind kind;
    std::uint8_t jetType;
    bool mayBeLong = false;  // a text of any length
};

// Maps the server's type to what CopyRowParser makes of its text. A type not named here becomes
// Ignored: its column stays in the catalog, but Choose() asks the server for NULL in its place.
ColumnKind KindOf(Oid type)
{
    switch (type) {
        case 16:  // boolean
            return {CopyRowParser::Kind::Bool, 0x01};
        case 21:  // smallint
            return {CopyRowParser::Kind::Int16, 0x03};
        case 23:  // integer
            return {CopyRowParser::Kind::Int32, 0x04};
        case 20:  // bigint
            return {CopyRowParser::Kind::Int64, 0x13};
        case 700:   // real
        case 701:   // double precision
        case 1700:  // numeric
            return {CopyRowParser::Kind::Double, 0x07};
        case 25:    // text
        case 1042:  // character
        case 1043:  // character varying
            return {CopyRowParser::Kind::Text, 0x0A, true};
        case 18:    // "char"
        case 19:    // name
        case 1082:  // date
        case 1114:  // timestamp
        case 1184:  // timestamp with time zone
            return {CopyRowParser::Kind::Text, 0x0A};
        default:
            return {CopyRowParser::Kind::Ignored, 0x0B};
    }
}

// Changes ASCII letters only, so the bytes of a multi-byte UTF-8 character pass unchanged and
// names that differ in the case of other letters stay distinct.
std::string Lower(std::string s)
{
    for (char &c : s) {
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    return s;
}

// True when no ASCII lower-case letter occurs, so digits, underscores and non-ASCII characters do
// not count against a name: "T_1" is upper.
bool IsUpper(const std::string &s)
{
    for (char c : s) {
        if (c >= 'a' && c <= 'z') {
            return false;
        }
    }
    return true;
}

/// "10 s", "2.5 s".
std::string Seconds(long long ms)
{
    std::string s = std::to_string(ms / 1000);
    if (ms % 1000 != 0) {
        // Adding 1000 keeps the leading zeros: 2050 ms leaves 50, which becomes "1050", then
        // "050", then "05", giving "2.05 s". The loop ends before the string is empty because a
        // remainder other than 0 has a digit other than 0.
        std::string frac = std::to_string(1000 + ms % 1000).substr(1);
        while (frac.back() == '0') {
            frac.pop_back();
        }
        s += "." + frac;
    }
    return s + " s";
}

// Empty for a null result or one without a code, as when libpq itself reports a lost connection;
// an empty code matches none of the comparisons made with it.
std::string Sqlstate(const PGresult *r)
{
    const char *code = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return code ? code : "";
}

/// The failures that mean: a table was replaced, altered or dropped while the load began.
bool MeansChangedUnderUs(const std::string &sqlstate)
{
    return sqlstate == "42P01"      // undefined_table
           || sqlstate == "42703"   // undefined_column
           || sqlstate == "40P01"   // deadlock_detected
           || sqlstate == "40001"   // serialization_failure
           || sqlstate == "42501"   // insufficient_privilege: a right revoked meanwhile
           || sqlstate == "XX000";  // "could not open relation with OID": dropped meanwhile
}

/// Every relation of the current schema with its columns and whether the role may read it.
const char *const ListingQuery =
    "SELECT c.oid::pg_catalog.int8, c.relname, c.relkind,"
    " pg_catalog.has_table_privilege(c.oid, 'SELECT'), a.attname, a.atttypid::pg_catalog.int4"
    " FROM pg_catalog.pg_class c"
    " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
    " JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid"
    " WHERE n.nspname = pg_catalog.current_schema()"
    " AND c.relkind IN ('r', 'p', 'v', 'm', 'f')"
    " AND a.attnum > 0 AND NOT a.attisdropped"
    " ORDER BY c.relname, a.attnum";

// Connect() reads these columns by position. pg_settings gives both timeouts as plain numbers of
// milliseconds, which atoll can read, where SHOW would give a text such as "1min".
const char *const SessionQuery =
    "SELECT pg_catalog.current_schema(), CURRENT_USER,"
    " (SELECT setting FROM pg_catalog.pg_settings WHERE name = 'statement_timeout'),"
    " (SELECT setting FROM pg_catalog.pg_settings WHERE name = 'lock_timeout')";

/// A schema of the search path that the role may not use (a search path skips it).
const char *const UnusableSchemaQuery =
    "SELECT n.nspname FROM pg_catalog.pg_namespace n"
    " WHERE NOT pg_catalog.has_schema_privilege(n.oid, 'USAGE')"
    " AND pg_catalog.quote_ident(n.nspname) = ANY (pg_catalog.regexp_split_to_array("
    "pg_catalog.current_setting('search_path'), '\\s*,\\s*'))"
    " ORDER BY 1 LIMIT 1";

}  // namespace

/// A table as listed by the server: its catalog entry, how to copy it, its column kinds.
struct ServerTable
{
    CatalogTable table;
    std::string relkind;
    std::vector<CopyRowParser::Kind> kinds;  // the columns', then the flag of over-long texts
    // Choose() builds it without a semicolon; Load() adds that when it joins the commands.
    std::string copy;                        // the COPY command
};

/// What one listing says to copy.
struct ServerDatabase::Plan
{
    std::vector<ServerTable> tables;
    std::vector<RefusedTable> refused;
    bool hasCounter = false;
    // Equal for two listings of the same table names, rights and columns. A table replaced by
    // one of the same form (as a re-import does) leaves it unchanged: the locks taken by name
    // hold the new one, and the snapshot after them shows it.
    std::string signature;
};

// Opens no connection; the first Refresh() does. The event is non-blocking so that Refresh() can
// empty it without waiting when nothing was written.
ServerDatabase::ServerDatabase(ServerText text, std::vector<std::string> tables)
    : m_text(std::move(text)), m_wanted(std::move(tables))
{
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wake < 0) {
        throw Error("The " + Description() + " cannot be read: no event for its waits (" +
                    std::strerror(errno) + ").");
    }
}

ServerDatabase::~ServerDatabase()
{
    Drop();
    ::close(m_wake);
}

// May be called at any point, also twice or in the middle of a copy: closing the connection
// discards results not yet taken, and the null pointer tells Refresh() to connect again.
void ServerDatabase::Drop()
{
    if (m_conn) {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
}

// Meant to be called from another thread than the one in Refresh(). Outside a Refresh() it does
// nothing, so a late call cannot cancel the next one. The flag is what cancels; the write to the
// event only ends a poll() in progress.
void ServerDatabase::Interrupt()
{
    const std::lock_guard<std::mutex> lock(m_interruptLock);
    if (!m_busy) {
        return;
    }
    m_interrupted = true;
    const std::uint64_t one = 1;
    // A full counter already wakes the wait.
    [[maybe_unused]] const ssize_t n = ::write(m_wake, &one, sizeof one);
}

// AwaitInput() calls this while holding m_interruptLock, so nothing here may take that lock.
// Unwinding releases it before Busy's destructor in Refresh() takes it again.
void ServerDatabase::FailCancelled()
{
    Drop();
    throw Error("Reading the " + Description() + " was cancelled.");
}

void ServerDatabase::Fail(const std::string &what)
{
    // The message and the status belong to the connection, so both are taken before Drop() frees
    // it.
    const std::string why = ServerText::MessageLine(m_conn ? PQerrorMessage(m_conn) : nullptr);
    const bool lost = !m_conn || PQstatus(m_conn) != CONNECTION_OK;
    Drop();
    if (lost) {
        throw Error("The connection to the " + Description() + " was lost: " + why + ".");
    }
    throw Error("The " + Description() + " could not be read (" + what + "): " + why + ".");
}

// Does not return: each path throws. The caller keeps ownership of the result, which unwinding
// frees; libpq lets a result outlive its connection. An empty table name means the step concerns
// no single table.
void ServerDatabase::FailResult(PGresult *result, const std::string &what, const std::string &table)
{
    const std::string code = Sqlstate(result);
    // Without a result, or with the connection gone, the connection's own message tells more than
    // a code, so this goes to Fail().
    if (!result || !m_conn || PQstatus(m_conn) != CONNECTION_OK) {
        Fail(what);
    }
    const std::string why = ServerText::MessageLine(PQresultErrorMessage(result));
    Drop();
    // 55P03 is lock_not_available, which the server reports when lock_timeout runs out.
    if (code == "55P03") {
        throw Error("The " + Description() + " did not answer within the lock timeout of " +
                    Seconds(m_lockTimeoutMs) + ": " + (table.empty() ? what : "table " + table) +
                    " is locked by another session (as ALTER TABLE, TRUNCATE, VACUUM FULL or an "
                    "import lock a table).");
    }
    // 57014 is query_canceled, which is how a statement that runs into statement_timeout ends.
    if (code == "57014") {
        throw Error("The " + Description() + " did not answer within the statement timeout of " +
                    Seconds(m_statementTimeoutMs) + " (" + what + ").");
    }
    if (code == "42501" && !table.empty()) {
        throw Error("The " + Description() + " cannot be read: permission denied for table " +
                    table + ": the role " + m_role + " needs SELECT on it.");
    }
    throw Error("The " + Description() + " could not be read (" + what + "): " + why + ".");
}

// Returns once PQisBusy() says that PQgetResult() would not block. Input is taken in before that
// test, since the answer may have arrived already and poll() would then wait for bytes that never
// come.
void ServerDatabase::AwaitInput(const std::string &what)
{
    for (;;) {
        {
            // The lock is given up before poll(). Held across it, it would make Interrupt() wait
            // for the very wait it should end.
            const std::lock_guard<std::mutex> lock(m_interruptLock);
            if (m_interrupted) {
                FailCancelled();
            }
        }
        if (!PQconsumeInput(m_conn)) {
            Fail(what);
        }
        if (!PQisBusy(m_conn)) {
            return;
        }
        // The event is not read here: when it wakes the poll, the next turn of the loop finds
        // m_interrupted set and throws.
        pollfd fds[2] = {{PQsocket(m_conn), POLLIN, 0}, {m_wake, POLLIN, 0}};
        // A wait of -1 has no limit. Each turn starts the time anew, so m_waitMs bounds the
        // server's silence and not the length of a whole answer.
        const int n = ::poll(fds, 2, m_waitMs);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n == 0) {
            Drop();
            throw Error("The " + Description() + " did not answer within " + Seconds(m_waitMs) +
                        " (" + what + "); the connection was dropped.");
        }
        if (n < 0) {
            Fail(what);
        }
    }
}

// The text may hold several commands and still counts as one round trip. libpq refuses a new query
// until the last one's results have been taken up to the null, so callers drain them first.
void ServerDatabase::Send(const std::string &sql, const std::string &what)
{
    ++m_roundTrips;
    if (!PQsendQuery(m_conn, sql.c_str())) {
        Fail(what);
    }
}

// The caller owns the result. Null means that the request has no more results; waiting first keeps
// PQgetResult() from blocking where Interrupt() could not reach it.
PGresult *ServerDatabase::NextResult(const std::string &what)
{
    AwaitInput(what);
    return PQgetResult(m_conn);
}

// Needs an open connection, whose encoding libpq uses to check the name. The result includes its
// quotes, with inner ones doubled: a"b becomes "a""b". Names from the listing must pass through
// here before they enter SQL, as mixed case or spaces would otherwise change their meaning.
std::string ServerDatabase::Identifier(const std::string &name) const
{
    char *quoted = PQescapeIdentifier(m_conn, name.data(), name.size());
    if (!quoted) {
        throw Error("The " + Description() + " names a table that cannot be quoted: " +
                    ServerText::MessageLine(PQerrorMessage(m_conn)) + ".");
    }
    std::string s = quoted;
    PQfreemem(quoted);
    return s;
}

// Expects m_conn to be null, as it is at first and after Drop(). Besides connecting, it sets what
// later steps rely on: the role, both timeouts, m_waitMs and the quoted schema name.
void ServerDatabase::Connect()
{
    std::vector<const char *> keywords;
    std::vector<const char *> values;
    // A server that stops answering must not hang the viewer: bounded waits unless the text
    // says otherwise (later keywords win).
    for (const auto &[k, v] :
         {std::pair{"connect_timeout", "10"}, std::pair{"keepalives", "1"},
          std::pair{"keepalives_idle", "15"}, std::pair{"keepalives_interval", "5"},
          std::pair{"keepalives_count", "3"}, std::pair{"tcp_user_timeout", "60000"}}) {
        keywords.push_back(k);
        values.push_back(v);
    }
    // The session's timeouts go first in its options, so that the text's own (or PGOPTIONS,
    // which an explicit options keyword would otherwise set aside) win.
    const char *environmentOptions = std::getenv("PGOPTIONS");
    // The server applies the options from left to right. With "-c lock_timeout=3s" in PGOPTIONS,
    // the string sets 10s and then 3s, and 3s stands.
    std::string options =
        std::string(DefaultSessionOptions) + " " + (environmentOptions ? environmentOptions : "");
    for (std::size_t i = 0; i < m_text.Keywords().size(); ++i) {
        if (m_text.Keywords()[i] == "options") {
            // An options keyword replaces the string built above, so PGOPTIONS then has no part in
            // it, just as in libpq itself. It is held back here and added once, after the loop.
            options = std::string(DefaultSessionOptions) + " " + m_text.Values()[i];
            continue;
        }
        keywords.push_back(m_text.Keywords()[i].c_str());
        // Only pointers are stored: the strings in m_text and `options` must stay unchanged until
        // PQconnectdbParams() returns.
        values.push_back(m_text.Values()[i].c_str());
    }
    keywords.push_back("options");
    values.push_back(options.c_str());
    // Takes effect only when neither the text nor the environment names an application.
    keywords.push_back("fallback_application_name");
    values.push_back("vantorel");
    // Our parsing of the copied rows expects UTF-8, whatever the text asks for.
    keywords.push_back("client_encoding");
    values.push_back("UTF8");
    // libpq finds the end of both arrays by the null keyword.
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    ++m_roundTrips;
    // The 0 keeps libpq from expanding a dbname value that is itself a connection string. The call
    // blocks and does not watch the wake event, so an interrupt during it is noticed at the first
    // wait afterwards.
    m_conn = PQconnectdbParams(keywords.data(), values.data(), 0);
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) {
        const std::string why =
            ServerText::MessageLine(m_conn ? PQerrorMessage(m_conn) : "out of memory");
        Drop();
        throw Error("The " + Description() + " cannot be reached: " + why + ".");
    }
    // A provisional limit for the query that asks for the real one; it matches the default
    // statement_timeout of 60 s.
    m_waitMs = 60000 + AnswerSlackMs;
    Send(SessionQuery, "its schema");
    const Result r(NextResult("its schema"));
    while (PGresult *extra = NextResult("its schema")) {
        PQclear(extra);
    }
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) != 1) {
        FailResult(r.get(), "its schema");
    }
    m_role = PQgetvalue(r.get(), 0, 1);
    m_statementTimeoutMs = std::atoll(PQgetvalue(r.get(), 0, 2));
    m_lockTimeoutMs = std::atoll(PQgetvalue(r.get(), 0, 3));
    // The client waits longer than the server's own limit, so that the server's timeout error
    // arrives before the connection is given up. A statement_timeout of 0 means none, hence -1 for
    // poll(); the middle case keeps the sum from overflowing int.
    m_waitMs = m_statementTimeoutMs <= 0 ? -1
               : m_statementTimeoutMs > INT_MAX - AnswerSlackMs
                   ? INT_MAX
                   : static_cast<int>(m_statementTimeoutMs) + AnswerSlackMs;
    // current_schema() is null when the search path leads to no schema the role can use. The
    // second query only finds the better message; should it fail, the general one is thrown.
    if (PQgetisnull(r.get(), 0, 0)) {
        Send(UnusableSchemaQuery, "its schema");
        const Result unusable(NextResult("its schema"));
        while (PGresult *extra = NextResult("its schema")) {
            PQclear(extra);
        }
        const std::string schema =
            PQresultStatus(unusable.get()) == PGRES_TUPLES_OK && PQntuples(unusable.get()) == 1
                ? PQgetvalue(unusable.get(), 0, 0)
                : "";
        Drop();
        if (!schema.empty()) {
            throw Error("The " + Description() +
                        " has no schema to read: permission denied for "
                        "schema " +
                        schema + ": the role " + m_role + " needs USAGE on it.");
        }
        throw Error("The " + Description() +
                    " has no schema to read: its search path names none that exists (choose "
                    "one with options=-csearch_path=NAME).");
    }
    // Stored already quoted, ready to be put before a dot in SQL; quoting it again would break it.
    m_schema = Identifier(PQgetvalue(r.get(), 0, 0));
    m_changesTable = m_schema + "." + ChangesTable;
}

// Returns false when the mirror is still current, and true after replacing both `mirror` and
// `catalog`. They are assigned only once a whole load has succeeded, so a refresh that fails on
// the server's side leaves the old data in use.
bool ServerDatabase::Refresh(std::unique_ptr<SqliteMirror> &mirror,
                             std::vector<CatalogTable> &catalog, const IndexesFor &indexesFor)
{
    // Marks the time in which Interrupt() counts. Its destructor ends that time on every way out,
    // exceptions included.
    struct Busy
    {
        ServerDatabase &db;
        explicit Busy(ServerDatabase &d) : db(d)
        {
            const std::lock_guard<std::mutex> lock(db.m_interruptLock);
            std::uint64_t count = 0;
            // Takes away a wake left by an earlier Refresh() that was interrupted. Left in place,
            // it would make every poll() return at once. Doing this under the lock that sets
            // m_busy keeps a new interrupt from being swallowed.
            [[maybe_unused]] const ssize_t n = ::read(db.m_wake, &count, sizeof count);
            db.m_busy = true;
            db.m_interrupted = false;
        }
        ~Busy()
        {
            const std::lock_guard<std::mutex> lock(db.m_interruptLock);
            db.m_busy = false;
        }
    } busy(*this);

    if (!m_conn) {
        Connect();
    }
    // Without a mirror there is nothing to keep, and without a usable counter in the last load
    // nothing to compare; both lead straight to Load().
    if (mirror && m_hasCounter) {
        Send("SELECT import_id, counter FROM " + m_changesTable, "the change counter");
        const Result r(NextResult("the change counter"));
        while (PGresult *extra = NextResult("the change counter")) {
            PQclear(extra);
        }
        if (PQresultStatus(r.get()) == PGRES_TUPLES_OK) {
            // The two values are compared as text with a tab between them, in the form Load()
            // stored: id 7 and counter 42 give "7", tab, "42". A row count other than 1 falls
            // through to a full load.
            if (PQntuples(r.get()) == 1 &&
                std::string(PQgetvalue(r.get(), 0, 0)) + "\t" + PQgetvalue(r.get(), 0, 1) ==
                    m_mirroredState) {
                return false;
            }
        } else if (PQstatus(m_conn) != CONNECTION_OK || Sqlstate(r.get()) == "55P03" ||
                   Sqlstate(r.get()) == "57014") {
            // A lost connection or a timeout is reported and not answered with a full load, which
            // would meet the same obstacle at greater cost.
            FailResult(r.get(), "the change counter", ChangesTable);
        }
        // Anything else (a counter gone or changed) means: read everything again.
    }
    for (int attempt = 1;; ++attempt) {
        if (Load(mirror, catalog, indexesFor)) {
            return true;
        }
        // Load() may have returned false with results still unread or its transaction open. A new
        // connection clears both, and Connect() also learns the current schema and role again.
        Drop();
        if (attempt == LoadAttempts) {
            throw Error("The " + Description() + " changed while it was being read, " +
                        std::to_string(LoadAttempts) +
                        " times in a row (its tables were replaced, as an import does); try "
                        "again.");
        }
        Connect();
    }
}

// Sends nothing. Load() runs it on both listings and compares the signatures, so whatever changes
// the COPY commands or the refusals must show in the signature.
ServerDatabase::Plan ServerDatabase::Choose(PGresult *listing) const
{
    struct Listed
    {
        std::string oid;
        std::string name;
        std::string relkind;
        bool readable = false;
        std::vector<std::pair<std::string, Oid>> columns;
    };
    std::vector<Listed> listed;
    for (int row = 0; row < PQntuples(listing); ++row) {
        const std::string oid = PQgetvalue(listing, row, 0);
        // Relies on the listing's order by table name, unique within a schema, which keeps the
        // columns of a table in adjacent rows.
        if (listed.empty() || listed.back().oid != oid) {
            listed.push_back({oid,
                              PQgetvalue(listing, row, 1),
                              PQgetvalue(listing, row, 2),
                              std::string(PQgetvalue(listing, row, 3)) == "t",
                              {}});
        }
        // The query casts the type's number to int4, so one above 2147483647 arrives negative.
        // strtoul wraps it and the cast to 32 bits restores it: "-2" gives 4294967294.
        listed.back().columns.emplace_back(
            PQgetvalue(listing, row, 4),
            static_cast<Oid>(std::strtoul(PQgetvalue(listing, row, 5), nullptr, 10)));
    }

    Plan plan;
    // The wanted tables, grouped by their names in any case: one of a group is copied.
    std::map<std::string, std::vector<const Listed *>> groups;
    for (const Listed &t : listed) {
        if (t.name == ChangesTable) {
            // Noted whatever tables were asked for, and never copied as a table. An unreadable
            // counter is not an error: it only means that each Refresh() loads anew.
            plan.hasCounter = t.readable;
            plan.signature += t.name + (t.readable ? " t" : " f") + "\n";
            continue;
        }
        if (t.name == TablesTable) {
            continue;
        }
        // An empty list of wanted tables means all of them; otherwise one matching pattern is
        // enough.
        bool wanted = m_wanted.empty();
        for (const std::string &pattern : m_wanted) {
            wanted = wanted || IndexApplies({pattern, {}}, t.name);
        }
        if (wanted) {
            // The pointers stay valid because `listed` no longer grows.
            groups[Lower(t.name)].push_back(&t);
        }
    }
    for (const auto &[key, members] : groups) {
        const Listed *chosen = members.size() == 1 ? members.front() : nullptr;
        if (!chosen) {
            // The queries name the tables in capitals: that one stands, if there is one.
            int upper = 0;
            for (const Listed *t : members) {
                if (IsUpper(t->name)) {
                    chosen = t;
                    ++upper;
                }
            }
            // Two different names without lower-case letters cannot share a group, so `upper` is 0
            // or 1. "Orders" with "ORDERS" gives ORDERS; "Orders" with "orders" gives none, and
            // both are refused.
            if (upper != 1) {
                std::string names;
                for (std::size_t i = 0; i < members.size(); ++i) {
                    names += (i == 0                    ? ""
                              : i + 1 == members.size() ? " and "
                                                        : ", ") +
                             members[i]->name;
                }
                for (const Listed *t : members) {
                    plan.refused.push_back(
                        {t->name, "The " + Description() + " holds tables named " + names +
                                      ", whose names differ only in case: the viewer cannot tell "
                                      "which to read; rename or drop all but one."});
                    plan.signature += t->name + " clash\n";
                }
                continue;
            }
        }
        // A table's line reads, for example, "ORDERS t ID:23 NAME:1043": name, right to read, then
        // each column with its type number. Column order counts too, as the parser goes by
        // position.
        plan.signature += chosen->name + (chosen->readable ? " t" : " f");
        if (!chosen->readable) {
            plan.refused.push_back({chosen->name, "The " + Description() +
                                                      " cannot be read: permission denied for "
                                                      "table " +
                                                      chosen->name + ": the role " + m_role +
                                                      " needs SELECT on it."});
            plan.signature += "\n";
            continue;
        }
        ServerTable table;
        table.table.name = chosen->name;
        // The position among the tables that are copied; refused ones leave no gap.
        table.table.catalogIndex = static_cast<int>(plan.tables.size());
        table.relkind = chosen->relkind;
        std::string select;
        std::string tooLong;
        // Only an ordinary table whose columns need no replacing is copied directly. Views and the
        // other kinds, ignored types and texts without a length limit go through a SELECT.
        bool plain = chosen->relkind == "r";
        for (const auto &[column, type] : chosen->columns) {
            plan.signature += " " + column + ":" + std::to_string(type);
            const ColumnKind kind = KindOf(type);
            table.table.columns.push_back({column, kind.jetType});
            table.kinds.push_back(kind.kind);
            const std::string quoted = Identifier(column);
            std::string expression = quoted;
            if (kind.kind == CopyRowParser::Kind::Ignored) {
                expression = "NULL";  // what the mirror does not hold is not sent
                plain = false;
            } else if (kind.mayBeLong) {
                // An over-long value is not sent: its row says so instead.
                const std::string longer =
                    "pg_catalog.octet_length(" + quoted + ") > " + std::to_string(MaxTextBytes);
                expression = "CASE WHEN " + longer + " THEN NULL ELSE " + quoted + " END";
                tooLong += (tooLong.empty() ? "" : " OR ") + longer;
                plain = false;
            }
            select += (select.empty() ? "" : ", ") + expression;
        }
        plan.signature += "\n";
        const std::string name = m_schema + "." + Identifier(chosen->name);
        if (plain) {
            table.copy = "COPY " + name + " TO STDOUT";
        } else {
            if (!tooLong.empty()) {
                // The flag is one more value at the end of each row, so `kinds` is then one longer
                // than the columns. IS TRUE is needed because the length of a NULL text is NULL:
                // without it, a row with one NULL and one short text would send NULL as its flag.
                select += ", (" + tooLong + ") IS TRUE";
                table.kinds.push_back(CopyRowParser::Kind::Bool);
            }
            table.copy = "COPY (SELECT " + select + " FROM " + name + ") TO STDOUT";
        }
        plan.tables.push_back(std::move(table));
    }
    return plan;
}

// Needs an idle connection. False means that the schema changed meanwhile and Refresh() should try
// again on a new connection; failures of other kinds throw. The outputs are written only at the
// end.
bool ServerDatabase::Load(std::unique_ptr<SqliteMirror> &mirror, std::vector<CatalogTable> &catalog,
                          const IndexesFor &indexesFor)
{
    // First request: what the schema holds, from the catalog alone.
    Send(ListingQuery, "the list of tables");
    Result listing(NextResult("the list of tables"));
    while (PGresult *extra = NextResult("the list of tables")) {
        PQclear(extra);
    }
    if (PQresultStatus(listing.get()) != PGRES_TUPLES_OK) {
        FailResult(listing.get(), "the list of tables");
    }
    const Plan plan = Choose(listing.get());
    listing.reset();

    // Second request: the tables locked against replacement first, then the snapshot (taken by
    // the first query after the locks, the listing again), then every table and the counter.
    std::vector<std::string> locked;
    if (plan.hasCounter) {
        locked.push_back(ChangesTable);
    }
    for (const ServerTable &t : plan.tables) {
        // LOCK TABLE accepts ordinary tables, partitioned tables and views, but not materialized
        // views or foreign tables; one of those in the list would make the whole request fail.
        if (t.relkind == "r" || t.relkind == "p" || t.relkind == "v") {
            locked.push_back(t.table.name);
        }
    }
    // A fixed order keeps two loads from taking their locks crosswise. The results are read in
    // this same order further down.
    std::sort(locked.begin(), locked.end());
    // These three commands give three results, which the first loop in the try block takes. A
    // command added here needs another turn there, or every later result is read as the wrong
    // step.
    std::string request =
        "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY;"
        "SET LOCAL DateStyle TO ISO;"
        "SET LOCAL extra_float_digits TO 3;";
    for (const std::string &name : locked) {
        request += "LOCK TABLE " + m_schema + "." + Identifier(name) + " IN ACCESS SHARE MODE;";
    }
    request += ListingQuery;
    request += ";";
    if (plan.hasCounter) {
        request += "COPY (SELECT import_id, counter FROM " + m_changesTable + ") TO STDOUT;";
    }
    for (const ServerTable &t : plan.tables) {
        request += t.copy + ";";
    }
    request += "COMMIT";
    Send(request, "the tables");

    // Commands that answer with a plain completion.
    const auto expectDone = [this](const std::string &what, const std::string &table) {
        // Returns false only for a code that points to a changed schema on a working connection;
        // anything else wrong throws.
        const Result r(NextResult(what));
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
            if (MeansChangedUnderUs(Sqlstate(r.get())) && PQstatus(m_conn) == CONNECTION_OK) {
                return false;
            }
            FailResult(r.get(), what, table);
        }
        return true;
    };
    // Streams one COPY result to `onRow`; false when the table went meanwhile.
    const auto pump = [this](const std::string &what, const std::string &table,
                             CopyRowParser &parser, std::size_t columns,
                             const std::function<void(std::span<const StreamValue>)> &onRow) {
        const Result start(NextResult(what));
        if (PQresultStatus(start.get()) != PGRES_COPY_OUT) {
            FailResult(start.get(), what, table);
        }
        for (;;) {
            char *buffer = nullptr;
            // With the last argument 1 the call does not block: it gives a row's length, 0 when no
            // whole row is there yet, -1 at the end of the copy and -2 on an error.
            const int n = PQgetCopyData(m_conn, &buffer, 1);
            if (n == 0) {
                AwaitInput(what);
                continue;
            }
            if (n == -1) {
                break;
            }
            if (n < 0) {
                Fail(what);
            }
            const bool ok = parser.Parse(buffer, static_cast<std::size_t>(n));
            // Freed before the failure check, so that the throw cannot leak it. Values() is read
            // afterwards, which means the values must not point into this buffer.
            PQfreemem(buffer);
            if (!ok) {
                Drop();
                throw Error("The " + Description() + " could not be read (" + what +
                            "): " + parser.ErrorText() + ".");
            }
            const std::span<const StreamValue> values = parser.Values();
            // A value beyond the columns is the flag added by Choose(). It is tested before the
            // row is passed on, so a text replaced by NULL is never mirrored as if it were empty.
            if (values.size() > columns && values[columns].integer != 0) {
                Drop();
                throw Error("The " + Description() + " holds more data than Vantorel can read (" +
                            table + ": a text longer than " + std::to_string(MaxTextBytes >> 20) +
                            " MiB).");
            }
            onRow(values.first(columns));
        }
        // The end of the rows does not yet mean success: the status of the COPY comes as a result
        // of its own, and an error halfway through shows up here.
        const Result end(NextResult(what));
        if (PQresultStatus(end.get()) != PGRES_COMMAND_OK) {
            FailResult(end.get(), what, table);
        }
    };

    try {
        for (const char *step : {"the transaction", "the transaction", "the transaction"}) {
            if (!expectDone(step, {})) {
                return false;
            }
        }
        for (const std::string &name : locked) {
            if (!expectDone("table " + name, name)) {
                return false;
            }
        }
        const Result again(NextResult("the list of tables"));
        if (PQresultStatus(again.get()) != PGRES_TUPLES_OK) {
            if (MeansChangedUnderUs(Sqlstate(again.get())) && PQstatus(m_conn) == CONNECTION_OK) {
                return false;
            }
            FailResult(again.get(), "the list of tables");
        }
        if (Choose(again.get()).signature != plan.signature) {
            return false;  // replaced between the listing and the locks
        }

        std::string state;
        if (plan.hasCounter) {
            // Read as text whatever the columns' types, to match what PQgetvalue() returns in
            // Refresh()'s check.
            CopyRowParser parser({CopyRowParser::Kind::Text, CopyRowParser::Kind::Text});
            int rows = 0;
            pump("the change counter", ChangesTable, parser, 2,
                 [&](std::span<const StreamValue> row) {
                     ++rows;
                     // Copied, because the row's texts are views that hold only during the call.
                     state = std::string(row[0].text) + "\t" + std::string(row[1].text);
                 });
            if (rows != 1) {
                state.clear();  // no usable counter: every check reads again
            }
        }
        // Filled apart from the caller's mirror, which stays usable if a later table fails.
        auto fresh = std::make_unique<SqliteMirror>(Description(), Description());
        std::vector<CatalogTable> freshCatalog;
        for (const ServerTable &t : plan.tables) {
            CopyRowParser parser(t.kinds);
            const std::string what = "table " + t.table.name;
            // The callback takes this table's COPY off the connection, so it has to run once for
            // each table and in the order of the request.
            fresh->MirrorTable(t.table, indexesFor(t.table.name),
                               [&](const std::function<void(std::span<const StreamValue>)> &onRow) {
                                   pump(what, t.table.name, parser, t.table.columns.size(), onRow);
                               });
            freshCatalog.push_back(t.table);
        }
        if (!expectDone("the end of the transaction", {})) {
            return false;
        }
        // Takes the closing null, without which the next Refresh() could not send its query on
        // this connection.
        while (PGresult *extra = NextResult("the end of the transaction")) {
            PQclear(extra);
        }
        mirror = std::move(fresh);
        catalog = std::move(freshCatalog);
        m_refused = plan.refused;
        m_hasCounter = plan.hasCounter && !state.empty();
        // The counter was read in the same snapshot as the tables, so an import that commits
        // during the load leaves a different value for the next check to find.
        m_mirroredState = state;
    } catch (...) {
        // The connection may be in the middle of a copy: start afresh next time.
        Drop();
        throw;
    }
    return true;
}

}  // namespace ado
