/*
 * Answers SQL and whole-table reads from a SQLite mirror that a provider fills with the source's
 * tables as queries come to name them. Public calls pass to Impl, which counts the query, checks
 * the source, prepares the statement, mirrors each table SQLite reports missing and tries again,
 * then has the mirror run it. Open must come first, or queries throw. Between BeginConsistentRead
 * and its matching EndConsistentRead the queries rest on one successful check of the source, and
 * the first read failure is remembered, so CheckConsistentRead can still report it after a caller
 * has swallowed the exception.
 */
#include "Connection.h"

#include <algorithm>
#include <atomic>
#include <optional>

#include "AsciiCase.h"
#include "Error.h"
#include "MirrorValue.h"
#include "Provider.h"
#include "Recordset.h"
#include "RowStreamParser.h"
#include "ServerText.h"
#include "SqliteMirror.h"

namespace ado {

namespace {

// Raised by the constructor and lowered by the destructor of Connection; atomic, so connections
// may come and go on different threads without losing a count.
std::atomic<long> g_liveCount{0};

/// "JS*VR000" stands for every setup table: '*' matches an optional '-' and decimal digits.
bool TableMatches(const std::string &pattern, const std::string &table)
{
    // Only the first '*' is a wildcard: a second one would stay in the tail and have to match
    // itself.
    const std::size_t star = pattern.find('*');
    if (star == std::string::npos) {
        return EqualsAsciiNoCase(pattern, table);
    }
    const std::string head = pattern.substr(0, star);
    const std::string tail = pattern.substr(star + 1);
    // The strict size test leaves at least one character for the '*', which makes middle.front()
    // below valid, and keeps head and tail from overlapping in a short name: "JSVR000" has 7
    // characters, no more than 2 + 5, and fails here.
    if (table.size() <= head.size() + tail.size() ||
        !EqualsAsciiNoCase(table.substr(0, head.size()), head) ||
        !EqualsAsciiNoCase(table.substr(table.size() - tail.size()), tail)) {
        return false;
    }
    std::string middle = table.substr(head.size(), table.size() - head.size() - tail.size());
    // For "JS-12VR000" the middle is "-12" and becomes "12", a match. For "JS-VR000" it is "-" and
    // becomes empty, which the last line rejects.
    if (middle.front() == '-') {
        middle.erase(0, 1);
    }
    return !middle.empty() && middle.find_first_not_of("0123456789") == std::string::npos;
}

/// `name` as an SQL identifier: in double quotes, inner ones doubled.
std::string QuotedIdentifier(const std::string &name)
{
    std::string quoted = "\"";
    // A name such as a"b comes out as "a""b", so a quote within the name cannot end the identifier
    // early.
    for (const char c : name) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

/// The table name of SQLite's "no such table: X" message, without a "main." schema prefix.
bool MissingTable(const std::string &message, std::string &table)
{
    static const std::string prefix = "no such table: ";
    // The prefix must stand at the very start. "no such table: main.Orders" gives "Orders", the
    // form in which the catalog is searched. `table` is written only once the prefix has matched.
    if (message.rfind(prefix, 0) != 0) {
        return false;
    }
    table = message.substr(prefix.size());
    if (table.rfind("main.", 0) == 0) {
        table.erase(0, 5);
    }
    return !table.empty();
}

}  // namespace

bool IndexApplies(const IndexSpec &wanted, const std::string &table)
{
    return TableMatches(wanted.table, table);
}

/// What a connection keeps whatever its provider: the queries, their count, the bookkeeping of
/// a consistent read. What depends on the source is asked of the provider.
class Connection::Impl
{
public:
    void Open(const std::string &connectionText, const std::string &user,
              const std::string &password);
    std::shared_ptr<Recordset> Execute(const std::string &command,
                                       const std::vector<std::string> &parameters);
    void ExecuteEach(const std::string &command, const std::vector<std::string> &parameters,
                     const std::function<void(const std::vector<FieldValue> &)> &row);
    /// Counts and checks a query, mirrors the tables it names, and gives its statement; with
    /// `buildIndexes`, after building the lookup indexes of the tables it reads.
    sqlite3_stmt *Prepare(const std::string &command, bool buildIndexes = true);
    /// The same after the count and the check.
    sqlite3_stmt *PrepareChecked(const std::string &command, bool buildIndexes);
    bool ReadWholeTable(const std::string &table, const std::vector<std::string> &columns,
                        const std::function<bool(const std::vector<std::string> &)> &accept,
                        const std::function<void(const std::vector<FieldValue> &)> &row);
    std::uint64_t CountRows(const std::string &table);
    /// The catalog's table for `name`, mirrored; throws as a query naming it would.
    const CatalogTable &MirroredTable(const std::string &name);
    const CatalogTable *FindTable(const std::string &name) const;
    /// FindTable, and for a table the provider refuses to read (there, but not to be read:
    /// no absence of data) its Error, noted for the consistent read and thrown.
    const CatalogTable *ReadableTable(const std::string &name);
    void Verify();
    void MirrorTables(const std::vector<std::string> &tables);
    std::string ChangeSinceRead() const { return provider ? provider->ChangeSinceRead() : ""; }
    // Outside a consistent read nothing is kept. Within one the first failure wins, since later
    // ones may merely follow from it; the text stays until the outermost EndConsistentRead.
    void NoteReadFailure(const Error &e)
    {
        if (consistentReads > 0 && readFailure.empty()) {
            readFailure = e.Description();
        }
    }

    // Set as the last step of Open, so a failed Open leaves it false and may be tried again.
    bool open = false;
    std::string dataSource;
    std::uint64_t executeCount = 0;
    int consistentReads = 0;     // nesting of BeginConsistentRead
    bool checkedInRead = false;  // the file was checked since the outermost Begin
    // The first failure to read the file met during the current consistent read.
    std::string readFailure;
    // Read through IndexesFor each time the sets of a table are asked for, not copied into the
    // request at Open.
    std::vector<IndexSpec> indexes;
    std::vector<std::string> neededTables;  // for a server: the tables it copies; empty: all
    // Holds for one consistent read: the outermost EndConsistentRead empties it, so it has to be
    // set again for the next.
    std::vector<IndexSpec> keep;            // KeepMirroredRows
    // Table patterns as in TableMatches. Unlike `keep`, these outlast the end of a consistent
    // read.
    std::vector<std::string> unmirrored;    // ReadWholeWithoutMirror
    // Where the tables come from, once open.
    std::unique_ptr<Provider> provider;

    /// True when ReadWholeWithoutMirror names `table` (the catalog's name).
    bool ReadsWithoutMirror(const std::string &table) const
    {
        return std::any_of(unmirrored.begin(), unmirrored.end(), [&](const std::string &pattern) {
            return TableMatches(pattern, table);
        });
    }
    /// ReadWholeTable straight from the provider's stream; false (nothing done) when the
    /// provider cannot stream the table.
    bool StreamWholeTable(const CatalogTable &table, const std::vector<std::string> &columns,
                          const std::function<bool(const std::vector<std::string> &)> &accept,
                          const std::function<void(const std::vector<FieldValue> &)> &row,
                          bool &accepted);

private:
    void CheckBeforeQuery();
    void MirrorTable(const CatalogTable &table);
    std::vector<std::vector<std::string>> IndexesFor(const std::string &table) const;
};

// Needed tables are copied into the request here, so SetNeededTables has to be called before this
// to have an effect. If the provider cannot be opened, its exception passes through and `open`
// stays false.
void Connection::Impl::Open(const std::string &connectionText, const std::string &user,
                            const std::string &password)
{
    if (open) {
        throw Error("The connection is already open.");
    }
    Provider::Request request;
    request.user = user;
    request.password = password;
    request.neededTables = neededTables;
    // The callback holds `this`, so it must not be called after this Impl is gone. The provider is
    // declared after `indexes` and is therefore destroyed before it.
    request.indexesFor = [this](const std::string &table) { return IndexesFor(table); };
    request.inRead = consistentReads > 0;
    provider = Provider::Open(connectionText, request);
    // When opening has already refreshed the source within a consistent read, this marks the check
    // as done, and the first query does not refresh it again.
    if (provider->RefreshedAtOpen()) {
        checkedInRead = consistentReads > 0;
    }
    dataSource = provider->Description();
    open = true;
}

// An exact match wins over one that differs in case. With "Orders" and "ORDERS" in the catalog,
// "ORDERS" finds the second, while "orders" fits both and gives null, the same answer as for an
// unknown name. The pointer leads into the provider's catalog, so it must not be kept beyond that
// catalog.
const CatalogTable *Connection::Impl::FindTable(const std::string &name) const
{
    const std::vector<CatalogTable> &catalog = provider->Catalog();
    for (const CatalogTable &t : catalog) {
        if (t.name == name) {
            return &t;
        }
    }
    const CatalogTable *found = nullptr;
    for (const CatalogTable &t : catalog) {
        if (EqualsAsciiNoCase(t.name, name)) {
            if (found) {
                return nullptr;  // ambiguous
            }
            found = &t;
        }
    }
    return found;
}

// Gives one column set per matching entry, in the order of SetLookupIndexes. Several patterns may
// fit the same table, and equal sets are not merged here.
std::vector<std::vector<std::string>> Connection::Impl::IndexesFor(const std::string &table) const
{
    std::vector<std::vector<std::string>> sets;
    for (const IndexSpec &wanted : indexes) {
        if (TableMatches(wanted.table, table)) {
            sets.push_back(wanted.columns);
        }
    }
    return sets;
}

// Refreshes through the provider, except in a consistent read that has already been checked: there
// it only asks whether the source has changed. Queries skip this call in that state, so a change
// halfway through is noticed by an explicit Verify or by CheckConsistentRead.
void Connection::Impl::Verify()
{
    if (!open) {
        throw Error("The connection is not open.");
    }
    if (consistentReads > 0 && checkedInRead) {
        // The read answers from the state it began with: a change since is its failure, never a
        // reason to read the file again halfway through.
        if (const std::string change = ChangeSinceRead(); !change.empty()) {
            const Error e(change);
            NoteReadFailure(e);
            throw e;
        }
        return;
    }
    provider->Refresh(consistentReads > 0);
    // Reached only when Refresh did not throw. After a failure the flag stays false, and the next
    // query of the same read tries the check again.
    checkedInRead = consistentReads > 0;
}

std::shared_ptr<Recordset> Connection::Impl::Execute(const std::string &command,
                                                     const std::vector<std::string> &parameters)
{
    // Prepared first: the check before a query may put a new mirror in place.
    sqlite3_stmt *st = Prepare(command);
    return provider->Mirror()->Run(st, parameters);
}

void Connection::Impl::ExecuteEach(const std::string &command,
                                   const std::vector<std::string> &parameters,
                                   const std::function<void(const std::vector<FieldValue> &)> &row)
{
    sqlite3_stmt *st = Prepare(command);
    provider->Mirror()->RunEach(st, parameters, row);
}

sqlite3_stmt *Connection::Impl::Prepare(const std::string &command, bool buildIndexes)
{
    // Counted before the test for an open connection, so a refused query counts too.
    // ReadWholeTable and CountRows count and check by themselves and then call PrepareChecked,
    // which keeps each of them at one query and one check.
    ++executeCount;
    if (!open) {
        throw Error("The connection is not open.");
    }
    CheckBeforeQuery();
    return PrepareChecked(command, buildIndexes);
}

sqlite3_stmt *Connection::Impl::PrepareChecked(const std::string &command, bool buildIndexes)
{
    const std::string &source = provider->Description();
    // Each round mirrors one more table; a command names at most every table of the catalog.
    for (std::size_t round = 0; round <= provider->Catalog().size() + 1; ++round) {
        SqliteMirror &mirror = *provider->Mirror();
        std::string error;
        sqlite3_stmt *st = mirror.Statement(command, error);
        if (st) {
            if (buildIndexes) {
                // Outside a consistent read each query starts with a fresh chance to build its
                // indexes. Within one, earlier index failures stand until the read ends.
                if (consistentReads == 0) {
                    mirror.ForgetIndexFailures();
                }
                try {
                    mirror.BuildIndexesFor(st);
                } catch (const Error &e) {
                    NoteReadFailure(e);
                    throw;
                }
            }
            return st;
        }
        std::string missing;
        // An error other than a missing table cannot be cured by mirroring, so it ends the loop at
        // once. A missing column gets its own wording, with the name taken from SQLite's message.
        if (!MissingTable(error, missing)) {
            static const std::string noColumn = "no such column: ";
            if (error.rfind(noColumn, 0) == 0) {
                throw Error("The database " + source + " has no column named " +
                            error.substr(noColumn.size()) + " in the tables the query reads.");
            }
            throw Error("The query could not run on the database " + source + ": " + error + ".");
        }
        const CatalogTable *table = ReadableTable(missing);
        // A table that SQLite calls missing although the mirror has it would be mirrored again in
        // every round, so it is reported like an unknown one.
        if (!table || mirror.HasTable(table->name)) {
            throw Error("The database " + source + " has no table named " + missing + ".");
        }
        MirrorTable(*table);
    }
    throw Error("The query could not run on the database " + source + ".");
}

void Connection::Impl::CheckBeforeQuery()
{
    // Within a consistent read whose file check succeeded, the mirror is the one checked.
    if (consistentReads == 0 || !checkedInRead) {
        try {
            Verify();
        } catch (const Error &e) {
            NoteReadFailure(e);
            throw;
        }
    }
}

// Gathers the columns of every `keep` entry that fits the table and hands them to the mirror
// before the provider copies the rows, because the mirror applies them to the next table it
// receives. The request is emptied after success and failure alike; otherwise it would carry over
// to whichever table comes next.
void Connection::Impl::MirrorTable(const CatalogTable &table)
{
    SqliteMirror *const mirror = provider->Mirror();
    std::vector<std::string> kept;
    for (const IndexSpec &wanted : keep) {
        if (TableMatches(wanted.table, table.name)) {
            kept.insert(kept.end(), wanted.columns.begin(), wanted.columns.end());
        }
    }
    if (mirror != nullptr) {
        mirror->KeepRowsOfNextTable(std::move(kept));
    }
    try {
        provider->MirrorTable(table, consistentReads > 0);
    } catch (const Error &e) {
        if (mirror != nullptr) {
            mirror->KeepRowsOfNextTable({});  // for this table only, read or not
        }
        NoteReadFailure(e);
        throw;
    }
    if (mirror != nullptr) {
        mirror->KeepRowsOfNextTable({});
    }
}

// The provider is asked about a refusal only when the catalog lookup finds nothing. Null therefore
// means absent or ambiguous, but not refused, and each caller decides whether that is an error:
// PrepareChecked and MirroredTable throw, MirrorTables passes over the name.
const CatalogTable *Connection::Impl::ReadableTable(const std::string &name)
{
    const CatalogTable *table = FindTable(name);
    if (const std::string refused = table ? std::string() : provider->RefusedTable(name);
        !refused.empty()) {
        // There, but not to be read: that is no absence of data, the action must fail.
        const Error e(refused);
        NoteReadFailure(e);
        throw e;
    }
    return table;
}

const CatalogTable &Connection::Impl::MirroredTable(const std::string &name)
{
    const CatalogTable *table = ReadableTable(name);
    if (!table) {
        throw Error("The database " + provider->Description() + " has no table named " + name +
                    ".");
    }
    if (!provider->Mirror()->HasTable(table->name)) {
        MirrorTable(*table);
    }
    return *table;
}

// Tries three sources in turn: the provider's stream for a table named in ReadWholeWithoutMirror,
// the rows the mirror has kept, and last a SELECT on the mirror. `accept` sees the declared types
// first, with an empty text for a column that does not exist, and by returning false ends the read
// before any row is delivered.
bool Connection::Impl::ReadWholeTable(
    const std::string &name, const std::vector<std::string> &columns,
    const std::function<bool(const std::vector<std::string> &)> &accept,
    const std::function<void(const std::vector<FieldValue> &)> &row)
{
    ++executeCount;
    if (!open) {
        throw Error("The connection is not open.");
    }
    CheckBeforeQuery();
    // A table already in the mirror is read from there, even when it is marked to be read without
    // one.
    if (const CatalogTable *unmirroredTable = ReadableTable(name);
        unmirroredTable != nullptr && ReadsWithoutMirror(unmirroredTable->name) &&
        !provider->Mirror()->HasTable(unmirroredTable->name)) {
        bool accepted = false;
        // False means that the provider cannot stream, which is decided before `accept` is called.
        // Falling through to the mirror therefore does not ask the caller twice.
        if (StreamWholeTable(*unmirroredTable, columns, accept, row, accepted)) {
            return accepted;
        }
    }
    const CatalogTable &table = MirroredTable(name);
    SqliteMirror &mirror = *provider->Mirror();
    std::vector<std::string> types;
    types.reserve(columns.size());
    for (const std::string &column : columns) {
        types.push_back(mirror.DeclaredType(table.name, column));
    }
    if (!accept(types)) {
        return false;
    }
    if (mirror.EachKeptRow(table.name, columns, row)) {
        return true;
    }
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (types[i].empty()) {
            throw Error("The database " + provider->Description() + " has no column named " +
                        columns[i] + " in table " + table.name + ".");
        }
    }
    // A column of the file may carry one of the names of the row number.
    std::string order;
    // SQLite knows the row number by these three names, but a real column of the same name hides
    // it. A table with a column "rowid" is ordered by "_rowid_"; if all three are taken there is
    // no way left to name the row number, and the read fails rather than give an arbitrary order.
    for (const char *alias : {"rowid", "_rowid_", "oid"}) {
        if (mirror.DeclaredType(table.name, alias).empty()) {
            order = alias;
            break;
        }
    }
    if (order.empty()) {
        throw Error("The rows of table " + table.name + " of the database " +
                    provider->Description() + " cannot be read in the order stored.");
    }
    // Names from the caller and the catalog, quoted as identifiers; no value is in the text.
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sql += (i == 0 ? "" : ", ") + QuotedIdentifier(columns[i]);
    }
    sql += " FROM " + QuotedIdentifier(table.name) + " ORDER BY " + order;
    // No lookup indexes are built, as a read of all rows in row number order gains nothing from
    // them.
    sqlite3_stmt *st = PrepareChecked(sql, false);
    provider->Mirror()->RunEach(st, {}, row);
    return true;
}

// Returns whether the stream handled the request; `accepted` carries the caller's answer. True
// with `accepted` false means that the caller declined the types, so the mirror must not be tried
// afterwards.
bool Connection::Impl::StreamWholeTable(
    const CatalogTable &table, const std::vector<std::string> &columns,
    const std::function<bool(const std::vector<std::string> &)> &accept,
    const std::function<void(const std::vector<FieldValue> &)> &row, bool &accepted)
{
    if (!provider->CanStream()) {
        return false;
    }
    // The declared types the mirror would give the columns, and where each is in a row.
    std::vector<std::string> types;
    std::vector<const char *> declared;
    std::vector<std::size_t> sources;
    // Fills three parallel lists, one entry per requested column. For a table with columns Id and
    // Name, a request for "name" gets source 1. An unknown column gets an empty type and the
    // placeholder source 0, which is not used for a row because the check after `accept` throws
    // first.
    for (const std::string &column : columns) {
        const auto found =
            std::find_if(table.columns.begin(), table.columns.end(),
                         [&](const CatalogColumn &c) { return EqualsAsciiNoCase(c.name, column); });
        if (found == table.columns.end()) {
            types.emplace_back();
            declared.push_back(nullptr);
            sources.push_back(0);
        } else {
            declared.push_back(MirrorValue::DeclaredType(found->jetType));
            types.emplace_back(declared.back());
            sources.push_back(static_cast<std::size_t>(found - table.columns.begin()));
        }
    }
    accepted = accept(types);
    if (!accepted) {
        return true;
    }
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (types[i].empty()) {
            throw Error("The database " + provider->Description() + " has no column named " +
                        columns[i] + " in table " + table.name + ".");
        }
    }
    if (table.columns.empty()) {
        const Error e("The " + provider->Mirror()->Subject() + " is damaged (table " + table.name +
                      " has no columns).");
        NoteReadFailure(e);
        throw e;
    }
    // The bound of the mirror: the table's rows, counted as the reader streams them, with what
    // the mirror holds already, so that no file makes a caller hold more than it would make
    // the mirror hold.
    SqliteMirror &mirror = *provider->Mirror();
    const std::uint64_t limit = mirror.Limit();
    std::uint64_t used = 0;
    MirrorValue convert;
    // One buffer serves all rows and is overwritten by the next, so `row` must copy what it wants
    // to keep.
    std::vector<FieldValue> values(columns.size());
    bool fromCaller = false;
    try {
        used = mirror.SizeUsed();
        provider->StreamTable(table, consistentReads > 0, [&](std::span<const StreamValue> in) {
            // Each row costs 1, each text 5 plus its bytes, and each other value 9, Null included.
            // A row of one number and the text "abc" adds 1 + 9 + 8 = 18. Columns that were not
            // requested count as well.
            used += 1;
            for (const StreamValue &v : in) {
                used += 1 + (v.tag == stream::ValueTag::Text ? 4 + v.text.size() : 8);
            }
            if (used > limit) {
                mirror.TooMuchData(table.name);
            }
            for (std::size_t i = 0; i < columns.size(); ++i) {
                // A row shorter than the catalog's column list gives Null for the values it lacks,
                // instead of reading past its end.
                values[i] = sources[i] < in.size() ? convert.Of(in[sources[i]], declared[i])
                                                   : FieldValue::Null();
            }
            // Tells whose exception it is: if `row` throws, the flag is still true in the handler,
            // and the caller's own error is not recorded as a failure to read the source.
            fromCaller = true;
            row(values);
            fromCaller = false;
        });
    } catch (const Error &e) {
        if (!fromCaller) {
            NoteReadFailure(e);
        }
        throw;
    }
    return true;
}

// Mirrors the table if needed, then prefers the count of the rows the mirror has kept; the SQL
// count runs only when there is none.
std::uint64_t Connection::Impl::CountRows(const std::string &name)
{
    ++executeCount;
    if (!open) {
        throw Error("The connection is not open.");
    }
    CheckBeforeQuery();
    const CatalogTable &table = MirroredTable(name);
    if (const std::optional<std::uint64_t> kept = provider->Mirror()->KeptRowCount(table.name)) {
        return *kept;
    }
    sqlite3_stmt *st =
        PrepareChecked("SELECT count(*) FROM " + QuotedIdentifier(table.name), false);
    std::uint64_t count = 0;
    provider->Mirror()->RunEach(st, {}, [&](const std::vector<FieldValue> &values) {
        if (!values.empty()) {
            count = static_cast<std::uint64_t>(values[0].ToDouble().value_or(0));
        }
    });
    return count;
}

void Connection::Impl::MirrorTables(const std::vector<std::string> &tables)
{
    if (!open) {
        throw Error("The connection is not open.");
    }
    CheckBeforeQuery();
    for (const std::string &name : tables) {
        const CatalogTable *table = ReadableTable(name);
        // A table meant for streaming is left out only if the provider can stream. Otherwise it is
        // mirrored now, since ReadWholeTable would have to mirror it later anyway. Names the
        // catalog does not hold are skipped without an error.
        if (table && !provider->Mirror()->HasTable(table->name) &&
            !(ReadsWithoutMirror(table->name) && provider->CanStream())) {
            MirrorTable(*table);
        }
    }
}

Connection::Connection() : d(std::make_unique<Impl>())
{
    ++g_liveCount;
}

Connection::~Connection()
{
    --g_liveCount;
}

std::shared_ptr<Connection> Connection::Create()
{
    return std::shared_ptr<Connection>(new Connection());
}

void Connection::Open(const std::string &connectionText, const std::string &user,
                      const std::string &password, long /*options*/)
{
    d->Open(connectionText, user, password);
}

bool Connection::NamesServer(const std::string &text)
{
    return Provider::NamesServer(text);
}

bool Connection::LooksLikeConnectionText(const std::string &text)
{
    return ServerText::LooksLikeConnectionText(text);
}

bool Connection::HoldsPassword(const std::string &text)
{
    return ServerText::HoldsPassword(text);
}

int Connection::State() const
{
    return d->open ? 1 : 0;
}

std::shared_ptr<Recordset> Connection::Execute(const std::string &commandText,
                                               const std::vector<std::string> &parameters)
{
    return d->Execute(commandText, parameters);
}

void Connection::ExecuteEach(const std::string &commandText,
                             const std::vector<std::string> &parameters,
                             const std::function<void(const std::vector<FieldValue> &row)> &row)
{
    d->ExecuteEach(commandText, parameters, row);
}

void Connection::BeginConsistentRead()
{
    ++d->consistentReads;
}

void Connection::Verify()
{
    d->Verify();
}

void Connection::EndConsistentRead()
{
    // Only the outermost End clears the state: after two Begins the first End lowers the count to
    // 1 and changes nothing else. An End without a Begin has no effect, so the count cannot go
    // below zero.
    if (d->consistentReads > 0 && --d->consistentReads == 0) {
        d->checkedInRead = false;
        d->readFailure.clear();
        d->keep.clear();
        if (d->provider) {
            d->provider->EndConsistentRead();
            if (SqliteMirror *mirror = d->provider->Mirror()) {
                mirror->DropKeptRows();
                mirror->ForgetIndexFailures();
            }
        }
    }
}

// To be called before EndConsistentRead, which erases the remembered failure. That failure is
// reported first; only without one is the source asked for a change since it was read. Outside a
// consistent read it does nothing.
void Connection::CheckConsistentRead() const
{
    if (d->consistentReads == 0) {
        return;
    }
    if (!d->readFailure.empty()) {
        throw Error(d->readFailure);
    }
    if (d->open && d->checkedInRead) {
        if (const std::string change = d->ChangeSinceRead(); !change.empty()) {
            throw Error(change);
        }
    }
}

void Connection::MirrorTables(const std::vector<std::string> &tables)
{
    d->MirrorTables(tables);
}

void Connection::KeepMirroredRows(std::vector<IndexSpec> columns)
{
    d->keep = std::move(columns);
}

bool Connection::BuildLookupIndexes(const std::vector<std::string> &tables)
{
    if (!d->open || d->provider->Mirror() == nullptr) {
        return true;
    }
    SqliteMirror &mirror = *d->provider->Mirror();
    bool built = true;
    // Indexes are built only for tables already mirrored; others are passed over and do not make
    // the result false. One failure does not stop the rest.
    for (const std::string &name : tables) {
        const CatalogTable *table = d->FindTable(name);
        if (table == nullptr || !mirror.HasTable(table->name)) {
            continue;
        }
        try {
            mirror.BuildAllIndexes(table->name);
        } catch (const Error &) {
            built = false;  // kept by the mirror for the query that needs the index
        }
    }
    return built;
}

// An empty list releases everything. Otherwise only tables found in the catalog are released, and
// if none is found the kept rows stay. Without an open connection all requests are cleared,
// whichever tables are named.
void Connection::ReleaseKeptRows(const std::vector<std::string> &tables)
{
    if (!d->open || d->provider->Mirror() == nullptr) {
        d->keep.clear();
        return;
    }
    // The action reads those tables whole no more: its later lookups go as any others.
    if (tables.empty()) {
        d->keep.clear();
        d->provider->Mirror()->DropKeptRows();
        return;
    }
    std::vector<std::string> names;
    for (const std::string &name : tables) {
        if (const CatalogTable *table = d->FindTable(name)) {
            names.push_back(table->name);
            // An entry is removed whole, even if its pattern fits more tables: releasing
            // "JS1VR000" removes "JS*VR000", so "JS2VR000" keeps no rows if it is mirrored later.
            // Rows already kept are dropped for the named tables only.
            std::erase_if(d->keep, [&](const IndexSpec &wanted) {
                return TableMatches(wanted.table, table->name);
            });
        }
    }
    if (!names.empty()) {
        d->provider->Mirror()->DropKeptRows(names);
    }
}

bool Connection::ReadsWhole(const std::string &table) const
{
    if (!d->open) {
        return false;
    }
    const CatalogTable *found = d->FindTable(table);
    if (found == nullptr) {
        return false;
    }
    // The same conditions under which ReadWholeTable streams: marked, streamable and not yet
    // mirrored. Once the table is in the mirror, only a matching `keep` entry makes the answer
    // true.
    if (d->ReadsWithoutMirror(found->name) && d->provider->CanStream() &&
        d->provider->Mirror() != nullptr && !d->provider->Mirror()->HasTable(found->name)) {
        return true;
    }
    return std::any_of(d->keep.begin(), d->keep.end(), [&](const IndexSpec &wanted) {
        return TableMatches(wanted.table, found->name);
    });
}

void Connection::ReadWholeWithoutMirror(std::vector<std::string> tables)
{
    d->unmirrored = std::move(tables);
}

const std::vector<std::string> &Connection::TablesReadWithoutMirror() const
{
    return d->unmirrored;
}

bool Connection::Mirrored(const std::string &table) const
{
    if (!d->open || d->provider->Mirror() == nullptr) {
        return false;
    }
    const CatalogTable *found = d->FindTable(table);
    return found != nullptr && d->provider->Mirror()->HasTable(found->name);
}

bool Connection::ReadWholeTable(
    const std::string &table, const std::vector<std::string> &columns,
    const std::function<bool(const std::vector<std::string> &types)> &accept,
    const std::function<void(const std::vector<FieldValue> &row)> &row)
{
    return d->ReadWholeTable(table, columns, accept, row);
}

std::uint64_t Connection::CountRows(const std::string &table)
{
    return d->CountRows(table);
}

void Connection::SetLookupIndexes(std::vector<IndexSpec> indexes)
{
    d->indexes = std::move(indexes);
}

void Connection::SetNeededTables(std::vector<std::string> tables)
{
    d->neededTables = std::move(tables);
}

void Connection::Interrupt()
{
    // Tests the provider rather than `open`, so a call before Open is simply ignored.
    if (d->provider) {
        d->provider->Interrupt();
    }
}

const std::string &Connection::DataSource() const
{
    return d->dataSource;
}

const std::string &Connection::ServerConnectionText() const
{
    // The result is a reference, so the empty answer given without a provider needs an object that
    // outlives the call; ServerName does the same.
    static const std::string none;
    return d->provider ? d->provider->ServerConnectionText() : none;
}

const std::string &Connection::ServerName() const
{
    static const std::string none;
    return d->provider ? d->provider->ServerName() : none;
}

std::string Connection::FileFormat() const
{
    return d->open ? d->provider->FileFormat() : std::string();
}

bool Connection::HasDatabasePassword() const
{
    return d->open && d->provider->HasDatabasePassword();
}

std::uint64_t Connection::ExecuteCount() const
{
    return d->executeCount;
}

std::uint64_t Connection::ServerRoundTrips() const
{
    return d->provider ? d->provider->RoundTrips() : 0;
}

long Connection::LiveCount()
{
    return g_liveCount.load();
}

}  // namespace ado
