#include "TableScan.h"

#include <exception>

#include "Lookup.h"
#include "ado/Connection.h"

std::optional<TableScan::Rows> TableScan::Read(ado::Connection &connection,
                                               const std::string &table,
                                               const std::vector<std::string> &columns)
{
    const std::string command = lookup::Select(columns, table, {}, false);
    Rows rows;
    try {
        connection.ExecuteEach(
            command, {}, [&rows](const std::vector<ado::FieldValue> &row) { rows.push_back(row); });
    } catch (const std::exception &) {
        // A missing table or column is what the check reports; a file that could not be read
        // is reported by the consistent read's check.
        return std::nullopt;
    }
    return rows;
}
