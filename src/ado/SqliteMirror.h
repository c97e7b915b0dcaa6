#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CatalogTable.h"
#include "FieldValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ado {

class JetReader;
class Recordset;
struct StreamValue;

/// The SQLite copy of the Jet tables that queries have needed so far, kept in a private
/// temporary file with a small cache of its pages in memory.
///
/// A table is mirrored whole, on first use: CREATE TABLE with the Jet column names, its rows
/// inserted through one prepared statement in one transaction. Its lookup indexes are built
/// later, by the first statement that reads the table and is no whole-table read (see
/// BuildIndexesFor): a load reads whole tables and needs none of them. The
/// declared column types (JET_INT16, JET_INT32, JET_INT64, JET_DOUBLE, JET_TEXT) let results be
/// mapped back to the Jet column's value kind. Prepared statements are cached by command text for
/// the mirror's lifetime. Everything built from file data (column names) is quoted as an
/// identifier; table names come only from the caller's command text and the catalog.
///
/// A table is written in memory and goes to the file whole when it is complete; from then on only
/// KeptCacheBytes of the mirror's pages stay in memory, so that a large file's copy does not add
/// to what its structure takes once loaded. The size of all mirrored tables together (their
/// pages, indexes included) is bounded by SizeLimit(), checked while the rows stream in, so that
/// no file, however its values are made, makes the viewer hold or write more.
class SqliteMirror
{
public:
    /// The bytes of the mirror's pages kept in memory between the writing of tables.
    static constexpr std::uint64_t KeptCacheBytes = 10u << 20;

    /// Opens an empty database in a temporary file that is removed at once (the file is made
    /// with the first table). Throws Error when SQLite cannot. Messages about the data name
    /// `subject` ("database file <dataSource>" when empty).
    explicit SqliteMirror(std::string dataSource, std::string subject = {});

    /// The bytes all mirrored tables may take: a quarter of the physical memory, at least
    /// 512 MiB. The environment variable VANTOREL_MIRROR_LIMIT_MB (in MiB) lowers it, never
    /// raises it.
    static std::uint64_t SizeLimit();
    /// The bytes the mirror's tables take now, in the file and in memory together.
    std::uint64_t SizeUsed();
    /// SizeLimit() as it was when this mirror was made: the bound its tables are held to.
    std::uint64_t Limit() const { return m_sizeLimit; }
    /// What messages about the data name ("database file <path>").
    const std::string &Subject() const { return m_subject; }
    /// Throws the Error of a table past the bound: "The <subject> holds more data than
    /// Vantorel can read (<table>).".
    [[noreturn]] void TooMuchData(const std::string &table) const;
    ~SqliteMirror();
    SqliteMirror(const SqliteMirror &) = delete;
    SqliteMirror &operator=(const SqliteMirror &) = delete;

    /// The cached or newly prepared statement for `command`; nullptr with `error` set to
    /// SQLite's message when it cannot be prepared. Throws Error for a command that is empty,
    /// holds more than one statement or would write.
    sqlite3_stmt *Statement(const std::string &command, std::string &error);

    /// True when `table` (the catalog's name) has been mirrored.
    bool HasTable(const std::string &table) const;

    /// Reads `table` through `reader` and mirrors it, notes one index per column set to be built
    /// at the table's first use that needs them (columns the table lacks are left out; an empty
    /// set is skipped), then calls `beforeCommit` (when given), which may throw to refuse the
    /// table. The rows of the columns named by KeepRowsOfNextTable are kept on the way. On
    /// failure nothing of the table stays (its memory is freed) and the Error passes through;
    /// past SizeLimit() that Error is "The database file <path> holds more data than Vantorel
    /// can read (<table>).", and when the temporary file cannot be written (no room, no folder)
    /// it is "The database file <path> could not be read (table <table>): its working copy
    /// cannot be written to the temporary folder (<reason>).".
    void MirrorTable(const CatalogTable &table,
                     const std::vector<std::vector<std::string>> &indexColumnSets,
                     const JetReader &reader, const std::function<void()> &beforeCommit = {});

    /// Streams the rows of one table to the callback it is given; exceptions pass through.
    using RowReader =
        std::function<void(const std::function<void(std::span<const StreamValue>)> &onRow)>;

    /// The same, with the rows from `readRows` (a database server's copy of the table).
    void MirrorTable(const CatalogTable &table,
                     const std::vector<std::vector<std::string>> &indexColumnSets,
                     const RowReader &readRows, const std::function<void()> &beforeCommit = {});

    /// Builds the lookup indexes still missing on the tables that `statement` (one that
    /// Statement gave) reads and that its plan would use if every index were there (each
    /// table's in one transaction), so that it runs with the plan every index gives. Throws Error
    /// as MirrorTable does ("... holds more data than Vantorel can read (<table>).", the working
    /// copy that cannot be written, or "The database <path> could not be indexed (table <table>):
    /// <why>."); the table stays mirrored without them, and the same Error is given again at once
    /// for it until ForgetIndexFailures.
    void BuildIndexesFor(sqlite3_stmt *statement);
    /// Lets the next BuildIndexesFor try again the tables whose indexes failed.
    void ForgetIndexFailures();
    /// Builds every lookup index still missing on `table` (the catalog's name; nothing when
    /// none is pending), as BuildIndexesFor builds those a statement needs, and throws as it
    /// does.
    void BuildAllIndexes(const std::string &table);

    /// The next MirrorTable keeps, beside the table, the values of these of its columns (names
    /// in any ASCII case; those the table lacks are left out) in the order stored, exactly as a
    /// query over the mirror would give them, until DropKeptRows: a whole-table read then
    /// answers without a query (EachKeptRow). Rows are not kept when a value would not come
    /// back from the mirror as it came in (a number in a text column, and the like).
    void KeepRowsOfNextTable(std::vector<std::string> columns);
    /// True when rows of `table` (the catalog's name) are kept with every column named.
    bool HasKeptRows(const std::string &table, const std::vector<std::string> &columns) const;
    /// The number of rows kept for `table`; std::nullopt when none are kept.
    std::optional<std::uint64_t> KeptRowCount(const std::string &table) const;
    /// Hands the kept rows of `table`, the values of `columns` in that order, to `row` in the
    /// order stored; false (and nothing handed) when HasKeptRows is not true. Once every kept
    /// column of the table has been handed on by some call, its rows go (each column is asked
    /// for by one of the reads they were kept for). Exceptions from `row` pass through.
    bool EachKeptRow(const std::string &table, const std::vector<std::string> &columns,
                     const std::function<void(const std::vector<FieldValue> &)> &row);
    /// Lets go of the rows kept of `tables` (catalog names; every table's when empty).
    void DropKeptRows(const std::vector<std::string> &tables = {});

    /// The declared type of `column` (any ASCII case) of the mirrored `table` (JET_TEXT, ...);
    /// empty when either is not there.
    std::string DeclaredType(const std::string &table, const std::string &column) const;

    /// Binds `parameters` as texts, runs `statement` to its end and returns all rows as a
    /// Recordset. Throws Error when the parameter count is wrong or the statement fails.
    std::shared_ptr<Recordset> Run(sqlite3_stmt *statement,
                                   const std::vector<std::string> &parameters);
    /// The same, handing each row's values to `row` as they come (valid during the call)
    /// instead of keeping them all, so that a query over a whole table costs one row of memory.
    /// An exception from `row` ends the run and passes on; the statement is reset either way.
    void RunEach(sqlite3_stmt *statement, const std::vector<std::string> &parameters,
                 const std::function<void(const std::vector<FieldValue> &)> &row);

private:
    /// Binds the parameters after a reset; throws Error for a wrong count.
    void Bind(sqlite3_stmt *statement, const std::vector<std::string> &parameters);
    /// Steps once: true with the row's values appended to `values`, false at the end. Throws
    /// Error when the statement fails (reset first).
    bool Step(sqlite3_stmt *statement, int columns, std::vector<FieldValue> &values);
    void Exec(const std::string &sql);
    /// Builds those pending indexes of `table` that statement `sql` is planned to use (see
    /// BuildIndexesFor).
    void BuildIndexes(const std::string &table, const std::string &sql);
    /// The names of the indexes `sql` is planned to use in the planner's copy of the schema;
    /// "*" when it cannot be told (then every index is built).
    std::vector<std::string> IndexesPlannedFor(const std::string &sql);
    [[noreturn]] void Fail(const std::string &what);
    /// Fail, or FailWriting when what failed was the writing of the temporary file.
    [[noreturn]] void FailStoring(const std::string &table, const std::string &what);
    /// `code`: what SQLite answered the write that failed.
    [[noreturn]] void FailWriting(const std::string &table, int code);
    /// Back to KeptCacheBytes, the rest of the pages handed back.
    void KeepSmallCache() noexcept;
    void ClearCache();

    std::string m_dataSource;
    std::string m_subject;
    std::uint64_t m_sizeLimit;
    std::uint64_t m_pageSize = 4096;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_pageCount = nullptr;  // not in m_cache
    std::unordered_map<std::string, sqlite3_stmt *> m_cache;
    // Column names of each cached statement, shared by all its results.
    std::unordered_map<sqlite3_stmt *, std::shared_ptr<const std::vector<std::string>>>
        m_columnNames;
    std::unordered_set<std::string> m_tables;
    int m_indexSerial = 0;
    // The tables each cached statement reads, as the authorizer saw them at its preparing.
    std::unordered_map<sqlite3_stmt *, std::vector<std::string>> m_tablesRead;
    // By table: the CREATE INDEX statements not run yet, and why the last try failed.
    std::unordered_map<std::string, std::vector<std::pair<std::string, std::string>>>
        m_pendingIndexes;  // name, statement
    // Every mirrored table without rows and with all its indexes, where statements are planned
    // to tell which indexes they use; nullptr when it could not be made.
    sqlite3 *m_planner = nullptr;
    std::unordered_map<std::string, std::string> m_indexFailures;
    // By table: its columns and their declared types.
    std::unordered_map<std::string, std::vector<std::pair<std::string, const char *>>> m_declared;

    /// The rows of some columns of one table as they were mirrored (see KeepRowsOfNextTable):
    /// each row its values one after the other, a tag byte and the value's bytes.
    struct KeptRows
    {
        std::vector<std::string> names;    // the kept columns, as the table names them
        std::vector<const char *> types;   // their declared types
        std::vector<std::size_t> sources;  // their places in a row of the table
        std::vector<char> read;            // whether EachKeptRow has handed each on
        std::string bytes;
        std::uint64_t rows = 0;
    };
    std::vector<std::string> m_keepNext;
    std::unordered_map<std::string, KeptRows> m_kept;
};

}  // namespace ado
