#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Ident.h"
#include "UserAction.h"
#include "ado/Connection.h"
#include "ado/FieldValue.h"
#include "ado/Recordset.h"

/// The query and conversion steps that every lookup of TPart and TProc shares. Nothing here
/// reports an error: a failure gives std::nullopt, nullptr or the stated default.
///
/// Within a UserAction on the same connection, the answers of the lookups below that end in a
/// value (FirstText, FirstValue, FirstRowIdents, ColumnIdents) are kept for the rest of the
/// action and a repeated lookup is answered from there: the action reads one state of the
/// database, so the answer cannot differ. Run itself is never cached. A command text is known
/// by its address: commands must be texts that live as long as the program.
namespace lookup {

/// "SELECT c1, c2 FROM "table" WHERE f1 = ? AND f2 = ?", with " LIMIT 1" for firstRowOnly.
/// Only for building command texts from schema names (and setup table names formed from a
/// number); never from data. The table name is quoted because a setup table name may hold '-'.
/// A filter is a column name or Trimmed(column name).
std::string Select(const std::vector<std::string> &columns, const std::string &table,
                   const std::vector<std::string> &filters, bool firstRowOnly);

/// A filter of Select that compares the column's value without its leading and trailing
/// space characters (SQLite's TRIM: only ' ', as TrimSpaces), never as stored.
std::string Trimmed(const std::string &column);
/// The column a filter of Select compares.
std::string FilterColumn(const std::string &filter);

/// What a command made by Select reads, so that all its answers can be read in one query.
struct Shape
{
    std::vector<std::string> columns;
    std::string table;
    std::vector<std::string> filters;
    bool firstRowOnly;
};

/// The shape of a command text that Select made; nullptr for any other text.
const Shape *ShapeOf(const std::string &commandText);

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
std::string TrimmedText(const ado::FieldValue &value);

/// A read value as a double: NullToDefault with 0, then its number form; 0 when missing or not
/// a number.
double Number(const std::optional<ado::FieldValue> &value);

/// A read value as a 16-bit integer: NullToDefault with 0, then rounded to the nearest integer
/// (an exact half to even); 0 when missing, not a number or outside -32768..32767.
std::int16_t Int16(const std::optional<ado::FieldValue> &value);

/// One or two identifiers as the parameters of a lookup, bound as their texts: what the
/// objects pass. Within a UserAction, the action's own identifiers are keyed without their
/// texts being read (see UserAction::Cache). The identifiers must outlive the call.
struct IdentParameters
{
    IdentParameters(const Ident &a) : first(&a) {}
    IdentParameters(const Ident &a, const Ident &b) : first(&a), second(&b) {}
    std::vector<std::string> Texts() const;

    const Ident *first;
    const Ident *second = nullptr;
};

/// Runs a single-value lookup and returns its first column in the first row, trimmed text.
std::string FirstText(ado::Connection *connection, const std::string &commandText,
                      const std::vector<std::string> &parameters);
std::string FirstText(ado::Connection *connection, const std::string &commandText,
                      const IdentParameters &parameters);

/// Runs a single-value lookup and returns column 0 of the first row; std::nullopt when the
/// command fails or finds no row.
std::optional<ado::FieldValue> FirstValue(ado::Connection *connection,
                                          const std::string &commandText,
                                          const std::vector<std::string> &parameters);
std::optional<ado::FieldValue> FirstValue(ado::Connection *connection,
                                          const std::string &commandText,
                                          const IdentParameters &parameters);

/// The columns of the first row as trimmed texts, in column order, leaving out empty ones
/// (Null, empty, only spaces); an empty list when the command fails or finds no row. Never
/// nullptr; equal answers may share one list, and within a UserAction equal texts share one
/// identifier.
std::shared_ptr<const std::vector<Ident>> FirstRowIdents(
    ado::Connection *connection, const std::string &commandText,
    const std::vector<std::string> &parameters);
std::shared_ptr<const std::vector<Ident>> FirstRowIdents(ado::Connection *connection,
                                                         const std::string &commandText,
                                                         const IdentParameters &parameters);
/// `texts` as one list of identifiers, each interned in `cache` when there is one (exactly as
/// long as `texts`).
std::shared_ptr<const std::vector<Ident>> RowIdents(UserAction::Cache *cache,
                                                    const std::vector<std::string> &texts);

/// Column 0 of every row, in the order delivered, as trimmed texts (an empty identifier for
/// Null, empty or only spaces); an empty list when the command fails. Never nullptr. Within a
/// UserAction equal texts share one identifier.
std::shared_ptr<const std::vector<Ident>> ColumnIdents(ado::Connection *connection,
                                                       const std::string &commandText,
                                                       const std::vector<std::string> &parameters);
std::shared_ptr<const std::vector<Ident>> ColumnIdents(ado::Connection *connection,
                                                       const std::string &commandText,
                                                       const IdentParameters &parameters);

/// Within a UserAction on the connection, lets go of the answers kept for the command: a later
/// lookup of it reads the store again. Does nothing outside an action.
void Forget(ado::Connection *connection, const std::string &commandText);

/// An identifier for `text`: within a UserAction on the connection, the one of that action for
/// it; otherwise a new one.
Ident Intern(ado::Connection *connection, const std::string &text);

}  // namespace lookup
