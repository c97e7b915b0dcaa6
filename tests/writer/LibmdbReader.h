#pragma once

#include <string>

#include "TableData.h"

namespace writertest {

/// Reads a Jet file with libmdb's C API, taking raw bytes and null flags of every row (not the
/// text the bind API makes of them) and decoding them here: Jet 3 text from Windows-1252, Jet 4
/// text from UCS-2LE or its compressed form.
class LibmdbReader
{
public:
    /// Reads all user tables. Returns false and sets error when libmdb cannot open the file or
    /// its catalog.
    static bool read(const std::string &path, ReadDatabase &out, std::string &error);

    /// Opens the file and counts the rows of one table by walking its data pages, without
    /// keeping them. Returns -1 when the table cannot be read. When spot is not null, it
    /// receives every row whose (0-based) index is a multiple of spotEvery.
    static long long countRows(const std::string &path, const std::string &table,
                               long long spotEvery = 0,
                               std::vector<std::vector<Cell>> *spot = nullptr);
};

}  // namespace writertest
