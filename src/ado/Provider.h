#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "CatalogTable.h"

namespace ado {

class SqliteMirror;
struct StreamValue;

/// Where the tables of a Connection come from: a Jet file (FileProvider) or a PostgreSQL server
/// (ServerProvider). The provider fills the SQLite mirror that every query runs on and keeps
/// the catalog of the tables it can put there; the Connection keeps the queries, the counts and
/// the bookkeeping of a consistent read, and asks the provider only what depends on the source.
///
/// Provider::Open is the one place that tells which provider a connection text is for; a new
/// provider is one more class beside these two and one more line there. Not thread-safe, except
/// for Interrupt().
class Provider
{
public:
    /// The column sets to index in a table when it is mirrored (Connection::SetLookupIndexes,
    /// asked afresh at every table so that a later setting takes effect).
    using IndexesFor = std::function<std::vector<std::vector<std::string>>(const std::string &)>;

    /// What the Connection gives every provider it opens.
    struct Request
    {
        std::string user;
        std::string password;
        std::vector<std::string> neededTables;  // Connection::SetNeededTables; empty: all
        IndexesFor indexesFor;
        bool inRead = false;  // the open runs within a consistent read
    };

    virtual ~Provider() = default;

    /// True when `text` names a database server rather than a file (ServerProvider::Claims:
    /// a "postgresql://" URI or Provider=PostgreSQL). Never throws.
    static bool NamesServer(const std::string &text);

    /// The open provider for `connectionText`: a server's when it names one, else a database
    /// file's. Throws Error with the description the user can act on (an address of another
    /// scheme, a malformed text, an unknown provider, no data source, a user or password given,
    /// a file that is missing, unreadable or not a Jet database, a server that cannot be
    /// reached or read); nothing is left open.
    static std::unique_ptr<Provider> Open(const std::string &connectionText,
                                          const Request &request);

    /// The database as messages name it: the file's full path, or the server's description.
    virtual const std::string &Description() const = 0;
    /// The mirror the queries run on; nullptr only after a failed Refresh.
    virtual SqliteMirror *Mirror() = 0;
    /// The tables the database holds that a query may name.
    virtual const std::vector<CatalogTable> &Catalog() const = 0;

    /// Whether the open itself brought the mirror to the source's state, as a Refresh does (a
    /// server copies its tables at once; a file reads its tables at their first query).
    virtual bool RefreshedAtOpen() const = 0;
    /// Brings the mirror and the catalog to the source's current state when it may have
    /// changed since (the file replaced or rewritten; the server's change counter moved).
    /// `inRead`: within a consistent read, where a server's failure is remembered and given
    /// again until EndConsistentRead without contacting it. Throws Error naming the database
    /// and the cause; the mirror of the last good state stays where the source allows it.
    virtual void Refresh(bool inRead) = 0;
    /// Reads `table` of the catalog into the mirror now. Within a consistent read (`inRead`) a
    /// table that failed fails again at once with the same Error until EndConsistentRead.
    /// Throws Error naming the database, the table and the cause.
    virtual void MirrorTable(const CatalogTable &table, bool inRead) = 0;
    /// Whether StreamTable reads tables straight from the source (a file does; a server's
    /// tables are all in the mirror from its open on).
    virtual bool CanStream() const = 0;
    /// Streams the rows of `table` of the catalog to `onRow` straight from the source, values in
    /// column order, without putting them into the mirror; the source's state is checked as
    /// MirrorTable checks it, before the first row and after the last (a change meanwhile fails
    /// the table after the rows read so far were handed on). Throws Error as MirrorTable does,
    /// and remembers it alike within a consistent read (`inRead`); an exception from `onRow`
    /// ends the reading and passes on unchanged, remembered nowhere. Only when CanStream().
    virtual void StreamTable(const CatalogTable &table, bool inRead,
                             const std::function<void(std::span<const StreamValue>)> &onRow) = 0;
    /// Empty while the source is in the state the mirror was built from; otherwise the
    /// description of the change ("The database file <path> was changed while it was being
    /// read.", or why the file cannot be read now). A server's copy comes from one snapshot:
    /// always empty.
    virtual std::string ChangeSinceRead() const = 0;
    /// The message for a query naming `table` when the source holds it but it was not copied
    /// (no right to read it, a clash of names); empty otherwise.
    virtual std::string RefusedTable(const std::string &table) const = 0;
    /// The outermost consistent read ended: failures remembered in it are forgotten.
    virtual void EndConsistentRead() = 0;

    /// From any thread: ends a wait for the source that Refresh is in (see
    /// Connection::Interrupt); does nothing where there is no such wait.
    virtual void Interrupt() = 0;
    /// Requests that waited for a server's answer; 0 for a file.
    virtual std::uint64_t RoundTrips() const = 0;

    /// The text the database is opened again by (a server's connection text as given, never
    /// holding a password); empty for a file, which is remembered by its path.
    virtual const std::string &ServerConnectionText() const = 0;
    /// The name a window caption shows for a server; empty for a file.
    virtual const std::string &ServerName() const = 0;
    /// The file's format as the user knows it (see Connection::FileFormat).
    virtual std::string FileFormat() const = 0;
    /// Whether the file has a database password set.
    virtual bool HasDatabasePassword() const = 0;
};

}  // namespace ado
