#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TableData.h"
#include "jetwriter/JetWriter.h"

namespace writertest {

/// A column of a generated table: its declared SQL type and the Jet type and size a reader
/// should report for it.
struct GeneratedColumn
{
    std::string name;
    std::string declared;  // e.g. "VARCHAR(40)"
    int jetType = 0;
    int textLength = 0;  // characters
};

struct GeneratedTable
{
    std::string name;
    std::vector<GeneratedColumn> columns;
    std::vector<std::vector<Cell>> rows;
};

/// Tables of random shape and content from a seed: every declared type, NULLs, empty and
/// space-padded texts, texts of the column's full length, non-ASCII text the format can store
/// (Windows-1252 for Jet 3, any BMP character for Jet 4), extreme numbers, wide and long
/// tables. Rows always fit a page.
class RandomTables
{
public:
    static std::vector<GeneratedTable> generate(std::uint32_t seed, jet::Format format);

    /// Writes the tables into a new SQLite database file, binding every value as a parameter.
    /// Returns false with error set on failure.
    static bool writeSqlite(const std::vector<GeneratedTable> &tables, const std::string &path,
                            std::string &error);
};

}  // namespace writertest
