#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

/// Table data read straight from a Jet file with libmdb, held in memory: the input of the
/// reference measurements.
namespace bench {

using Cell = std::variant<std::monostate, std::int64_t, double, std::string>;

struct TableData
{
    std::string name;
    std::vector<std::string> columns;
    std::vector<int> jetTypes;
    std::vector<std::vector<Cell>> rows;
    std::size_t bytes = 0;  // payload: text bytes plus 8 per number
};

/// The user tables of the file whose names pass `wanted`, read with libmdb's own text-bound
/// fetch loop (every column bound as text, as libmdb-based tools read).
/// When `keep` is false the rows are fetched and dropped (the pure cost of the loop).
/// Throws std::runtime_error when the file cannot be read.
std::vector<TableData> ReadWithLibmdbText(const std::string &path,
                                          const std::vector<std::string> &tables, bool keep);

/// Names of the user tables in the file, in catalog order.
std::vector<std::string> UserTables(const std::string &path);

}  // namespace bench
