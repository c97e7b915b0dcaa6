/*
 * Works out what a streamed value looks like after a trip through a typed SQLite column. Of
 * answers directly where storage leaves the value alone; otherwise ThroughSqlite writes it into a
 * one-row table in memory and reads it back with FromColumn. Both ways share FromInteger, so
 * integers get the same width on either. The database and its statements are made when first
 * needed and kept until the destructor.
 */
#include "MirrorValue.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "Error.h"
#include "RowStreamParser.h"

namespace ado {

namespace {

// The order fixes the column names c0 to c5 and the slots of m_update and m_select. SQLite takes a
// column's affinity from parts of these names (INT, DOUB, TEXT, BLOB), so renaming one can change
// how values are stored.
constexpr const char *Declared[6] = {MirrorValue::Int16,  MirrorValue::Int32, MirrorValue::Int64,
                                     MirrorValue::Double, MirrorValue::Text,  MirrorValue::Other};

int DeclaredIndex(const char *decl)
{
    for (int i = 0; i < 6; ++i) {
        // Compares addresses, not text: an equal string from elsewhere ends at 5, the untyped
        // column.
        if (decl == Declared[i]) {
            return i;
        }
    }
    return 5;
}

}  // namespace

const char *MirrorValue::DeclaredType(std::uint8_t jetType)
{
    switch (jetType) {
        case 0x01:  // Boolean
        case 0x02:  // Byte
        case 0x03:  // Integer
            return Int16;
        case 0x04:  // Long Integer
            return Int32;
        case 0x13:  // Large Number
            return Int64;
        case 0x05:  // Currency
        case 0x06:  // Single
        case 0x07:  // Double
        case 0x10:  // Numeric
            return Double;
        case 0x08:  // Date/Time, as text
        case 0x0A:  // Text
        case 0x0C:  // Memo
            return Text;
        default:
            return Other;
    }
}

// Compares by text because decl may come from sqlite3_column_decltype, which gives its own string,
// or null for an expression. A value too wide for its type widens: 40000 under JET_INT16 becomes
// an Int32, and 3000000000 under JET_INT32 a double, which is exact up to 2^53.
FieldValue MirrorValue::FromInteger(std::int64_t v, const char *decl)
{
    if (decl && std::strcmp(decl, Int16) == 0 && v >= -32768 && v <= 32767) {
        return FieldValue::FromInt16(static_cast<std::int16_t>(v));
    }
    if (decl && std::strcmp(decl, Int64) == 0) {
        return FieldValue::FromInt64(v);
    }
    if (v >= std::numeric_limits<std::int32_t>::min() &&
        v <= std::numeric_limits<std::int32_t>::max()) {
        return FieldValue::FromInt32(static_cast<std::int32_t>(v));
    }
    return FieldValue::FromDouble(static_cast<double>(v));
}

FieldValue MirrorValue::FromColumn(sqlite3_stmt *st, int c)
{
    switch (sqlite3_column_type(st, c)) {
        case SQLITE_NULL:
            return FieldValue::Null();
        case SQLITE_INTEGER:
            return FromInteger(sqlite3_column_int64(st, c), sqlite3_column_decltype(st, c));
        case SQLITE_FLOAT:
            return FieldValue::FromDouble(sqlite3_column_double(st, c));
        default: {
            // The text is fetched before its length, since the fetch may convert the value and the
            // length must be that of the result. Passing the length keeps embedded zero bytes.
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
            const int len = sqlite3_column_bytes(st, c);
            return FieldValue::FromText(
                std::string(text ? text : "", static_cast<std::size_t>(len)));
        }
    }
}

MirrorValue::~MirrorValue()
{
    // Statements go first: sqlite3_close refuses a connection that still has some. Finalizing a
    // null slot does nothing.
    for (int i = 0; i < 6; ++i) {
        sqlite3_finalize(m_update[i]);
        sqlite3_finalize(m_select[i]);
    }
    sqlite3_close(m_db);
}

FieldValue MirrorValue::Of(const StreamValue &v, const char *decl)
{
    // The values that no affinity changes, as the mirror stores and gives them back.
    switch (v.tag) {
        case stream::ValueTag::Null:
            return FieldValue::Null();
        case stream::ValueTag::Int16:
        case stream::ValueTag::Int32:
        case stream::ValueTag::Int64:
            if (decl == Int16 || decl == Int32 || decl == Int64 || decl == Other) {
                return FromInteger(v.integer, decl);
            }
            break;
        case stream::ValueTag::Double:
            // NaN, infinities and negative zero take the way through SQLite, even for a JET_BLOB
            // column.
            if ((decl == Double || decl == Other) && std::isfinite(v.real) &&
                !(v.real == 0 && std::signbit(v.real))) {
                return FieldValue::FromDouble(v.real);
            }
            break;
        case stream::ValueTag::Text:
            if (decl == Text || decl == Other) {
                return FieldValue::FromText(std::string(v.text));
            }
            break;
    }
    // For example, the text "12" for a JET_INT32 column arrives here and comes back as the Int32
    // 12.
    return ThroughSqlite(v, decl);
}

FieldValue MirrorValue::ThroughSqlite(const StreamValue &v, const char *decl)
{
    // A null handle means that SQLite could not allocate the connection, so there is no message to
    // ask it for.
    const auto fail = [this] {
        throw Error(std::string("A value could not be converted as the working copy stores it: ") +
                    (m_db ? sqlite3_errmsg(m_db) : "out of memory") + ".");
    };
    if (!m_db) {
        if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            fail();
        }
        std::string create = "CREATE TABLE t (";
        for (int i = 0; i < 6; ++i) {
            create += std::string(i ? ", " : "") + "c" + std::to_string(i) + " " + Declared[i];
        }
        // The single row must exist beforehand: an UPDATE that matches no row still succeeds, and
        // the select would then find nothing.
        create += "); INSERT INTO t DEFAULT VALUES;";
        if (sqlite3_exec(m_db, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            fail();
        }
    }
    const int i = DeclaredIndex(decl);
    const std::string column = "c" + std::to_string(i);
    // Each column's statements are prepared at its first use and reused for later values.
    if (!m_update[i] && sqlite3_prepare_v2(m_db, ("UPDATE t SET " + column + " = ?").c_str(), -1,
                                           &m_update[i], nullptr) != SQLITE_OK) {
        fail();
    }
    if (!m_select[i] && sqlite3_prepare_v2(m_db, ("SELECT " + column + " FROM t").c_str(), -1,
                                           &m_select[i], nullptr) != SQLITE_OK) {
        fail();
    }
    // Bound as the mirror binds a streamed value (SqliteMirror::MirrorTable).
    sqlite3_stmt *update = m_update[i];
    switch (v.tag) {
        case stream::ValueTag::Null:
            sqlite3_bind_null(update, 1);
            break;
        case stream::ValueTag::Int16:
        case stream::ValueTag::Int32:
        case stream::ValueTag::Int64:
            sqlite3_bind_int64(update, 1, v.integer);
            break;
        case stream::ValueTag::Double:
            sqlite3_bind_double(update, 1, v.real);
            break;
        case stream::ValueTag::Text:
            // SQLITE_STATIC makes no copy, so the text must stay valid until the step below is
            // done.
            sqlite3_bind_text(update, 1, v.text.data(), static_cast<int>(v.text.size()),
                              SQLITE_STATIC);
            break;
    }
    const int updated = sqlite3_step(update);
    // Resetting before the result is tested leaves the statement usable after a failure, and
    // clearing the bindings drops the pointer to the caller's text.
    sqlite3_reset(update);
    sqlite3_clear_bindings(update);
    if (updated != SQLITE_DONE) {
        fail();
    }
    sqlite3_stmt *select = m_select[i];
    if (sqlite3_step(select) != SQLITE_ROW) {
        sqlite3_reset(select);
        fail();
    }
    // The value is copied out before the reset, which ends the life of SQLite's text pointer.
    FieldValue value = FromColumn(select, 0);
    sqlite3_reset(select);
    return value;
}

}  // namespace ado
