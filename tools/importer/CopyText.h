#pragma once

#include <string>

#include "ado/RowStreamParser.h"

namespace importer {

/// Appends `value` in PostgreSQL's COPY text format: \N for Null, integers in decimal, doubles
/// with 17 significant digits (exact on the way back; NaN and the infinities by name), texts
/// with backslash, tab, newline and carriage return escaped. Returns false, appending nothing,
/// for a text holding a zero character, which PostgreSQL texts cannot hold.
bool AppendCopyValue(const ado::StreamValue &value, std::string &out);

}  // namespace importer
