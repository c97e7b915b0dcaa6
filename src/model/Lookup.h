#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ado/Connection.h"
#include "ado/FieldValue.h"
#include "ado/Recordset.h"

/// The query and conversion steps that every lookup of TPart and TProc shares. Nothing here
/// reports an error: a failure gives std::nullopt, nullptr or the stated default.
namespace lookup {

/// "SELECT c1, c2 FROM "table" WHERE f1 = ? AND f2 = ?", with " LIMIT 1" for firstRowOnly.
/// Only for building command texts from schema names (and setup table names formed from a
/// number); never from data. The table name is quoted because a setup table name may hold '-'.
std::string Select(const std::vector<std::string> &columns, const std::string &table,
                   const std::vector<std::string> &filters, bool firstRowOnly);

/// Runs the command on the connection with the parameters bound as texts. nullptr when there is
/// no connection or the command fails.
std::shared_ptr<ado::Recordset> Run(ado::Connection *connection, const std::string &commandText,
                                    const std::vector<std::string> &parameters);

/// Column `index` of the current row; std::nullopt for no result, no current row or no column.
std::optional<ado::FieldValue> Value(const ado::Recordset *result, int index = 0);

/// Removes leading and trailing space characters (only ' '; tabs and other white space stay).
std::string TrimSpaces(const std::string &text);

/// The text of a read value: NullToDefault with the empty text, then its text form, trimmed.
/// A missing value is the empty text.
std::string TrimmedText(const std::optional<ado::FieldValue> &value);

/// A read value as a double: NullToDefault with 0, then its number form; 0 when missing or not
/// a number.
double Number(const std::optional<ado::FieldValue> &value);

/// A read value as a 16-bit integer: NullToDefault with 0, then rounded to the nearest integer
/// (an exact half to even); 0 when missing, not a number or outside -32768..32767.
std::int16_t Int16(const std::optional<ado::FieldValue> &value);

/// Runs a single-value lookup and returns its first column in the first row, trimmed text.
std::string FirstText(ado::Connection *connection, const std::string &commandText,
                      const std::vector<std::string> &parameters);

}  // namespace lookup
