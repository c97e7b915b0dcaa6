#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "LookupCache.h"

namespace ado {
class Connection;
}

/// Reads all the answers of one lookup command in one query over its table, for an action
/// that would otherwise look up a large share of the table's rows one by one.
///
/// The answers are those the command gives key by key: every key's first row in the order the
/// table stores its rows (the first row any plan of SQLite delivers for an equality lookup), or
/// all its rows in that order, each turned into an answer as the lookup turns its result.
/// That holds only where a bound text matches exactly the equal texts: a key column must be
/// declared JET_TEXT (text affinity, binary collation), and rows whose key is not a text are
/// left out, since no text parameter matches them. A trimmed filter (lookup::Trimmed) keys
/// each row by its column's value trimmed, as the lookup compares it.
class BulkRead
{
public:
    /// Keeps in `answers` (the command's in `cache`) the answer, as `answer`, of every key that the
    /// command made by lookup::Select can find; answers kept already stay. Returns true when every
    /// key not kept now finds no row. Returns false, with what was kept staying (each answer is
    /// right), for a command of another making or with more than two filters, a key column not
    /// declared JET_TEXT, a missing table or column, or a query that fails; a failure to read
    /// the file counts for the consistent read as any query's does.
    static bool Fill(UserAction::Cache &cache, UserAction::Cache::Answers &answers,
                     ado::Connection &connection, const std::string &commandText,
                     UserAction::Cache::Answer answer);

    /// The number of rows in the table the command reads; std::nullopt when it cannot be
    /// counted (another making, a missing table, a failure).
    static std::optional<std::uint64_t> TableRows(ado::Connection &connection,
                                                  const std::string &commandText);
};
