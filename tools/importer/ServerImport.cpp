#include "importer/ServerImport.h"

#include <libpq-fe.h>

#include <filesystem>
#include <memory>
#include <set>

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

    /// Runs `sql` with `params` bound as texts; returns the rows' first column.
    std::vector<std::string> Exec(const std::string &sql, const std::string &what,
                                  const std::vector<std::string> &params = {})
    {
        std::vector<const char *> values;
        for (const std::string &p : params) {
            values.push_back(p.c_str());
        }
        PGresult *r = PQexecParams(m_conn, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                   values.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(r);
        std::vector<std::string> rows;
        if (status == PGRES_TUPLES_OK) {
            for (int i = 0; i < PQntuples(r); ++i) {
                rows.emplace_back(PQgetvalue(r, i, 0));
            }
        }
        PQclear(r);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            Fail(what);
        }
        return rows;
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
    CheckName(file.path, "schema", m_schema);
    std::set<std::string> names;
    for (const ado::CatalogTable &t : catalog) {
        CheckName(file.path, "table", t.name);
        if (!names.insert(t.name).second) {
            throw ado::Error("The database " + file.path + " has two tables named " + t.name + ".");
        }
        for (const ado::CatalogColumn &c : t.columns) {
            CheckName(file.path, "column", c.name);
        }
    }

    Session db(text);
    const std::string schema = db.Identifier(m_schema);
    const std::string changes = schema + ".vantorel_changes";
    const std::string listed = schema + ".vantorel_tables";
    db.Exec("BEGIN", "to begin the import");
    db.Exec("SET LOCAL client_min_messages TO warning", "to begin the import");
    db.Exec("CREATE SCHEMA IF NOT EXISTS " + schema, "to create the schema " + m_schema);
    db.Exec("CREATE TABLE IF NOT EXISTS " + changes +
                " (import_id text NOT NULL, counter bigint NOT NULL)",
            "to create the change counter");
    // One import at a time per schema; readers go on reading the old tables meanwhile.
    db.Exec("LOCK TABLE " + changes + " IN EXCLUSIVE MODE", "to lock the change counter");
    db.Exec("CREATE TABLE IF NOT EXISTS " + listed + " (name text PRIMARY KEY)",
            "to create the table list");
    for (const std::string &old : db.Exec("SELECT name FROM " + listed, "to list the tables")) {
        db.Exec("DROP TABLE IF EXISTS " + schema + "." + db.Identifier(old),
                "to drop the earlier table " + old);
    }
    db.Exec("DELETE FROM " + listed, "to list the tables");
    // The schema is not written into the body: the trigger finds the counter beside its table.
    db.Exec("CREATE OR REPLACE FUNCTION " + schema +
                ".vantorel_count_change() RETURNS trigger LANGUAGE plpgsql"
                " SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $body$"
                " BEGIN"
                " EXECUTE format('UPDATE %I.vantorel_changes SET counter = counter + 1',"
                " TG_TABLE_SCHEMA);"
                " RETURN NULL;"
                " END $body$",
            "to create the change trigger");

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
        db.Exec("DROP TABLE IF EXISTS " + table, "to replace " + what);
        db.Exec(create, "to create " + what);
        db.Exec("INSERT INTO " + listed + " VALUES ($1)", "to list " + what, {t.name});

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
        } catch (...) {
            db.EndCopy("to copy " + what, "the import stopped");
            throw;
        }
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
    db.Exec("COMMIT", "to commit the import");
    return done;
}

}  // namespace importer
