#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "CatalogTable.h"
#include "DatabaseFile.h"
#include "ReaderProcess.h"
#include "RowStreamParser.h"

namespace ado {

/// Reads a Jet file through the isolated helper process: its catalog, or the rows of one
/// table. The stream is bounded by the file: at most 64 bytes per file byte plus 1 MiB, a text
/// at most 16 MiB, at most (pages x page size / 4) rows, so that a cyclic page chain or a
/// runaway reader ends in an Error rather than endless work.
class JetReader
{
public:
    explicit JetReader(const DatabaseFile &file);

    /// The user tables, in catalog order. Throws Error ("... is damaged (the table list could
    /// not be read: <why>).") or, when the helper cannot be started, an Error naming it.
    std::vector<CatalogTable> ReadCatalog() const;

    /// Streams the rows of `table` to `onRow`, values in column order. Exceptions of `onRow`
    /// pass through. Throws Error ("... is damaged (table T could not be read: <why>).").
    void ReadTable(const CatalogTable &table,
                   const std::function<void(std::span<const StreamValue>)> &onRow) const;

    /// Overrides for tests; by default read from the environment (VANTOREL_JETREADER,
    /// VANTOREL_JETREADER_STALL_MS).
    static ReaderProcess::Options DefaultOptions();

private:
    void Run(const std::vector<std::string> &args, RowStreamParser &parser,
             const std::string &what) const;

    const DatabaseFile &m_file;
    std::string m_helper;
    ReaderProcess::Options m_options;
};

}  // namespace ado
