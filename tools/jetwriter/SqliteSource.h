#pragma once

#include <memory>
#include <string>
#include <vector>

#include "RowSource.h"
#include "TableDefinition.h"

struct sqlite3;

namespace jet::detail {

/// The tables of an SQLite database, read as Jet table definitions and row streams.
class SqliteSource
{
public:
    /// Opens an existing database file read-only. Throws WriteError when it cannot be opened
    /// or is not an SQLite database.
    static SqliteSource openFile(const std::string &path);
    /// Runs the script in a fresh in-memory database. Throws WriteError with SQLite's message.
    static SqliteSource fromScript(const std::string &sql);

    SqliteSource(SqliteSource &&other) noexcept;
    SqliteSource &operator=(SqliteSource &&) = delete;
    ~SqliteSource();

    /// The user tables in creation order, with their columns mapped to Jet types. Throws
    /// WriteError naming table and column for a declared type that has no Jet counterpart.
    std::vector<TableDefinition> tables() const;

    /// Streams a table's rows in rowid order.
    std::unique_ptr<RowSource> rows(const TableDefinition &table) const;

    /// Maps a declared type (TEXT(n), VARCHAR(n), SMALLINT, INTEGER, DOUBLE, REAL, any case).
    /// Returns false for anything else; a text length out of 1..255 is returned as given, for
    /// the table check to report.
    static bool mapDeclaredType(const std::string &declared, ColumnDefinition &column);

private:
    explicit SqliteSource(sqlite3 *db) : m_db(db) {}

    sqlite3 *m_db = nullptr;
};

}  // namespace jet::detail
