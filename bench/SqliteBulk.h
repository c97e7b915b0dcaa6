#pragma once

#include <memory>
#include <string>
#include <vector>

#include "JetTables.h"
#include "ado/Connection.h"

struct sqlite3;

namespace bench {

/// An open SQLite database, closed when the handle goes.
using SqliteHandle = std::unique_ptr<sqlite3, int (*)(sqlite3 *)>;

/// True when an index's table name (possibly the pattern "JS*VR000", '*' standing for a
/// number) names `table`.
bool IndexApplies(const std::string &pattern, const std::string &table);

/// An in-memory SQLite copy of `tables`: each created with its Jet column names (no declared
/// types), its rows inserted from memory with one prepared statement inside one transaction,
/// then the indexes of `indexes` created. Throws std::runtime_error on an SQLite error.
SqliteHandle BulkCopy(const std::vector<TableData> &tables,
                      const std::vector<ado::IndexSpec> &indexes);

/// The store's own limit: creates the tables in a fresh in-memory SQLite database, inserts the
/// rows from memory with one prepared statement in one transaction, then creates the indexes.
/// Returns the seconds it took. Throws std::runtime_error on an SQLite error.
double BulkInsertSeconds(const std::vector<TableData> &tables,
                         const std::vector<ado::IndexSpec> &indexes);

/// SQL that creates the same indexes, for the sqlite3 command-line reference.
std::string IndexSql(const std::vector<TableData> &tables,
                     const std::vector<ado::IndexSpec> &indexes);

}  // namespace bench
