#pragma once

#include <string>
#include <vector>

#include "LibmdbReader.h"
#include "NodeReader.h"
#include "RandomTables.h"
#include "TableData.h"

namespace writertest {

/// Checks (with gtest assertions) that a reader gave back exactly the written tables: names,
/// column types and sizes, the row count of each definition and every value. Reports at most
/// five differing values per table.
void expectSame(const std::vector<GeneratedTable> &written, const ReadDatabase &read,
                jet::Format format, const std::string &reader);

/// Reads mdbPath with libmdb and, where it is installed, with mdb-reader, and checks both.
void expectBothReadersAgree(const std::vector<GeneratedTable> &tables, jet::Format format,
                            const std::string &mdbPath);

}  // namespace writertest
