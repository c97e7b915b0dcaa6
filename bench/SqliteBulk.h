#pragma once

#include <string>
#include <vector>

#include "JetTables.h"
#include "ado/Connection.h"

namespace bench {

/// True when an index spec's table (possibly the pattern "JS*VR000", '*' standing for a
/// number) names `table`.
bool IndexApplies(const std::string &specTable, const std::string &table);

/// The store's own limit: creates the tables in a fresh in-memory SQLite database, inserts the
/// rows from memory with one prepared statement in one transaction, then creates the indexes.
/// Returns the seconds it took. Throws std::runtime_error on an SQLite error.
double BulkInsertSeconds(const std::vector<TableData> &tables,
                         const std::vector<ado::IndexSpec> &indexes);

/// SQL that creates the same indexes, for the sqlite3 command-line reference.
std::string IndexSql(const std::vector<TableData> &tables,
                     const std::vector<ado::IndexSpec> &indexes);

}  // namespace bench
