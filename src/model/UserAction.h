#pragma once

#include <memory>

namespace ado {
class Connection;
}

/// The reads of one user action (a load, a click on a node): while an action is alive, every
/// query on its connection answers from one state of the database file (see
/// ado::Connection::BeginConsistentRead), and the answers of lookups are kept for the rest of
/// the action (see lookup), so a part used a thousand times in a structure is looked up once.
///
/// Actions nest: an action inside another on the same connection shares the outer one's state
/// and answers. Without a connection it does nothing. One thread only.
class UserAction
{
public:
    explicit UserAction(std::shared_ptr<ado::Connection> connection);
    ~UserAction();
    UserAction(const UserAction &) = delete;
    UserAction &operator=(const UserAction &) = delete;

    /// Throws ado::Error with the description of the first failure that a query of this action
    /// met in reading the database file (vanished, damaged, a table that could not be read), so
    /// that the action can report it instead of showing lookups that fell back to defaults.
    /// Does nothing when there was none or there is no connection.
    void Check() const;

    const std::shared_ptr<ado::Connection> &Connection() const { return m_connection; }

    /// Lets go of the answers kept so far and keeps no more, and of the rows the connection
    /// kept for bulk reads (ado::Connection::ReleaseKeptRows); the action goes on reading one
    /// state of the database. For the thread that made the answers, so that another need not
    /// pay for freeing them.
    void ReleaseCache();

    /// Whether actions keep lookup answers (default true). Turning it off gives the same
    /// results with every lookup reaching the store; for tests and benchmarks.
    static void SetCacheEnabled(bool enabled);
    static bool CacheEnabled();

    /// When an action reads a lookup command's answers for the whole table in one query
    /// instead of key by key (see BulkRead): as needed (default: once the action has looked up
    /// an eighth as many keys as the table has rows, and at least 2,048), always (at the first
    /// key not kept; for tests), or never. The answers are the same; the queries differ.
    enum class BulkReads { AsNeeded, Always, Never };
    static void SetBulkReadMode(BulkReads mode);
    static BulkReads BulkReadMode();

    class Cache;
    /// The answers kept for lookups on `connection` now, or nullptr outside an action on it or
    /// with the cache off.
    static Cache *ActiveCache(const ado::Connection *connection);

private:
    std::shared_ptr<ado::Connection> m_connection;
    std::unique_ptr<Cache> m_ownCache;  // only the outermost action on a connection has one
    Cache *m_previous = nullptr;
    const ado::Connection *m_previousConnection = nullptr;
};
