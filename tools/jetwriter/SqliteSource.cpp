/*
 * Reads table definitions and rows from an SQLite database through prepared statements. A source
 * comes from openFile() or fromScript(); tables() then turns the schema into definitions, and
 * rows() streams one table with its values in the order of the definition's columns. The source
 * owns the connection, while a row stream owns a statement on it, so a stream must be destroyed
 * before its source. SQLite errors are passed on as WriteError, with the message copied before its
 * handle is released.
 */
#include "SqliteSource.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <algorithm>
#include <cctype>

#include "jetwriter/JetWriter.h"

namespace jet::detail {

namespace {

// Trims only the ends; inner spaces stay, so " varchar( 20 )" becomes "VARCHAR( 20 )" and
// mapDeclaredType() has to skip them itself.
std::string upperTrimmed(const std::string &s)
{
    std::string out;
    for (char c : s) {
        out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    out.erase(out.begin(), std::find_if(out.begin(), out.end(), notSpace));
    out.erase(std::find_if(out.rbegin(), out.rend(), notSpace).base(), out.end());
    return out;
}

// A quote inside the name is doubled, so a"b becomes "a""b"; otherwise it would end the identifier
// early.
std::string quoteIdentifier(const std::string &name)
{
    std::string out = "\"";
    for (char c : name) {
        out.push_back(c);
        if (c == '"') {
            out.push_back('"');
        }
    }
    return out + "\"";
}

// Finalizes its prepared statement on leaving the scope, also when step() throws.
class Statement
{
public:
    Statement(sqlite3 *db, const std::string &sql)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_stmt, nullptr) != SQLITE_OK) {
            const std::string message = sqlite3_errmsg(db);
            // Needed here because the destructor does not run when the constructor throws.
            sqlite3_finalize(m_stmt);
            throw WriteError("cannot read the SQLite database: " + message);
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    /// True for a row, false at the end; throws WriteError on a read error.
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc == SQLITE_DONE) {
            return false;
        }
        throw WriteError(std::string("cannot read the SQLite database: ") +
                         sqlite3_errmsg(sqlite3_db_handle(m_stmt)));
    }
    // A NULL gives an empty string. The text is fetched before its byte count, so that the count
    // is that of the UTF-8 form.
    std::string text(int i) const
    {
        const auto *p = sqlite3_column_text(m_stmt, i);
        return p ? std::string(reinterpret_cast<const char *>(p),
                               static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, i)))
                 : std::string();
    }
    sqlite3_stmt *get() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

// Names the columns rather than "*", which leaves out generated columns; they are written
// like any other.
std::string selectAll(const TableDefinition &table)
{
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        // Value i of a result row belongs to table.columns[i]; RowEncoder matches values to
        // columns by this position.
        sql += (i ? ", " : "") + quoteIdentifier(table.columns[i].name);
    }
    return sql + " FROM " + quoteIdentifier(table.name);
}

class SqliteRows : public RowSource
{
public:
    SqliteRows(sqlite3 *db, const TableDefinition &table)
        : m_stmt(db, selectAll(table)), m_columns(table.columns.size())
    {
    }

    bool next(std::vector<Value> &row) override
    {
        if (!m_stmt.step()) {
            return false;
        }
        sqlite3_stmt *s = m_stmt.get();
        row.resize(m_columns);
        for (int i = 0; i < static_cast<int>(m_columns); ++i) {
            Value &v = row[static_cast<std::size_t>(i)];
            // SQLite types each value, not the column, so a column declared INTEGER can deliver
            // text here. RowEncoder decides whether the value fits.
            switch (sqlite3_column_type(s, i)) {
                case SQLITE_INTEGER:
                    v = Value::fromInteger(sqlite3_column_int64(s, i));
                    break;
                case SQLITE_FLOAT:
                    v = Value::fromReal(sqlite3_column_double(s, i));
                    break;
                case SQLITE_TEXT: {
                    // SQLite owns these bytes and keeps them only until the statement is stepped
                    // or finalized.
                    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(s, i));
                    v = Value::fromText(
                        std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(s, i))));
                    break;
                }
                case SQLITE_BLOB: {
                    // A zero-length blob comes as a null pointer with a count of 0, which
                    // string_view accepts.
                    const auto *p = static_cast<const char *>(sqlite3_column_blob(s, i));
                    v = Value{};
                    v.kind = Value::Kind::Blob;
                    v.bytes =
                        std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(s, i)));
                    break;
                }
                default:
                    v = Value::null();
            }
        }
        return true;
    }

private:
    Statement m_stmt;
    std::size_t m_columns;
};

}  // namespace

SqliteSource SqliteSource::openFile(const std::string &path)
{
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0) {
        throw WriteError("cannot open " + path + ": no such file");
    }
    if (!S_ISREG(st.st_mode)) {
        throw WriteError("cannot open " + path + ": not a regular file");
    }
    // SQLite would open an empty file as a database without tables.
    if (st.st_size == 0) {
        throw WriteError(path + " is empty, not an SQLite database");
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails; it carries the message and has
        // to be closed.
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw WriteError("cannot open " + path + ": " + message);
    }
    // Takes ownership of the connection, so a throw from here on closes it.
    SqliteSource source(db);
    try {
        // Opening alone does not read the schema. This query does, so a file that is no database
        // is refused here and not later in tables().
        Statement check(db, "SELECT count(*) FROM sqlite_master");
        check.step();
    } catch (const WriteError &e) {
        throw WriteError(path + ": " + e.what());
    }
    return source;
}

SqliteSource SqliteSource::fromScript(const std::string &sql)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw WriteError("cannot create an in-memory SQLite database");
    }
    SqliteSource source(db);
    char *error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied first, because sqlite3_free() releases the text that error points to.
        const std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw WriteError("SQL script: " + message);
    }
    return source;
}

SqliteSource::SqliteSource(SqliteSource &&other) noexcept : m_db(other.m_db)
{
    // The moved-from source keeps a null handle, which sqlite3_close() ignores, so the connection
    // is closed once.
    other.m_db = nullptr;
}

SqliteSource::~SqliteSource()
{
    sqlite3_close(m_db);
}

// Changes column only when it returns true. The numeric names must match in full after trimming,
// so INT is refused, and a text type needs its length in brackets.
bool SqliteSource::mapDeclaredType(const std::string &declared, ColumnDefinition &column)
{
    const std::string t = upperTrimmed(declared);
    if (t == "SMALLINT") {
        column.type = ColumnType::Integer;
        return true;
    }
    if (t == "INTEGER") {
        column.type = ColumnType::Long;
        return true;
    }
    if (t == "DOUBLE" || t == "REAL") {
        column.type = ColumnType::Double;
        return true;
    }
    for (const std::string prefix : {"TEXT", "VARCHAR"}) {
        if (t.rfind(prefix, 0) != 0) {
            continue;
        }
        std::size_t i = prefix.size();
        const auto skipSpaces = [&]() {
            while (i < t.size() && t[i] == ' ') {
                ++i;
            }
        };
        skipSpaces();
        if (i >= t.size() || t[i] != '(') {
            return false;
        }
        ++i;
        skipSpaces();
        const std::size_t digits = i;
        long length = 0;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
            // The cap keeps a long run of digits from overflowing: 999999 becomes 100000. Lengths
            // such as 0 or 300 pass here and are refused by the constructor of RowEncoder.
            length = std::min(length * 10 + (t[i] - '0'), 100000L);
            ++i;
        }
        if (i == digits) {
            return false;
        }
        skipSpaces();
        // The closing bracket must be the last character, so "TEXT(10) X" is refused.
        if (i + 1 != t.size() || t[i] != ')') {
            return false;
        }
        column.type = ColumnType::Text;
        column.textLength = static_cast<int>(length);
        return true;
    }
    return false;
}

std::vector<TableDefinition> SqliteSource::tables() const
{
    std::vector<TableDefinition> result;
    // The escape makes the underscore literal. Unescaped it matches any character, and a user
    // table named sqliteX would be left out as well.
    Statement list(m_db,
                   "SELECT name FROM sqlite_master WHERE type = 'table' "
                   "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid");
    while (list.step()) {
        TableDefinition table;
        table.name = list.text(0);
        // Generated columns count (hidden 2 and 3); hidden columns of virtual tables do not.
        Statement info(m_db, "SELECT name, type FROM pragma_table_xinfo(?) WHERE hidden <> 1");
        // As a bound parameter the name needs no quoting, and SQLITE_TRANSIENT makes SQLite take
        // its own copy.
        sqlite3_bind_text(info.get(), 1, table.name.c_str(), -1, SQLITE_TRANSIENT);
        while (info.step()) {
            ColumnDefinition column;
            column.name = info.text(0);
            const std::string declared = info.text(1);
            if (!mapDeclaredType(declared, column)) {
                throw WriteError("table \"" + table.name + "\", column \"" + column.name +
                                 "\": the declared type \"" + declared +
                                 "\" has no Jet type (use TEXT(n), VARCHAR(n), SMALLINT, "
                                 "INTEGER, DOUBLE or REAL)");
            }
            table.columns.push_back(std::move(column));
        }
        result.push_back(std::move(table));
    }
    return result;
}

// The definition is needed only while the stream is built, the connection until the stream is
// destroyed.
std::unique_ptr<RowSource> SqliteSource::rows(const TableDefinition &table) const
{
    return std::make_unique<SqliteRows>(m_db, table);
}

}  // namespace jet::detail
