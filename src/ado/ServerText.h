#pragma once

#include <string>
#include <vector>

namespace ado {

/// A connection text that names a PostgreSQL server: "Provider=PostgreSQL;host=...;..." with
/// libpq's connection keywords, or a libpq URI ("postgresql://host/db?sslmode=require").
///
/// A password never comes from the text: a text that carries one is refused, so that it cannot
/// end up on a command line, in a recent-files list or in a message. libpq's password file
/// (PGPASSFILE, ~/.pgpass), service file (service=...) and environment (PGPASSWORD, PGHOST...)
/// apply as usual, and so do sslmode and target_session_attrs.
class ServerText
{
public:
    /// True when `text` names a server rather than a database file: it starts with
    /// "postgresql://" or "postgres://", or its Provider is PostgreSQL (any case).
    static bool NamesServer(const std::string &text);

    /// Parses `text`. Throws Error naming the fault: a malformed text, a key that is not a
    /// libpq connection keyword, or a password in the text.
    static ServerText Parse(const std::string &text);

    /// The libpq keywords and their values, for PQconnectdbParams (expand_dbname 0).
    const std::vector<std::string> &Keywords() const { return m_keywords; }
    const std::vector<std::string> &Values() const { return m_values; }

    /// A libpq message (which ends in a newline and may continue on indented lines) as one
    /// line without the final full stop, for a message of ours; "no reason given" when empty.
    static std::string MessageLine(const char *libpqMessage);

    /// The server as messages name it, e.g. "PostgreSQL server host=a,b dbname=plm": host,
    /// hostaddr, port, dbname, user and service where set; never a password.
    const std::string &Description() const { return m_description; }
    /// The server as a window caption names it: its dbname, else its host (or hostaddr, or
    /// service), else "PostgreSQL server"; never a password.
    const std::string &ShortName() const { return m_shortName; }

private:
    void Add(const std::string &keyword, const std::string &value);

    std::vector<std::string> m_keywords;
    std::vector<std::string> m_values;
    std::string m_description;
    std::string m_shortName;
};

}  // namespace ado
