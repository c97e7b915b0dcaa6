#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Provider.h"

namespace ado {

class ServerDatabase;

/// The provider of a PostgreSQL server, named by "Provider=PostgreSQL;host=...;dbname=...;"
/// (libpq's keywords) or a "postgresql://" URI (see ServerText; a password in the text is
/// refused). The tables are copied whole at open, from one snapshot, and again whenever the
/// server's change counter moves (see ServerDatabase).
class ServerProvider final : public Provider
{
public:
    /// True when `text` is for this provider (ServerText::NamesServer). Never throws.
    static bool Claims(const std::string &text);
    /// Connects and copies the tables. Throws Error: a user or password given, a text that
    /// cannot be parsed or holds a password, a server that cannot be reached or read.
    static std::unique_ptr<ServerProvider> Open(const std::string &connectionText,
                                                const Request &request);
    ~ServerProvider() override;

    const std::string &Description() const override;
    SqliteMirror *Mirror() override { return m_mirror.get(); }
    const std::vector<CatalogTable> &Catalog() const override { return m_catalog; }
    bool RefreshedAtOpen() const override { return true; }
    void Refresh(bool inRead) override;
    /// The copy holds every table the catalog lists: throws Error "... has no table named".
    void MirrorTable(const CatalogTable &table, bool inRead) override;
    /// The tables are copied into the mirror whole from one snapshot: none is streamed.
    bool CanStream() const override { return false; }
    /// Not to be called (CanStream is false): throws Error as MirrorTable does.
    void StreamTable(const CatalogTable &table, bool inRead,
                     const std::function<void(std::span<const StreamValue>)> &onRow) override;
    std::string ChangeSinceRead() const override { return {}; }
    std::string RefusedTable(const std::string &table) const override;
    void EndConsistentRead() override { m_failure.clear(); }
    void Interrupt() override;
    std::uint64_t RoundTrips() const override;
    const std::string &ServerConnectionText() const override { return m_text; }
    const std::string &ServerName() const override;
    std::string FileFormat() const override;
    bool HasDatabasePassword() const override { return false; }

private:
    ServerProvider(std::unique_ptr<ServerDatabase> server, std::string text, IndexesFor indexesFor);

    std::unique_ptr<ServerDatabase> m_server;
    std::string m_text;  // the connection text as given
    IndexesFor m_indexesFor;
    std::unique_ptr<SqliteMirror> m_mirror;
    std::vector<CatalogTable> m_catalog;
    // The failure of the server met in the current consistent read: not met again per query.
    std::string m_failure;
};

}  // namespace ado
