#pragma once

#include <string>
#include <vector>

namespace ado {

/// A connection text that names a PostgreSQL server: "Provider=PostgreSQL;host=...;..." with
/// libpq's connection keywords, or a libpq URI ("postgresql://host/db?sslmode=require").
///
/// A password never comes from the text: a text that carries one (password=, sslpassword=, or
/// the URI's "user:password@") is refused before libpq sees it, so that it cannot end up on a
/// command line, in a recent-files list or in a message; no message quotes the text, nor what
/// libpq's message quotes of it. libpq's password file
/// (PGPASSFILE, ~/.pgpass), service file (service=...) and environment (PGPASSWORD, PGHOST...)
/// apply as usual, and so do sslmode and target_session_attrs.
class ServerText
{
public:
    /// True when `text` names a server rather than a database file: it starts with
    /// "postgresql://" or "postgres://", or its Provider is PostgreSQL (any case).
    static bool NamesServer(const std::string &text);

    /// True when `text` holds a password-like value: password= or sslpassword= (or, in a
    /// connection text of another provider, any key naming a password, or pwd=; in any other
    /// text, "password" followed by "="), or an address's "user:password@". Never throws.
    static bool HoldsPassword(const std::string &text);

    /// True when `text` reads as a connection text rather than a file's path, whatever it
    /// names: "scheme://...", or "Key=Value" pairs (keys of letters, digits, blanks, "_", ":"
    /// and "-") with a ";", a Provider key, a first key that is a libpq keyword, or a password.
    /// Such a text is never quoted in a message. Never throws.
    static bool LooksLikeConnectionText(const std::string &text);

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
