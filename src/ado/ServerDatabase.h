#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CatalogTable.h"
#include "ServerText.h"

struct pg_conn;

namespace ado {

class SqliteMirror;

/// Where the tables come from when the database is a PostgreSQL server (libpq).
///
/// The tables of the session's current schema (libpq's options=-csearch_path=... chooses it)
/// are mirrored whole into a new SqliteMirror: one request opens a read-only repeatable-read
/// transaction and lists the tables and columns, a second streams every table with
/// COPY ... TO STDOUT and commits, so all tables show one committed state however large they
/// are. The change counter that vantorel-import installs (the one-row table vantorel_changes,
/// raised by statement-level triggers on every product table and replaced by each import) is
/// read with them; afterwards one request, reading the counter alone, tells whether anything
/// changed. A schema without the counter is read again at every check.
///
/// Nothing that writes is ever sent: a role that may only SELECT suffices. Identifiers from the
/// server's catalog are quoted with PQescapeIdentifier. Waits are bounded unless the text sets
/// otherwise: connect_timeout 10 s, TCP keepalives after 15 s, tcp_user_timeout 60 s. Not
/// thread-safe.
class ServerDatabase
{
public:
    using IndexesFor = std::function<std::vector<std::vector<std::string>>(const std::string &)>;

    explicit ServerDatabase(ServerText text);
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
    /// cause (cannot be reached, connection lost, a table cannot be read); the connection is
    /// then dropped, so that the next call connects again, and `mirror` and `catalog` stay as
    /// they were.
    bool Refresh(std::unique_ptr<SqliteMirror> &mirror, std::vector<CatalogTable> &catalog,
                 const IndexesFor &indexesFor);

    /// Requests sent that waited for the server's answer; a connection counts as one.
    std::uint64_t RoundTrips() const { return m_roundTrips; }

private:
    void Connect();
    void Load(std::unique_ptr<SqliteMirror> &mirror, std::vector<CatalogTable> &catalog,
              const IndexesFor &indexesFor);
    std::string Identifier(const std::string &name) const;
    [[noreturn]] void Fail(const std::string &what);
    void Drop();

    ServerText m_text;
    pg_conn *m_conn = nullptr;
    std::string m_changesTable;  // the counter's quoted, schema-qualified name
    bool m_hasCounter = false;
    std::string m_mirroredState;  // import id and counter of the mirrored copy
    std::uint64_t m_roundTrips = 0;
};

}  // namespace ado
