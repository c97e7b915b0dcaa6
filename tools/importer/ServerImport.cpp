#include "importer/ServerImport.h"

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "ado/CatalogTable.h"
#include "ado/Connection.h"
#include "ado/DatabaseFile.h"
#include "ado/Error.h"
#include "ado/JetReader.h"
#include "ado/ServerText.h"
#include "importer/CopyText.h"
#include "schema/Schema.h"

namespace importer {

namespace {

// PostgreSQL cuts longer identifiers short, which would rename a table or column.
constexpr std::size_t MaxIdentifierBytes = 63;
constexpr std::size_t CopyChunk = 256 * 1024;
/// The change counter, read by the viewer under this name.
constexpr const char *ChangesTable = "vantorel_changes";
/// The tables an import made, with their oids. A Jet table name cannot hold "!", so no table of a
/// file can take its place.
constexpr const char *BookTable = "vantorel!tables";
/// What an earlier version kept the list in (names only), read once to take its tables over.
constexpr const char *LegacyBookTable = "vantorel_tables";
/// How long one lock may be waited for. The tables to replace are tried for in turns shorter than
/// the server's deadlock_timeout (1 s by default), so that where a reader and the import wait for
/// each other the import gives way first.
constexpr std::chrono::seconds LockWait{60};
constexpr std::chrono::milliseconds LockTurn{500};

const char *ServerType(std::uint8_t jetType)
{
    switch (jetType) {
        case 0x01:  // Boolean, as 0 / -1
        case 0x02:  // Byte
        case 0x03:  // Integer
            return "smallint";
        case 0x04:  // Long Integer
            return "integer";
        case 0x13:  // Large Number
            return "bigint";
        case 0x05:  // Currency
        case 0x06:  // Single
        case 0x07:  // Double
        case 0x10:  // Numeric
            return "double precision";
        case 0x08:  // Date/Time, as the viewer shows it
        case 0x0A:  // Text
        case 0x0C:  // Memo
            return "text";
        default:
            return "bytea";
    }
}

/// One libpq session; every failure throws ado::Error naming the server.
class Session
{
public:
    explicit Session(const ado::ServerText &text) : m_description(text.Description())
    {
        // A server that does not answer must not hold the import: bounded unless the text
        // sets its own (later keywords win).
        std::vector<const char *> keywords{"connect_timeout"};
        std::vector<const char *> values{"10"};
        for (std::size_t i = 0; i < text.Keywords().size(); ++i) {
            keywords.push_back(text.Keywords()[i].c_str());
            values.push_back(text.Values()[i].c_str());
        }
        for (const auto &[k, v] : {std::pair{"fallback_application_name", "vantorel-import"},
                                   std::pair{"client_encoding", "UTF8"}}) {
            keywords.push_back(k);
            values.push_back(v);
        }
        keywords.push_back(nullptr);
        values.push_back(nullptr);
        m_conn = PQconnectdbParams(keywords.data(), values.data(), 0);
        if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) {
            const std::string why =
                ado::ServerText::MessageLine(m_conn ? PQerrorMessage(m_conn) : "out of memory");
            PQfinish(m_conn);
            m_conn = nullptr;
            throw ado::Error("The " + m_description + " cannot be reached: " + why + ".");
        }
    }
    ~Session() { PQfinish(m_conn); }
    const std::string &Description() const { return m_description; }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    std::string Identifier(const std::string &name) const
    {
        char *q = PQescapeIdentifier(m_conn, name.data(), name.size());
        if (!q) {
            throw ado::Error("The name " + name + " cannot be used on the " + m_description + ": " +
                             ado::ServerText::MessageLine(PQerrorMessage(m_conn)) + ".");
        }
        std::string s = q;
        PQfreemem(q);
        return s;
    }

    /// Runs `sql` with `params` bound as texts; returns every row, each value as text (Null as
    /// the empty text). Throws as Fail does.
    std::vector<std::vector<std::string>> Rows(const std::string &sql, const std::string &what,
                                               const std::vector<std::string> &params = {})
    {
        std::vector<std::vector<std::string>> rows;
        std::string state;
        if (!TryRows(sql, params, rows, state)) {
            Fail(what);
        }
        return rows;
    }

    /// Runs `sql` with `params` bound as texts; returns the rows' first column.
    std::vector<std::string> Exec(const std::string &sql, const std::string &what,
                                  const std::vector<std::string> &params = {})
    {
        std::vector<std::string> first;
        for (const std::vector<std::string> &row : Rows(sql, what, params)) {
            first.push_back(row.empty() ? std::string() : row.front());
        }
        return first;
    }

    /// Runs `sql`; false (with the SQLSTATE in `state`) when the server refused it.
    bool TryRows(const std::string &sql, const std::vector<std::string> &params,
                 std::vector<std::vector<std::string>> &rows, std::string &state)
    {
        std::vector<const char *> values;
        values.reserve(params.size());
        for (const std::string &p : params) {
            values.push_back(p.c_str());
        }
        PGresult *r = PQexecParams(m_conn, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                   values.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_TUPLES_OK) {
            for (int i = 0; i < PQntuples(r); ++i) {
                std::vector<std::string> row;
                row.reserve(static_cast<std::size_t>(PQnfields(r)));
                for (int j = 0; j < PQnfields(r); ++j) {
                    row.emplace_back(PQgetvalue(r, i, j));
                }
                rows.push_back(std::move(row));
            }
        }
        const char *code = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        state = code ? code : "";
        PQclear(r);
        return status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
    }

    /// `text` as an SQL string literal.
    std::string Literal(const std::string &text) const
    {
        char *q = PQescapeLiteral(m_conn, text.data(), text.size());
        if (!q) {
            throw ado::Error("A text cannot be sent to the " + m_description + ": " +
                             ado::ServerText::MessageLine(PQerrorMessage(m_conn)) + ".");
        }
        std::string s = q;
        PQfreemem(q);
        return s;
    }

    void StartCopy(const std::string &sql, const std::string &what)
    {
        PGresult *r = PQexec(m_conn, sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COPY_IN;
        PQclear(r);
        if (!ok) {
            Fail(what);
        }
    }

    void PutCopy(const std::string &data, const std::string &what)
    {
        if (PQputCopyData(m_conn, data.data(), static_cast<int>(data.size())) != 1) {
            Fail(what);
        }
    }

    /// Ends the copy; `error` non-empty aborts it with that reason.
    void EndCopy(const std::string &what, const char *error = nullptr)
    {
        if (PQputCopyEnd(m_conn, error) != 1) {
            Fail(what);
        }
        bool ok = true;
        while (PGresult *r = PQgetResult(m_conn)) {
            ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
        }
        if (!ok && !error) {
            Fail(what);
        }
    }

    [[noreturn]] void Fail(const std::string &what)
    {
        throw ado::Error("The " + m_description + " refused " + what + ": " +
                         ado::ServerText::MessageLine(PQerrorMessage(m_conn)) + ".");
    }

private:
    std::string m_description;
    PGconn *m_conn = nullptr;
};

void CheckName(const std::string &file, const std::string &kind, const std::string &name)
{
    if (name.empty() || name.size() > MaxIdentifierBytes) {
        throw ado::Error("The database " + file + " has a " + kind + " named \"" + name +
                         "\", which PostgreSQL cannot name (1 to 63 bytes).");
    }
}

/// Throws when the file at `file.path` is no longer the one checked.
void CheckUnchanged(const ado::DatabaseFile &file)
{
    ado::FileIdentity now;
    if (!ado::DatabaseFile::Stat(file.path, now) || now != file.identity) {
        throw ado::Error("The database file " + file.path +
                         " was changed while it was being read; nothing was imported.");
    }
}

/// The tables an earlier import into `schemaName` made and that still stand as it made them (same
/// name, same table), in the order of their names (the order in which readers copy them).
/// Creates the list `book` when missing, taking over what an earlier version listed.
std::vector<std::string> TablesMadeByImports(Session &db, const std::string &schemaName,
                                             const std::string &schema, const std::string &book)
{
    const auto owner = db.Rows(
        "SELECT pg_catalog.pg_has_role(c.relowner, 'USAGE')::text FROM pg_catalog.pg_class c"
        " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
        " WHERE n.nspname = $1 AND c.relname = $2",
        "to find the table list", {schemaName, BookTable});
    if (!owner.empty() && owner[0][0] != "true") {
        throw ado::Error("The table list " + std::string(BookTable) + " in the schema " +
                         schemaName + " of the " + db.Description() +
                         " belongs to another role; nothing was changed.");
    }
    db.Exec("CREATE TABLE IF NOT EXISTS " + book +
                " (name text PRIMARY KEY, made pg_catalog.regclass NOT NULL)",
            "to create the table list");
    if (owner.empty()) {
        // The earlier list held names only: a listed table counts as made by an import when it
        // carries the import's trigger, and the list itself (which carries none) goes.
        const auto legacy = db.Rows(
            "SELECT count(*) FILTER (WHERE a.attname = 'name' AND a.atttypid = 25)::text,"
            " count(*)::text, (SELECT count(*) FROM pg_catalog.pg_trigger t"
            " WHERE t.tgrelid = c.oid AND t.tgname = 'vantorel_count_change')::text"
            " FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
            " JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0"
            " AND NOT a.attisdropped WHERE n.nspname = $1 AND c.relname = $2 AND c.relkind = 'r'"
            " GROUP BY c.oid",
            "to read the earlier table list", {schemaName, LegacyBookTable});
        if (!legacy.empty() && legacy[0][0] == "1" && legacy[0][1] == "1" && legacy[0][2] == "0") {
            const std::string old = schema + "." + db.Identifier(LegacyBookTable);
            db.Exec("INSERT INTO " + book + " SELECT c.relname, c.oid FROM " + old +
                        " l JOIN pg_catalog.pg_class c ON c.relname = l.name"
                        " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
                        " WHERE n.nspname = $1 AND c.relkind = 'r' AND EXISTS (SELECT 1 FROM"
                        " pg_catalog.pg_trigger t WHERE t.tgrelid = c.oid"
                        " AND t.tgname = 'vantorel_count_change')",
                    "to take over the earlier table list", {schemaName});
            db.Exec("DROP TABLE " + old, "to take over the earlier table list");
        }
    }
    return db.Exec("SELECT c.relname FROM " + book +
                       " b JOIN pg_catalog.pg_class c ON c.oid = b.made AND c.relname = b.name"
                       " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
                       " WHERE n.nspname = $1 AND c.relkind = 'r' ORDER BY c.relname",
                   "to list the tables", {schemaName});
}

/// Takes ACCESS EXCLUSIVE locks on `tables` (in the order given: the readers' order). A reader
/// that holds one of them is waited for a turn at a time; between turns every lock taken is let
/// go, so that a reader waiting for one of them finishes rather than deadlocks.
void LockInOrder(Session &db, const std::string &schema, const std::vector<std::string> &tables,
                 const std::string &schemaName)
{
    if (tables.empty()) {
        return;
    }
    std::string lock = "LOCK TABLE ";
    for (std::size_t i = 0; i < tables.size(); ++i) {
        lock += (i ? ", " : "") + schema + "." + db.Identifier(tables[i]);
    }
    lock += " IN ACCESS EXCLUSIVE MODE";
    const std::string what = "to lock the tables of the earlier import";
    db.Exec("SET LOCAL lock_timeout TO " + std::to_string(LockTurn.count()), what);
    db.Exec("SAVEPOINT vantorel_lock", what);
    const auto until = std::chrono::steady_clock::now() + LockWait;
    std::chrono::milliseconds pause{50};
    for (;;) {
        std::vector<std::vector<std::string>> rows;
        std::string state;
        if (db.TryRows(lock, {}, rows, state)) {
            break;
        }
        // 55P03: lock_not_available (the turn is over); 40P01: the server saw a deadlock.
        if ((state != "55P03" && state != "40P01") || std::chrono::steady_clock::now() > until) {
            if (state == "55P03") {
                throw ado::Error("The tables of the schema " + schemaName + " of the " +
                                 db.Description() + " stayed in use by other sessions for " +
                                 std::to_string(LockWait.count()) + " s; nothing was imported.");
            }
            db.Fail(what);
        }
        db.Exec("ROLLBACK TO SAVEPOINT vantorel_lock", what);
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(1000));
    }
    db.Exec("RELEASE SAVEPOINT vantorel_lock", what);
    db.Exec("SET LOCAL lock_timeout TO " + std::to_string(LockWait.count()) + "000", what);
}

/// One privilege granted on a table, or on one of its columns.
struct Grant
{
    std::string column;  // empty: on the table
    std::string privilege;
    std::string role;  // empty: PUBLIC
    bool grantable = false;
};

/// What the table `name` of `schemaName` grants to roles other than the importing one.
std::vector<Grant> GrantsOf(Session &db, const std::string &schemaName, const std::string &name)
{
    std::vector<Grant> grants;
    for (const auto &row : db.Rows(
             "SELECT '', a.privilege_type, a.is_grantable::text, COALESCE(r.rolname, '')"
             " FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
             " CROSS JOIN LATERAL pg_catalog.aclexplode(c.relacl) a"
             " LEFT JOIN pg_catalog.pg_roles r ON r.oid = a.grantee"
             " WHERE n.nspname = $1 AND c.relname = $2"
             " AND (a.grantee = 0 OR r.rolname <> current_user)"
             " UNION ALL SELECT att.attname, a.privilege_type, a.is_grantable::text,"
             " COALESCE(r.rolname, '')"
             " FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
             " JOIN pg_catalog.pg_attribute att ON att.attrelid = c.oid AND att.attnum > 0"
             " AND NOT att.attisdropped CROSS JOIN LATERAL pg_catalog.aclexplode(att.attacl) a"
             " LEFT JOIN pg_catalog.pg_roles r ON r.oid = a.grantee"
             " WHERE n.nspname = $1 AND c.relname = $2"
             " AND (a.grantee = 0 OR r.rolname <> current_user)",
             "to read the privileges of the earlier table " + name, {schemaName, name})) {
        grants.push_back({row[0], row[1], row[3], row[2] == "true"});
    }
    return grants;
}

/// Grants `grants` on the new `table` (of `source`): those of columns it no longer has, and
/// privileges this server version does not name, are left out.
void Regrant(Session &db, const std::string &table, const ado::CatalogTable &source,
             const std::vector<Grant> &grants)
{
    static const std::set<std::string> known = {"SELECT",   "INSERT",     "UPDATE",  "DELETE",
                                                "TRUNCATE", "REFERENCES", "TRIGGER", "MAINTAIN"};
    for (const Grant &g : grants) {
        const auto privilege = known.find(g.privilege);
        if (privilege == known.end()) {
            continue;
        }
        std::string sql = "GRANT " + *privilege;
        if (!g.column.empty()) {
            if (std::none_of(source.columns.begin(), source.columns.end(),
                             [&](const ado::CatalogColumn &c) { return c.name == g.column; })) {
                continue;
            }
            sql += " (" + db.Identifier(g.column) + ")";
        }
        sql += " ON TABLE " + table + " TO " + (g.role.empty() ? "PUBLIC" : db.Identifier(g.role));
        if (g.grantable) {
            sql += " WITH GRANT OPTION";
        }
        db.Exec(sql, "to grant on table " + source.name + " what the earlier one granted");
    }
}

}  // namespace

ServerImport::ServerImport(std::string file, std::string server, std::string schema)
    : m_file(std::move(file)), m_server(std::move(server)), m_schema(std::move(schema))
{
}

std::string ServerImport::ServerDescription() const
{
    return ado::ServerText::Parse(m_server).Description();
}

std::vector<ImportedTable> ServerImport::Run(
    const std::function<void(const ImportedTable &)> &progress)
{
    const ado::ServerText text = ado::ServerText::Parse(m_server);
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(m_file, ec);
    if (ec) {
        path = m_file;
    }
    const ado::DatabaseFile file = ado::DatabaseFile::Check(path.lexically_normal().string());
    const ado::JetReader reader(file);
    const std::vector<ado::CatalogTable> catalog = reader.ReadCatalog();
    CheckUnchanged(file);
    CheckName(file.path, "schema", m_schema);
    std::set<std::string> names;
    for (const ado::CatalogTable &t : catalog) {
        CheckName(file.path, "table", t.name);
        if (t.name == ChangesTable || t.name == BookTable) {
            throw ado::Error("The database " + file.path + " has a table named " + t.name +
                             ", a name that vantorel-import keeps for its own bookkeeping.");
        }
        if (!names.insert(t.name).second) {
            throw ado::Error("The database " + file.path + " has two tables named " + t.name + ".");
        }
        for (const ado::CatalogColumn &c : t.columns) {
            CheckName(file.path, "column", c.name);
        }
    }

    Session db(text);
    const std::string schema = db.Identifier(m_schema);
    const std::string changes = schema + "." + db.Identifier(ChangesTable);
    const std::string book = schema + "." + db.Identifier(BookTable);
    db.Exec("BEGIN", "to begin the import");
    db.Exec("SET LOCAL client_min_messages TO warning", "to begin the import");
    db.Exec("SET LOCAL lock_timeout TO " + std::to_string(LockWait.count()) + "000",
            "to begin the import");
    db.Exec("CREATE SCHEMA IF NOT EXISTS " + schema, "to create the schema " + m_schema);
    db.Exec("CREATE TABLE IF NOT EXISTS " + changes +
                " (import_id text NOT NULL, counter bigint NOT NULL)",
            "to create the change counter");
    // One import at a time per schema; readers go on reading the old tables meanwhile.
    db.Exec("LOCK TABLE " + changes + " IN EXCLUSIVE MODE", "to lock the change counter");
    const std::vector<std::string> ours = TablesMadeByImports(db, m_schema, schema, book);

    // Only what an import made is dropped or replaced; anything else in the way stops it.
    std::set<std::string> standing;
    for (const std::string &name :
         db.Exec("SELECT c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n"
                 " ON n.oid = c.relnamespace WHERE n.nspname = $1",
                 "to list the schema " + m_schema, {m_schema})) {
        standing.insert(name);
    }
    std::string clashes;
    for (const ado::CatalogTable &t : catalog) {
        if (standing.count(t.name) && std::find(ours.begin(), ours.end(), t.name) == ours.end()) {
            clashes += (clashes.empty() ? "" : ", ") + t.name;
        }
    }
    if (!clashes.empty()) {
        throw ado::Error("The schema " + m_schema + " of the " + db.Description() +
                         " already holds " + clashes +
                         ", which no import made; nothing was changed (rename or drop it, or "
                         "import into another schema).");
    }
    LockInOrder(db, schema, ours, m_schema);
    std::map<std::string, std::vector<Grant>> grants;
    for (const std::string &old : ours) {
        if (names.count(old)) {
            grants[old] = GrantsOf(db, m_schema, old);
        }
        db.Exec("DROP TABLE " + schema + "." + db.Identifier(old),
                "to drop the earlier table " + old);
    }
    db.Exec("DELETE FROM " + book, "to list the tables");
    // Fixed body, fixed search path and not executable by PUBLIC: nobody but the importing role
    // can attach it, and wherever it fires it raises this schema's counter and nothing else.
    const std::string function = schema + ".vantorel_count_change()";
    db.Exec("CREATE OR REPLACE FUNCTION " + function +
                " RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER"
                " SET search_path = pg_catalog, pg_temp AS " +
                db.Literal("BEGIN UPDATE " + changes +
                           " SET counter = counter OPERATOR(pg_catalog.+) 1; RETURN NULL; END"),
            "to create the change trigger");
    db.Exec("REVOKE ALL ON FUNCTION " + function + " FROM PUBLIC", "to create the change trigger");
    CheckUnchanged(file);

    const std::vector<ado::IndexSpec> indexes = schema::LookupIndexes();
    std::vector<ImportedTable> done;
    for (const ado::CatalogTable &t : catalog) {
        const std::string table = schema + "." + db.Identifier(t.name);
        const std::string what = "table " + t.name;
        std::string create = "CREATE TABLE " + table + " (";
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            create += (i ? ", " : "") + db.Identifier(t.columns[i].name) + " " +
                      ServerType(t.columns[i].jetType);
        }
        create += ")";
        db.Exec(create, "to create " + what);
        db.Exec(
            "INSERT INTO " + book +
                " SELECT $2::text, c.oid FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n"
                " ON n.oid = c.relnamespace WHERE n.nspname = $1 AND c.relname = $2::text",
            "to list " + what, {m_schema, t.name});

        ImportedTable copied{t.name, 0};
        db.StartCopy("COPY " + table + " FROM STDIN", "to copy " + what);
        std::string chunk;
        try {
            reader.ReadTable(t, [&](std::span<const ado::StreamValue> row) {
                for (std::size_t i = 0; i < row.size(); ++i) {
                    if (i) {
                        chunk += '\t';
                    }
                    if (!AppendCopyValue(row[i], chunk)) {
                        throw ado::Error("The database " + file.path +
                                         " has a text with a "
                                         "zero character in table " +
                                         t.name + ", column " + t.columns[i].name + ", row " +
                                         std::to_string(copied.rows + 1) +
                                         ", which PostgreSQL cannot hold.");
                    }
                }
                chunk += '\n';
                ++copied.rows;
                if (chunk.size() >= CopyChunk) {
                    db.PutCopy(chunk, "to copy " + what);
                    chunk.clear();
                }
            });
        } catch (const ado::Error &e) {
            db.EndCopy("to copy " + what, "the import stopped");
            // A reader that failed while the file changed under it failed because of the change.
            CheckUnchanged(file);
            throw;
        } catch (...) {
            db.EndCopy("to copy " + what, "the import stopped");
            throw;
        }
        CheckUnchanged(file);
        if (!chunk.empty()) {
            db.PutCopy(chunk, "to copy " + what);
        }
        db.EndCopy("to copy " + what);

        int serial = 0;
        for (const ado::IndexSpec &index : indexes) {
            if (!ado::IndexApplies(index, t.name)) {
                continue;
            }
            std::string cols;
            for (const std::string &wanted : index.columns) {
                for (const ado::CatalogColumn &c : t.columns) {
                    if (c.name.size() == wanted.size() &&
                        std::equal(c.name.begin(), c.name.end(), wanted.begin(),
                                   [](char a, char b) {
                                       return std::tolower(static_cast<unsigned char>(a)) ==
                                              std::tolower(static_cast<unsigned char>(b));
                                   })) {
                        cols += (cols.empty() ? "" : ", ") + db.Identifier(c.name);
                        break;
                    }
                }
            }
            if (!cols.empty()) {
                db.Exec("CREATE INDEX ON " + table + " (" + cols + ")", "to index " + what);
                ++serial;
            }
        }
        db.Exec(
            "CREATE TRIGGER vantorel_count_change AFTER INSERT OR UPDATE OR DELETE OR "
            "TRUNCATE ON " +
                table + " FOR EACH STATEMENT EXECUTE FUNCTION " + schema +
                ".vantorel_count_change()",
            "to install the change trigger on " + what);
        Regrant(db, table, t, grants[t.name]);
        db.Exec("ANALYZE " + table, "to analyze " + what);
        done.push_back(copied);
        if (progress) {
            progress(copied);
        }
    }
    db.Exec("WITH old AS (DELETE FROM " + changes + " RETURNING counter) INSERT INTO " + changes +
                " SELECT pg_catalog.gen_random_uuid()::text,"
                " COALESCE((SELECT max(counter) FROM old), 0) + 1",
            "to raise the change counter");
    CheckUnchanged(file);
    db.Exec("COMMIT", "to commit the import");
    return done;
}

}  // namespace importer
