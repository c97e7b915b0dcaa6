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
/// at most stream::MaxTextBytes, at most (pages x page size / 4) rows, so that a cyclic page
/// chain or a runaway reader ends in an Error rather than endless work.
///
/// Failures are told apart by whose they are. The helper's own: "The reader program <helper>
/// could not run (<why>)." (missing, not executable, not a program, ended by a signal, an exit
/// code that is not one of its reports, output that is not its stream) and "The reader program
/// <helper> timed out reading <table> of the database file <path>.". The file's, as the helper
/// reports them: "The database file <path> is damaged (<table> could not be read: <why>)." and
/// "The database file <path> holds more data than Vantorel can read (<table>).".
class JetReader
{
public:
    /// Throws Error when the helper's folder cannot be determined (ReaderProcess::HelperPath).
    explicit JetReader(const DatabaseFile &file);

    /// The user tables, in catalog order. Throws Error as described above.
    std::vector<CatalogTable> ReadCatalog() const;

    /// Streams the rows of `table` to `onRow`, values in column order. Exceptions of `onRow`
    /// pass through (the helper is ended first). Throws Error as described above.
    void ReadTable(const CatalogTable &table,
                   const std::function<void(std::span<const StreamValue>)> &onRow) const;

    /// Overrides for tests; by default read from the environment (VANTOREL_JETREADER,
    /// VANTOREL_JETREADER_STALL_MS).
    static ReaderProcess::Options DefaultOptions();

private:
    /// `table` is empty for the catalog.
    void Run(const std::vector<std::string> &args, RowStreamParser &parser,
             const std::string &table) const;

    const DatabaseFile &m_file;
    std::string m_helper;
    ReaderProcess::Options m_options;
};

}  // namespace ado
