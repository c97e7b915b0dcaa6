#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ado/FieldValue.h"

namespace ado {
class Connection;
}

/// Reads whole tables for a check of the database: one query per table, the values as stored.
class TableScan
{
public:
    /// The rows of one table, each with one value per column asked for, in the order delivered.
    using Rows = std::vector<std::vector<ado::FieldValue>>;

    /// Every row of `table` with the `columns` (names from schema, or a setup table's name that
    /// schema::SetupTable formed), in one query that binds nothing and is built from no data.
    /// std::nullopt when the query cannot run: the database has no such table or column, or the
    /// table could not be read; within a consistent read a failure to read the file is then
    /// reported by the read's check (UserAction::Check). Throws nothing else.
    static std::optional<Rows> Read(ado::Connection &connection, const std::string &table,
                                    const std::vector<std::string> &columns);
};
