#include "Lookup.h"

#include <exception>

#include "start/MainModule.h"

namespace lookup {

std::string Select(const std::vector<std::string> &columns, const std::string &table,
                   const std::vector<std::string> &filters, bool firstRowOnly)
{
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sql += (i == 0 ? "" : ", ") + columns[i];
    }
    sql += " FROM \"" + table + "\"";
    for (std::size_t i = 0; i < filters.size(); ++i) {
        sql += (i == 0 ? " WHERE " : " AND ") + filters[i] + " = ?";
    }
    if (firstRowOnly) {
        // Only the first row is ever read; the limit keeps a result of many duplicates small
        // and, without an ORDER BY, does not change which row comes first.
        sql += " LIMIT 1";
    }
    return sql;
}

std::shared_ptr<ado::Recordset> Run(ado::Connection *connection, const std::string &commandText,
                                    const std::vector<std::string> &parameters)
{
    if (connection == nullptr) {
        return nullptr;
    }
    try {
        return connection->Execute(commandText, parameters);
    } catch (const std::exception &) {
        // Every lookup falls back to its default; the failure itself is not reported.
        return nullptr;
    }
}

std::optional<ado::FieldValue> Value(const ado::Recordset *result, int index)
{
    // Testing for a row first gives the same answer as reading and failing, without the cost of
    // an exception on every lookup that finds nothing (most parts have no process plan).
    if (result == nullptr || result->Eof() || index < 0 || index >= result->ColumnCount()) {
        return std::nullopt;
    }
    try {
        return result->ValueAt(index);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::string TrimSpaces(const std::string &text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string TrimmedText(const std::optional<ado::FieldValue> &value)
{
    if (!value) {
        return {};
    }
    if (value->IsText()) {
        return TrimSpaces(value->Text());  // NullToDefault gives a text back unchanged
    }
    const ado::FieldValue v = MainModule::NullToDefault(*value, ado::FieldValue::FromText({}));
    return TrimSpaces(v.ToText().value_or(std::string()));
}

double Number(const std::optional<ado::FieldValue> &value)
{
    if (!value) {
        return 0.0;
    }
    const ado::FieldValue v = MainModule::NullToDefault(*value, ado::FieldValue::FromInt16(0));
    return v.ToDouble().value_or(0.0);
}

std::int16_t Int16(const std::optional<ado::FieldValue> &value)
{
    if (!value) {
        return 0;
    }
    const ado::FieldValue v = MainModule::NullToDefault(*value, ado::FieldValue::FromInt16(0));
    return v.ToInt16().value_or(std::int16_t{0});
}

std::string FirstText(ado::Connection *connection, const std::string &commandText,
                      const std::vector<std::string> &parameters)
{
    const std::shared_ptr<ado::Recordset> result = Run(connection, commandText, parameters);
    if (result && !result->Eof() && result->ColumnCount() > 0) {
        // Most lookups give a text: trimmed straight from the result, without copies.
        const ado::FieldValue &value = result->ValueAt(0);
        if (value.IsText()) {
            return TrimSpaces(value.Text());
        }
    }
    return TrimmedText(Value(result.get()));
}

}  // namespace lookup
