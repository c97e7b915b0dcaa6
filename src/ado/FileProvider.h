#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "DatabaseFile.h"
#include "Provider.h"

namespace ado {

class FileWatch;

/// The provider of a Jet or Access database file, named by a connection text
/// "Provider=Microsoft.Jet.OLEDB.3.51;Data Source=<path>;" (or Microsoft.Jet.OLEDB.4.0; a
/// relative path is taken from the current folder). The catalog is read through the reader
/// helper at open; each table is read into the mirror at its first query. The file is watched
/// (FileWatch) and compared by its identity, so a replaced or rewritten file is read again.
/// Nothing is ever written to the file.
class FileProvider final : public Provider
{
public:
    /// Opens the file the connection text names. Throws Error: a malformed text, no or an
    /// unknown provider, no data source, a user or password given, or the file's own faults
    /// (DatabaseFile::Check, the catalog that cannot be read), naming the full path.
    static std::unique_ptr<FileProvider> Open(const std::string &connectionText,
                                              const Request &request);
    ~FileProvider() override;

    const std::string &Description() const override { return m_file.path; }
    SqliteMirror *Mirror() override { return m_mirror.get(); }
    const std::vector<CatalogTable> &Catalog() const override { return m_catalog; }
    bool RefreshedAtOpen() const override { return false; }
    void Refresh(bool inRead) override;
    void MirrorTable(const CatalogTable &table, bool inRead) override;
    bool CanStream() const override { return true; }
    void StreamTable(const CatalogTable &table, bool inRead,
                     const std::function<void(std::span<const StreamValue>)> &onRow) override;
    std::string ChangeSinceRead() const override;
    std::string RefusedTable(const std::string &) const override { return {}; }
    void EndConsistentRead() override { m_failedTables.clear(); }
    void Interrupt() override {}
    std::uint64_t RoundTrips() const override { return 0; }
    const std::string &ServerConnectionText() const override { return m_none; }
    const std::string &ServerName() const override { return m_none; }
    std::string FileFormat() const override { return m_file.FormatName(); }
    bool HasDatabasePassword() const override { return m_file.HasPassword(); }

private:
    explicit FileProvider(IndexesFor indexesFor);
    /// Reads the catalog of the checked file and a new, empty mirror; a failure leaves the
    /// state as it was.
    void Load(const DatabaseFile &checked);
    void CompareWithDisk();
    /// Throws Error ChangeSinceRead() when it is not empty.
    void CheckUnchanged() const;
    /// Runs `read` (a reading of `table`) between two checks that the file is unchanged;
    /// a failure that is not `read`'s caller's is told as the file's (MirrorTable).
    void ReadChecked(const CatalogTable &table, bool inRead, const std::function<void()> &read,
                     const bool &callerFailed);

    IndexesFor m_indexesFor;
    DatabaseFile m_file;
    std::unique_ptr<FileWatch> m_watch;
    std::vector<CatalogTable> m_catalog;
    std::unique_ptr<SqliteMirror> m_mirror;
    // Tables whose reading failed during the current consistent read, with the error: a
    // damaged table is read once per user action, not once per query (each try may cost the
    // reader's stall timeout).
    std::unordered_map<std::string, std::string> m_failedTables;
    std::string m_none;
};

}  // namespace ado
