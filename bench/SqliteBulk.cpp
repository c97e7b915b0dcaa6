/*
 * Copies tables held in memory into a new in-memory SQLite database and can time that copy.
 * BulkCopy creates and fills each table, then runs the statements from IndexSql, all in one
 * transaction, and hands the open database to the caller. IndexSql relies on IndexApplies to match
 * index patterns with the tables actually present.
 */
#include "SqliteBulk.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace bench {

namespace {

// %w doubles any double quote in the name, so names with spaces or quotes stay one identifier. The
// buffer is SQLite's and needs sqlite3_free.
std::string Quote(const std::string &identifier)
{
    char *q = sqlite3_mprintf("\"%w\"", identifier.c_str());
    std::string s(q);
    sqlite3_free(q);
    return s;
}

void Exec(sqlite3 *db, const std::string &sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        // The message is copied before its buffer is freed, as the exception outlives it.
        std::string message = err ? err : "sqlite error";
        sqlite3_free(err);
        throw std::runtime_error(message + " in " + sql);
    }
}

}  // namespace

// Without a star the names must be equal. Otherwise the first star stands for one or more digits
// or hyphens: BOM* accepts BOM000 but neither BOM nor BOMX. A later star is an ordinary character.
bool IndexApplies(const std::string &pattern, const std::string &table)
{
    const auto star = pattern.find('*');
    if (star == std::string::npos)
        return pattern == table;
    const std::string head = pattern.substr(0, star), tail = pattern.substr(star + 1);
    // The length test comes first: it rules out an empty middle and keeps the subtraction for the
    // tail from going below zero.
    if (table.size() <= head.size() + tail.size() || table.compare(0, head.size(), head) != 0 ||
        table.compare(table.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    const std::string middle = table.substr(head.size(), table.size() - head.size() - tail.size());
    return std::all_of(middle.begin(), middle.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

// Produces one statement per matching table and index, and skips an index if the table lacks even
// one of its columns. The counter runs across all tables, because index names must be unique in
// the database.
std::string IndexSql(const std::vector<TableData> &tables,
                     const std::vector<ado::IndexSpec> &indexes)
{
    std::string sql;
    int n = 0;
    for (const TableData &t : tables) {
        for (const ado::IndexSpec &wanted : indexes) {
            if (!IndexApplies(wanted.table, t.name))
                continue;
            bool complete = true;
            std::string cols;
            for (const std::string &c : wanted.columns) {
                if (std::find(t.columns.begin(), t.columns.end(), c) == t.columns.end())
                    complete = false;
                cols += (cols.empty() ? "" : ", ") + Quote(c);
            }
            if (complete)
                sql += "CREATE INDEX ix" + std::to_string(++n) + " ON " + Quote(t.name) + " (" +
                       cols + ");\n";
        }
    }
    return sql;
}

SqliteHandle BulkCopy(const std::vector<TableData> &tables,
                      const std::vector<ado::IndexSpec> &indexes)
{
    sqlite3 *raw = nullptr;
    if (sqlite3_open(":memory:", &raw) != SQLITE_OK) {
        // A failed open can still leave a handle that has to be closed.
        sqlite3_close(raw);
        throw std::runtime_error("cannot open sqlite");
    }
    // From here on the handle closes the database on every exit, exceptions included.
    SqliteHandle db(raw, &sqlite3_close);
    // These settings must come before BEGIN, as SQLite does not change them inside a transaction.
    Exec(raw, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
    Exec(raw, "BEGIN");
    for (const TableData &t : tables) {
        // Columns are declared without types, so SQLite stores each value as it was bound, with no
        // conversion.
        std::string create = "CREATE TABLE " + Quote(t.name) + " (";
        std::string insert = "INSERT INTO " + Quote(t.name) + " VALUES (";
        for (std::size_t c = 0; c < t.columns.size(); ++c) {
            create += (c ? ", " : "") + Quote(t.columns[c]);
            insert += c ? ", ?" : "?";
        }
        Exec(raw, create + ")");
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(raw, (insert + ")").c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(raw));
        // Texts are bound without copying, which works because the rows stay unchanged until each
        // step is done. Null is bound explicitly: a reset keeps the old bindings, so the previous
        // row's value would otherwise be inserted again.
        for (const auto &row : t.rows) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                const int i = static_cast<int>(c + 1);
                if (const auto *v = std::get_if<std::int64_t>(&row[c]))
                    sqlite3_bind_int64(stmt, i, *v);
                else if (const auto *d = std::get_if<double>(&row[c]))
                    sqlite3_bind_double(stmt, i, *d);
                else if (const auto *s = std::get_if<std::string>(&row[c]))
                    sqlite3_bind_text(stmt, i, s->data(), static_cast<int>(s->size()),
                                      SQLITE_STATIC);
                else
                    sqlite3_bind_null(stmt, i);
            }
            if (sqlite3_step(stmt) != SQLITE_DONE) {
                // sqlite3_close refuses while a statement is open, so it is finalized before the
                // exception reaches the handle.
                sqlite3_finalize(stmt);
                throw std::runtime_error(sqlite3_errmsg(raw));
            }
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
    }
    // Building the indexes after the rows are in avoids updating them on every insert.
    Exec(raw, IndexSql(tables, indexes));
    Exec(raw, "COMMIT");
    return db;
}

// The time covers opening, creating, inserting, indexing and committing. Reading the source is not
// included, since the tables are already in memory.
double BulkInsertSeconds(const std::vector<TableData> &tables,
                         const std::vector<ado::IndexSpec> &indexes)
{
    const auto start = std::chrono::steady_clock::now();
    SqliteHandle db = BulkCopy(tables, indexes);
    // Closing frees the copy; that is not part of what the store needs to become queryable.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    db.reset();
    return seconds;
}

}  // namespace bench
