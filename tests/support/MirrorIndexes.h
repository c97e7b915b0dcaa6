#pragma once

#include <cstdint>

#include "ado/Connection.h"
#include "ado/FieldValue.h"
#include "ado/Recordset.h"

/// The indexes in the connection's mirror now (a query of SQLite's own table, which builds
/// none); -1 when the count cannot be read.
inline std::int64_t MirrorIndexCount(ado::Connection &connection)
{
    const auto result =
        connection.Execute("SELECT count(*) FROM sqlite_master WHERE type = 'index'");
    return static_cast<std::int64_t>(result->Fields().Item(0).Value().ToDouble().value_or(-1));
}
