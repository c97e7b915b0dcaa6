#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CatalogTable.h"
#include "ServerText.h"

struct pg_conn;
struct pg_result;

namespace ado {

class SqliteMirror;

/// Where the tables come from when the database is a PostgreSQL server (libpq).
///
/// The tables of the session's current schema (libpq's options=-csearch_path=... chooses it)
/// that the queries may name (all of them, or those matching the given names; see
/// IndexApplies) are mirrored whole into a new SqliteMirror; the schema's other tables and
/// views are neither read nor counted. One request lists them from the catalog; a second opens a
/// read-only repeatable-read transaction, locks them in ACCESS SHARE mode (in name order), lists
/// them again and, only then, takes its snapshot with the first query: the listing must equal
/// the first one, else a re-import or ALTER replaced a table in between and the load starts
/// again (at most LoadAttempts times, then it fails saying so). The same request streams every
/// table with COPY ... TO STDOUT and commits, so all tables show one committed state, the one
/// after every change whose locks the load waited for. The change counter that vantorel-import
/// installs (the one-row table vantorel_changes, raised by statement-level triggers on every
/// product table and replaced by each import) is read with them; afterwards one request,
/// reading the counter alone, tells whether anything changed. A schema without the counter is
/// read again at every check.
///
/// A wanted table that the role may not SELECT, and a name that two tables share but for their
/// case (when none of them has the wanted case), are not copied: Refused() names them with the
/// message a query on them gives. A text value longer than MaxTextBytes is refused with the
/// same message as a larger table (nothing of it is sent); values of types the mirror does not
/// hold are not sent.
///
/// Nothing that writes is ever sent: a role that may only SELECT suffices. Identifiers from the
/// server's catalog are quoted with PQescapeIdentifier. Every wait is bounded unless the text
/// lifts the bound: connect_timeout 10 s (per host), the session's statement_timeout 60 s and
/// lock_timeout 10 s (the text's options=... set them: "-c statement_timeout=5s"), and no
/// answer for statement_timeout + AnswerSlackMs: the connection is then dropped; TCP keepalives
/// after 15 s, tcp_user_timeout 60 s. statement_timeout=0 leaves the wait for an answer
/// unbounded. Not thread-safe, except for Interrupt().
class ServerDatabase
{
public:
    using IndexesFor = std::function<std::vector<std::vector<std::string>>(const std::string &)>;

    /// A table that is not copied, and what a query naming it is told.
    struct RefusedTable
    {
        std::string name;
        std::string message;
    };

    /// Loads that find the tables replaced under them, in a row, before a load fails.
    static constexpr int LoadAttempts = 5;
    /// What is waited for an answer beyond the session's statement_timeout.
    static constexpr int AnswerSlackMs = 10000;
    /// The longest text value copied, in bytes (as a Jet long value's cap).
    static constexpr std::uint32_t MaxTextBytes = 8u << 20;

    /// `tables`: the names (patterns as in IndexApplies) of the tables to copy; empty for all.
    explicit ServerDatabase(ServerText text, std::vector<std::string> tables = {});
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase &) = delete;
    ServerDatabase &operator=(const ServerDatabase &) = delete;

    /// The server as messages name it (never with a password).
    const std::string &Description() const { return m_text.Description(); }
    const std::string &ShortName() const { return m_text.ShortName(); }

    /// Makes `mirror` and `catalog` show the server's current data: connects when there is no
    /// connection (libpq tries each host of the text in turn), asks for the change counter and,
    /// when it differs from the mirrored one (or there is no mirror yet), replaces both with a
    /// fresh copy. Returns true when they were replaced. Throws Error naming the server and the
    /// cause (cannot be reached, connection lost, no answer within the bound, a table locked
    /// past the lock timeout, a table cannot be read, interrupted); the connection is then
    /// dropped, so that the next call connects again, and `mirror`, `catalog` and Refused()
    /// stay as they were.
    bool Refresh(std::unique_ptr<SqliteMirror> &mirror, std::vector<CatalogTable> &catalog,
                 const IndexesFor &indexesFor);

    /// The tables of the schema that are wanted but were not copied, as of the last copy.
    const std::vector<RefusedTable> &Refused() const { return m_refused; }

    /// From any thread, without waiting: makes the Refresh running now, if any, fail at once
    /// with "Reading the <server> was cancelled." and drop its connection (a connection attempt
    /// ends first: connect_timeout bounds it). Does nothing when no Refresh runs.
    void Interrupt();

    /// Requests sent that waited for the server's answer; a connection counts as one.
    std::uint64_t RoundTrips() const { return m_roundTrips; }

private:
    struct Plan;
    void Connect();
    /// False when the tables changed between the listing and the locks: load again.
    bool Load(std::unique_ptr<SqliteMirror> &mirror, std::vector<CatalogTable> &catalog,
              const IndexesFor &indexesFor);
    Plan Choose(pg_result *listing) const;
    std::string Identifier(const std::string &name) const;
    void Send(const std::string &sql, const std::string &what);
    /// The next result of the request sent, waiting boundedly; nullptr at its end.
    pg_result *NextResult(const std::string &what);
    /// Waits until the server sent something more; throws when it does not in time.
    void AwaitInput(const std::string &what);
    /// The Error for a failed result: lock or statement timeout, lost connection, or `what`.
    [[noreturn]] void FailResult(pg_result *result, const std::string &what,
                                 const std::string &table = {});
    [[noreturn]] void Fail(const std::string &what);
    [[noreturn]] void FailCancelled();
    void Drop();

    ServerText m_text;
    std::vector<std::string> m_wanted;
    pg_conn *m_conn = nullptr;
    std::string m_schema;        // the current schema, quoted
    std::string m_role;          // the session's user
    std::string m_changesTable;  // the counter's quoted, schema-qualified name
    long long m_statementTimeoutMs = 0;
    long long m_lockTimeoutMs = 0;
    int m_waitMs = 70000;  // the bound for an answer; -1 for none
    bool m_hasCounter = false;
    std::string m_mirroredState;  // import id and counter of the mirrored copy
    std::vector<RefusedTable> m_refused;
    std::uint64_t m_roundTrips = 0;

    // Shared with Interrupt().
    std::mutex m_interruptLock;
    bool m_busy = false;
    bool m_interrupted = false;
    int m_wake = -1;  // an eventfd that ends a wait
};

}  // namespace ado
