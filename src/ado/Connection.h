#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ado {

class Recordset;

/// Columns of one table that lookups filter on; the provider indexes them in its mirror.
struct IndexSpec
{
    std::string table;
    std::vector<std::string> columns;
};

/// True when `wanted` is meant for `table`: the names are equal in any ASCII case, and the name
/// "JS*VR000" stands for every setup table ('*' an optional '-' and decimal digits).
bool IndexApplies(const IndexSpec &wanted, const std::string &table);

class FieldValue;

/// A read-only connection to one database: a Jet file, or a PostgreSQL server (the Provider
/// that Open chooses for the connection text; see Provider).
///
/// Created closed; Open() makes it open (State() == 1). Shared by reference
/// (std::shared_ptr): it closes when its last holder lets it go, never explicitly. Nothing is
/// ever written to the database file. Not thread-safe: one thread at a time uses it (a load runs
/// it on a worker thread while the window's thread leaves it alone until the worker has ended);
/// Interrupt() is the one member that another thread may call meanwhile.
class Connection
{
public:
    /// A new, closed connection.
    static std::shared_ptr<Connection> Create();
    ~Connection();

    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    /// Opens the database named by a connection text such as
    /// "Provider=Microsoft.Jet.OLEDB.3.51;Data Source=/opt/app/qedo.mdb;", or a PostgreSQL
    /// server: "Provider=PostgreSQL;host=db1,db2;dbname=plm;" (libpq's keywords) or a
    /// "postgresql://" URI (see ServerText; a password in the text is refused). A server's
    /// tables are copied at Open and again whenever its change counter moves.
    /// User and password must be empty; options -1 means unspecified (synchronous).
    /// Throws Error with a description the user can act on (unknown provider, missing file,
    /// folder, unreadable, empty, truncated or not a Jet database; a server that cannot be
    /// reached or read); the connection stays closed.
    void Open(const std::string &connectionText, const std::string &user = {},
              const std::string &password = {}, long options = -1);

    /// True when `text` names a database server rather than a file: a "postgresql://" URI or a
    /// connection text whose Provider is PostgreSQL (Provider::NamesServer). Where the user gives a
    /// file name, such a text is opened as it stands.
    static bool NamesServer(const std::string &text);

    /// True when `text` reads as a connection text or an address rather than a file's path
    /// (see ServerText::LooksLikeConnectionText); messages never quote such a text.
    static bool LooksLikeConnectionText(const std::string &text);

    /// True when `text` holds a password (see ServerText::HoldsPassword): it is neither opened
    /// nor remembered.
    static bool HoldsPassword(const std::string &text);

    /// 1 while open, 0 while closed.
    int State() const;

    /// Runs a read-only SQL command (SQLite's dialect) whose '?' placeholders take the given
    /// texts, bound as text parameters in order. The tables the command names are read from the
    /// database file when first needed, and again after the file changed; their lookup indexes
    /// (SetLookupIndexes) are built before the first command that reads them runs, and a
    /// failure to build them (the size bound, the working copy that cannot be written) is the
    /// command's failure, which within a consistent read counts for CheckConsistentRead.
    /// Returns a forward-only result positioned on its first row (or at its end).
    /// Throws Error when the command cannot run: closed connection, a table that the database
    /// does not hold (named in the description), a damaged or vanished file, bad SQL. A
    /// server's table that is there but was not copied (the role may not SELECT it; two tables
    /// whose names differ only in case) throws the reason ("... permission denied for table
    /// BOM000: the role viewer needs SELECT on it."), which within a consistent read counts as
    /// a failure for CheckConsistentRead.
    std::shared_ptr<Recordset> Execute(const std::string &commandText,
                                       const std::vector<std::string> &parameters = {});

    /// Runs the command as Execute does, handing each row's values, in column order, to `row`
    /// as they come (valid during the call) instead of keeping them: for a query over a whole
    /// table. Counts as one Execute and throws as Execute does; an exception from `row` ends
    /// the run and passes on. `row` must not run queries on this connection.
    void ExecuteEach(const std::string &commandText, const std::vector<std::string> &parameters,
                     const std::function<void(const std::vector<FieldValue> &row)> &row);

    /// Between BeginConsistentRead() and the matching EndConsistentRead(), only the first query
    /// checks the database file for a change, not every query: the queries of one user action
    /// (a piece-list load runs hundreds of thousands) all answer from one state of the file and
    /// each saves the check. A change made meanwhile is seen by the first query after the
    /// outermost End. A table that could not be read is not read again before that End: the
    /// same Error is given at once. Calls nest; an End without a Begin does nothing.
    void BeginConsistentRead();
    void EndConsistentRead();

    /// Within a consistent read: throws Error with the description of the first failure that a
    /// query of this read met in reading the database file (the file vanished, was damaged, or
    /// a table could not be read: the reader program failed, or the table holds more data than
    /// the viewer can hold), so that an action whose lookups fell back to defaults because of
    /// such a failure can report it instead of showing a wrong result. Also throws when the file
    /// is no longer in the state this read began with (changed in place, replaced, cut, renamed
    /// or deleted since), with the description Verify would give ("The database file <path>
    /// does not exist.", "... is truncated (...)", ...) or "The database file <path> was changed
    /// while it was being read.". Every table is read from the state the read began with, or
    /// fails: a read that passes this check answered from one state of the file. A query that
    /// finds no row, or names a table or column that the file lacks, is no failure here. Does
    /// nothing when there was none, before the read's first query, or outside a consistent
    /// read.
    void CheckConsistentRead() const;

    /// Reads the named tables (names as in a query: exact, else the one ASCII-case-insensitive
    /// match) from the file now, in this order, those not read yet, rather than at their first
    /// query; a name the file lacks is skipped (that is data), and so is a table of a file that
    /// ReadWholeWithoutMirror names (left to its first use). A call counts as a query: it
    /// checks the file as Execute does, and within a consistent read its failures count for
    /// CheckConsistentRead. Throws Error at the first table that cannot be read, or when the
    /// connection is not open.
    void MirrorTables(const std::vector<std::string> &tables);

    /// Keeps, for the tables mirrored from now on whose names `columns` applies to (as in
    /// IndexApplies), the values of those columns as the rows stream into the mirror, so that
    /// ReadWholeTable answers from them without a query over the mirror. Meant for a user action
    /// that is about to read those tables whole (a load: MirrorTables, then its bulk reads).
    /// The rows of a table stay until each kept column has been read by a ReadWholeTable, until
    /// ReleaseKeptRows or until the end of the outermost consistent read, which also ends the
    /// keeping; a table mirrored before the call keeps none. So name only the columns the
    /// action's whole-table reads will read.
    void KeepMirroredRows(std::vector<IndexSpec> columns);
    /// Lets go of the rows kept of `tables` (named as in a query; all tables when empty), and
    /// keeps no more of them: KeepMirroredRows ends for them.
    void ReleaseKeptRows(const std::vector<std::string> &tables = {});
    /// Builds now every lookup index still missing on those of `tables` (named as in a query)
    /// that are mirrored, so that the queries needing them later run at once: for a window,
    /// whose clicks after a load must not wait for an index. Returns false when one could not
    /// be built (the size bound, the working copy that cannot be written); that failure is not
    /// noted for the consistent read: the first query that needs the index fails with it.
    bool BuildLookupIndexes(const std::vector<std::string> &tables);
    /// True when the current consistent read is about to read `table` (named as in a query)
    /// whole: KeepMirroredRows named it, whether its rows were kept (it was mirrored after the
    /// call) or it was mirrored before; or, in or out of a consistent read, when
    /// ReadWholeWithoutMirror names it and it is not mirrored (a database file's). Its
    /// whole-table reads then cost no more than the building of its indexes, which they spare,
    /// or than its mirroring, which they spare too.
    bool ReadsWhole(const std::string &table) const;

    /// Names the tables (patterns as in IndexApplies: "JS*VR000") that this connection's user
    /// reads whole and will not, or seldom, query by SQL: a command-line report that walks a
    /// structure. ReadWholeTable then reads such a table of a database file, while it is not
    /// mirrored, straight from the reader's stream, without writing it into the mirror, and
    /// leaves it unmirrored: each such read reads the file again. MirrorTables leaves such a
    /// table to its first use. A query that names it (Execute, ExecuteEach, CountRows) mirrors
    /// it then, as any table at its first query, reading the file again; from then on its
    /// whole-table reads answer from the mirror. A server's tables are all mirrored at open:
    /// for a server the setting changes nothing. Replaces the previous setting; empty: none.
    void ReadWholeWithoutMirror(std::vector<std::string> tables);
    /// The tables ReadWholeWithoutMirror names now.
    const std::vector<std::string> &TablesReadWithoutMirror() const;
    /// True when `table` (named as in a query) is in the mirror now; false while closed.
    bool Mirrored(const std::string &table) const;

    /// Reads the whole of `table` (named as in a query) in the order stored, the values of
    /// `columns` (column names in any ASCII case) in that order handed to `row` as they come,
    /// as "SELECT columns FROM table ORDER BY rowid" would give them. First `accept` is given
    /// each column's declared type (JET_TEXT, JET_INT16, JET_INT32, JET_INT64, JET_DOUBLE,
    /// JET_BLOB; empty for a column the table lacks); when it returns false nothing is read
    /// and the call returns false. Answers from the rows kept by KeepMirroredRows when they
    /// hold every column, else with one query over the mirror that needs none of the table's
    /// lookup indexes and builds none; a table that ReadWholeWithoutMirror names and that is
    /// not mirrored is instead read from the database file's reader as its rows stream,
    /// each value converted as the mirror would have stored it (see MirrorValue), and stays
    /// unmirrored. Counts as one Execute and throws as Execute does (a table the database
    /// lacks, one that cannot be read: within a consistent read a failure for
    /// CheckConsistentRead); an exception from `row` ends the read and passes on. `row` must
    /// not run queries on this connection.
    ///
    /// Read from the stream, the rows come before the table is known to be whole and
    /// unchanged: a failure (the reader's, the file changed during the read, the bound) may
    /// come after rows were handed on, which the caller then must not take for the table.
    /// The bound is the mirror's: the table's rows, counted as the reader streams them
    /// (a byte per row and per value, and each value's bytes), with what the mirror holds
    /// already, at most SqliteMirror::SizeLimit ("... holds more data than Vantorel can read
    /// (<table>)."). Memory stays bounded by one row; what `row` keeps is the caller's.
    bool ReadWholeTable(const std::string &table, const std::vector<std::string> &columns,
                        const std::function<bool(const std::vector<std::string> &types)> &accept,
                        const std::function<void(const std::vector<FieldValue> &row)> &row);

    /// The number of rows of `table` (named as in a query), without building its indexes.
    /// Counts as one Execute and throws as Execute does.
    std::uint64_t CountRows(const std::string &table);

    /// Checks, cheaply, that the database file can still be read: when it may have changed
    /// since it was last read (replaced, rewritten, cut, deleted), it is checked again and its
    /// table list read again, as the next Execute would; within a consistent read this counts as
    /// its one check. Later in the same consistent read it reads nothing again: it throws, as
    /// CheckConsistentRead does, when the file is no longer in the read's state. Throws Error
    /// with the description the user can act on, naming the file (missing, a folder, empty,
    /// truncated, not a Jet database, damaged), or when the connection is not open; the
    /// connection stays open and the next call looks again.
    void Verify();

    /// Sets the column sets to index whenever the named tables are mirrored. Takes effect for
    /// tables mirrored afterwards.
    void SetLookupIndexes(std::vector<IndexSpec> indexes);

    /// Names the tables that queries may read (patterns as in IndexApplies: "JS*VR000"); called
    /// before Open. A server then copies only these: the schema's other tables and views are
    /// neither read nor counted against the mirror's bound. Without a call (or with none) a
    /// server's every table is copied. A file's tables are read at their first query anyway.
    void SetNeededTables(std::vector<std::string> tables);

    /// The one member that another thread may call, at any time: ends the wait for the database
    /// server that a query or Verify on the connection's own thread is in, which then throws
    /// Error "Reading the <server> was cancelled." (see ServerDatabase::Interrupt). Does nothing
    /// for a file, or when no such wait runs.
    void Interrupt();

    /// Full path of the database file, once open; for a server its description as messages
    /// name it ("PostgreSQL server host=... dbname=...").
    const std::string &DataSource() const;

    /// For an open server connection, the connection text or URI it was opened with, as given
    /// (it never holds a password: such texts are refused); empty for a database file and while
    /// closed.
    const std::string &ServerConnectionText() const;
    /// For an open server connection, the name a window caption shows (see
    /// ServerText::ShortName); empty for a database file and while closed.
    const std::string &ServerName() const;

    /// The database file's format as the user knows it, once open: "Jet 3 database
    /// (Access 97)", "Jet 4 database (Access 2000-2003)", "Access 2007 database (ACE 12)" ...
    /// "Access 2019 database (ACE 17)"; "PostgreSQL server" for a server. Empty while closed.
    std::string FileFormat() const;

    /// Whether the open database file has a database password set (such a Jet 4 file is read
    /// all the same: its password does not encrypt the data). False while closed.
    bool HasDatabasePassword() const;

    /// Number of Execute calls made on this connection, failed ones included.
    std::uint64_t ExecuteCount() const;

    /// Requests to the database server that waited for its answer (a connection counts as
    /// one); 0 when the database is a file.
    std::uint64_t ServerRoundTrips() const;

    /// Number of Connection objects alive in this process.
    static long LiveCount();

    class Impl;

private:
    Connection();
    std::unique_ptr<Impl> d;
};

}  // namespace ado
