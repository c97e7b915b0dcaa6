#pragma once

#include <cstdint>

#include "FieldValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ado {

struct StreamValue;

/// How the mirror (SqliteMirror) declares a Jet column and what a query over it gives back for
/// a value of the reader's stream inserted there, told without the mirror: for a table read
/// whole straight from the stream, value for value as "SELECT ... FROM table" over the mirror
/// would give it.
///
/// SQLite's column affinity may change a value on its way in: a number in a text column
/// becomes its text, a text that reads as a number in a number column becomes that number, a
/// whole double in an integer column an integer, an integer in a double column a double, a NaN
/// Null, a negative zero in a double column a positive one. A value that no affinity changes
/// is converted at once; any other goes through a one-row table, declared like the mirror's
/// column, of a private in-memory SQLite database, so that it comes back exactly as from the
/// mirror. Not thread-safe; one object per reading.
class MirrorValue
{
public:
    /// The declared types of the mirror's columns, one object each (compared by address).
    static constexpr char Int16[] = "JET_INT16";
    static constexpr char Int32[] = "JET_INT32";
    static constexpr char Int64[] = "JET_INT64";
    static constexpr char Double[] = "JET_DOUBLE";
    static constexpr char Text[] = "JET_TEXT";
    static constexpr char Other[] = "JET_BLOB";

    /// The declared type of a column of Jet type `jetType` (one of the above).
    static const char *DeclaredType(std::uint8_t jetType);
    /// The value SQLite gives back for an integer stored in a column of declared type `decl`
    /// (any text; a Jet Integer column's values stay 16-bit, a Large Number's 64-bit).
    static FieldValue FromInteger(std::int64_t v, const char *decl);
    /// Column `column` of the row `statement` stands on, as a query result gives it.
    static FieldValue FromColumn(sqlite3_stmt *statement, int column);

    MirrorValue() = default;
    ~MirrorValue();
    MirrorValue(const MirrorValue &) = delete;
    MirrorValue &operator=(const MirrorValue &) = delete;

    /// What the mirror gives back for `v` stored in a column of declared type `decl` (one of
    /// the constants above, as DeclaredType gives them). Throws Error (naming no data) when
    /// the in-memory database cannot be made or used: out of memory.
    FieldValue Of(const StreamValue &v, const char *decl);

private:
    FieldValue ThroughSqlite(const StreamValue &v, const char *decl);

    sqlite3 *m_db = nullptr;
    // By declared type, in the order of the constants: the update of the one row, its select.
    sqlite3_stmt *m_update[6] = {};
    sqlite3_stmt *m_select[6] = {};
};

}  // namespace ado
