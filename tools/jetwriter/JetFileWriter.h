#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "JetLayout.h"
#include "RowSource.h"
#include "TableDefinition.h"

namespace jet::detail {

class PageFile;

/// Lays out a whole Jet file: the header page, the global usage map, the catalog MSysObjects
/// (always at page 2) with the other system tables Access keeps, then each table's
/// definition, data pages and usage maps. Rows are streamed, so a table's size is bounded by
/// the disk, not by memory.
class JetFileWriter
{
public:
    using RowSourceFactory = std::function<std::unique_ptr<RowSource>(std::size_t tableIndex)>;

    /// The largest file Jet opens: 1 GB (Jet 3) or 2 GB (Jet 4), 524288 pages either way.
    static constexpr std::uint32_t kMaxPages = 524288;

    /// maxPages lowers the size limit (for tests); beyond it write() fails rather than write
    /// a file Jet cannot open.
    JetFileWriter(std::string path, Format format, std::uint32_t maxPages = kMaxPages);
    ~JetFileWriter();

    /// Writes the file with the given user tables; openRows(i) streams table i's rows. Checks
    /// every definition before any row is read. Throws WriteError (naming table, row and column
    /// where one is concerned); the file at path is then left as it was.
    void write(const std::vector<TableDefinition> &tables, const RowSourceFactory &openRows);

private:
    struct TableState;
    struct MapRow
    {
        std::vector<std::uint8_t> bytes;
        std::uint32_t pointer = 0;  // page << 8 | row, once placed
    };

    /// The next free page number; throws WriteError past the size limit.
    std::uint32_t allocatePage();
    void writeRows(TableState &table, RowSource &rows);
    void flushDataPage(TableState &table);
    std::vector<std::uint8_t> ownedPagesMap(const TableState &table);
    std::vector<std::uint8_t> emptyMap() const;
    void placeMapRows(std::vector<MapRow *> &rows);
    void writeTableDefinition(const TableState &table);
    void writeHeaderPage();
    void writeGlobalMapPage();

    std::string m_path;
    JetLayout m_layout;
    std::unique_ptr<PageFile> m_file;
    std::uint32_t m_nextPage = 0;
    std::uint32_t m_maxPages;
    std::vector<std::uint8_t> m_page;  // the data page being filled
    std::size_t m_pageRows = 0;
    std::size_t m_pageFree = 0;
    std::size_t m_rowTop = 0;  // where the last row placed on m_page starts
    std::vector<std::uint8_t> m_row;
};

}  // namespace jet::detail
