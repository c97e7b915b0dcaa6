#include "ServerDatabase.h"

#include <libpq-fe.h>

#include <utility>

#include "CopyRowParser.h"
#include "Error.h"
#include "SqliteMirror.h"

namespace ado {

namespace {

constexpr const char *ChangesTable = "vantorel_changes";
constexpr const char *TablesTable = "vantorel!tables";

struct ResultDeleter
{
    void operator()(PGresult *r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

/// The server type's kind in the mirror, and the Jet type code that stands for it there.
struct ColumnKind
{
    CopyRowParser::Kind kind;
    std::uint8_t jetType;
};

ColumnKind KindOf(Oid type)
{
    switch (type) {
        case 16:  // boolean
            return {CopyRowParser::Kind::Bool, 0x01};
        case 21:  // smallint
            return {CopyRowParser::Kind::Int16, 0x03};
        case 23:  // integer
            return {CopyRowParser::Kind::Int32, 0x04};
        case 20:  // bigint
            return {CopyRowParser::Kind::Int64, 0x13};
        case 700:   // real
        case 701:   // double precision
        case 1700:  // numeric
            return {CopyRowParser::Kind::Double, 0x07};
        case 18:    // "char"
        case 19:    // name
        case 25:    // text
        case 1042:  // character
        case 1043:  // character varying
        case 1082:  // date
        case 1114:  // timestamp
        case 1184:  // timestamp with time zone
            return {CopyRowParser::Kind::Text, 0x0A};
        default:
            return {CopyRowParser::Kind::Ignored, 0x0B};
    }
}

/// A table as listed by the server: its catalog entry, how to copy it, its column kinds.
struct ServerTable
{
    CatalogTable table;
    bool plainTable = true;  // COPY t TO STDOUT; otherwise COPY (SELECT * FROM t)
    std::vector<CopyRowParser::Kind> kinds;
};

const char *const CatalogQuery =
    "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY;"
    "SET LOCAL DateStyle TO ISO;"
    "SET LOCAL extra_float_digits TO 3;"
    "SELECT c.relname, c.relkind = 'r', a.attname, a.atttypid::int4"
    " FROM pg_catalog.pg_class c"
    " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
    " JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid"
    " WHERE n.nspname = pg_catalog.current_schema()"
    " AND c.relkind IN ('r', 'p', 'v', 'm', 'f')"
    " AND a.attnum > 0 AND NOT a.attisdropped"
    " AND pg_catalog.has_table_privilege(c.oid, 'SELECT')"
    " ORDER BY c.relname, a.attnum";

}  // namespace

ServerDatabase::ServerDatabase(ServerText text) : m_text(std::move(text)) {}

ServerDatabase::~ServerDatabase()
{
    Drop();
}

void ServerDatabase::Drop()
{
    if (m_conn) {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
}

void ServerDatabase::Fail(const std::string &what)
{
    const std::string why = ServerText::MessageLine(m_conn ? PQerrorMessage(m_conn) : nullptr);
    const bool lost = !m_conn || PQstatus(m_conn) != CONNECTION_OK;
    Drop();
    if (lost) {
        throw Error("The connection to the " + Description() + " was lost: " + why + ".");
    }
    throw Error("The " + Description() + " could not be read (" + what + "): " + why + ".");
}

std::string ServerDatabase::Identifier(const std::string &name) const
{
    char *quoted = PQescapeIdentifier(m_conn, name.data(), name.size());
    if (!quoted) {
        throw Error("The " + Description() + " names a table that cannot be quoted: " +
                    ServerText::MessageLine(PQerrorMessage(m_conn)) + ".");
    }
    std::string s = quoted;
    PQfreemem(quoted);
    return s;
}

void ServerDatabase::Connect()
{
    std::vector<const char *> keywords;
    std::vector<const char *> values;
    // A server that stops answering must not hang the viewer: bounded waits unless the text
    // says otherwise (later keywords win).
    for (const auto &[k, v] :
         {std::pair{"connect_timeout", "10"}, std::pair{"keepalives", "1"},
          std::pair{"keepalives_idle", "15"}, std::pair{"keepalives_interval", "5"},
          std::pair{"keepalives_count", "3"}, std::pair{"tcp_user_timeout", "60000"}}) {
        keywords.push_back(k);
        values.push_back(v);
    }
    for (std::size_t i = 0; i < m_text.Keywords().size(); ++i) {
        keywords.push_back(m_text.Keywords()[i].c_str());
        values.push_back(m_text.Values()[i].c_str());
    }
    keywords.push_back("fallback_application_name");
    values.push_back("vantorel");
    // Our parsing of the copied rows expects UTF-8, whatever the text asks for.
    keywords.push_back("client_encoding");
    values.push_back("UTF8");
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    ++m_roundTrips;
    m_conn = PQconnectdbParams(keywords.data(), values.data(), 0);
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) {
        const std::string why =
            ServerText::MessageLine(m_conn ? PQerrorMessage(m_conn) : "out of memory");
        Drop();
        throw Error("The " + Description() + " cannot be reached: " + why + ".");
    }
    ++m_roundTrips;
    const Result r(PQexec(m_conn, "SELECT pg_catalog.current_schema()"));
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) {
        Fail("its schema");
    }
    if (PQntuples(r.get()) != 1 || PQgetisnull(r.get(), 0, 0)) {
        Drop();
        throw Error("The " + Description() +
                    " has no schema to read: its search path names none that exists (choose "
                    "one with options=-csearch_path=NAME).");
    }
    m_changesTable = Identifier(PQgetvalue(r.get(), 0, 0)) + "." + ChangesTable;
}

bool ServerDatabase::Refresh(std::unique_ptr<SqliteMirror> &mirror,
                             std::vector<CatalogTable> &catalog, const IndexesFor &indexesFor)
{
    if (!m_conn) {
        Connect();
    }
    if (mirror && m_hasCounter) {
        ++m_roundTrips;
        const Result r(
            PQexec(m_conn, ("SELECT import_id, counter FROM " + m_changesTable).c_str()));
        if (PQresultStatus(r.get()) == PGRES_TUPLES_OK) {
            if (PQntuples(r.get()) == 1 &&
                std::string(PQgetvalue(r.get(), 0, 0)) + "\t" + PQgetvalue(r.get(), 0, 1) ==
                    m_mirroredState) {
                return false;
            }
        } else if (PQstatus(m_conn) != CONNECTION_OK) {
            Fail("the change counter");
        }
        // Anything else (a counter gone or changed) means: read everything again.
    }
    Load(mirror, catalog, indexesFor);
    return true;
}

void ServerDatabase::Load(std::unique_ptr<SqliteMirror> &mirror, std::vector<CatalogTable> &catalog,
                          const IndexesFor &indexesFor)
{
    // First request: the transaction and the list of tables.
    ++m_roundTrips;
    if (!PQsendQuery(m_conn, CatalogQuery)) {
        Fail("the list of tables");
    }
    Result listing;
    bool failed = false;
    while (PGresult *r = PQgetResult(m_conn)) {
        const ExecStatusType status = PQresultStatus(r);
        failed = failed || (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK);
        listing.reset(r);
    }
    if (failed || !listing) {
        Fail("the list of tables");
    }
    std::vector<ServerTable> tables;
    bool hasCounter = false;
    for (int row = 0; row < PQntuples(listing.get()); ++row) {
        const std::string name = PQgetvalue(listing.get(), row, 0);
        if (name == ChangesTable) {
            hasCounter = true;
            continue;
        }
        if (name == TablesTable) {
            continue;
        }
        if (tables.empty() || tables.back().table.name != name) {
            tables.emplace_back();
            tables.back().table.name = name;
            tables.back().table.catalogIndex = static_cast<int>(tables.size()) - 1;
            tables.back().plainTable = std::string(PQgetvalue(listing.get(), row, 1)) == "t";
        }
        const ColumnKind kind =
            KindOf(static_cast<Oid>(std::stoul(PQgetvalue(listing.get(), row, 3))));
        tables.back().table.columns.push_back({PQgetvalue(listing.get(), row, 2), kind.jetType});
        tables.back().kinds.push_back(kind.kind);
    }
    listing.reset();

    // Second request: every table and the counter, in the same snapshot, then the commit.
    std::string copies;
    if (hasCounter) {
        copies += "COPY (SELECT import_id, counter FROM " + m_changesTable + ") TO STDOUT;";
    }
    const std::string schema = m_changesTable.substr(0, m_changesTable.rfind('.'));
    for (const ServerTable &t : tables) {
        const std::string name = schema + "." + Identifier(t.table.name);
        copies += t.plainTable ? "COPY " + name + " TO STDOUT;"
                               : "COPY (SELECT * FROM " + name + ") TO STDOUT;";
    }
    copies += "COMMIT";
    ++m_roundTrips;
    if (!PQsendQuery(m_conn, copies.c_str())) {
        Fail("the tables");
    }

    // Streams one COPY result to `onRow`.
    const auto pump = [this](const std::string &what, CopyRowParser &parser,
                             const std::function<void(std::span<const StreamValue>)> &onRow) {
        const Result start(PQgetResult(m_conn));
        if (PQresultStatus(start.get()) != PGRES_COPY_OUT) {
            Fail(what);
        }
        for (;;) {
            char *buffer = nullptr;
            const int n = PQgetCopyData(m_conn, &buffer, 0);
            if (n == -1) {
                break;
            }
            if (n < 0) {
                Fail(what);
            }
            const bool ok = parser.Parse(buffer, static_cast<std::size_t>(n));
            PQfreemem(buffer);
            if (!ok) {
                Drop();
                throw Error("The " + Description() + " could not be read (" + what +
                            "): " + parser.ErrorText() + ".");
            }
            onRow(parser.Values());
        }
        const Result end(PQgetResult(m_conn));
        if (PQresultStatus(end.get()) != PGRES_COMMAND_OK) {
            Fail(what);
        }
    };

    try {
        std::string state;
        if (hasCounter) {
            CopyRowParser parser({CopyRowParser::Kind::Text, CopyRowParser::Kind::Text});
            int rows = 0;
            pump("the change counter", parser, [&](std::span<const StreamValue> row) {
                ++rows;
                state = std::string(row[0].text) + "\t" + std::string(row[1].text);
            });
            if (rows != 1) {
                state.clear();  // no usable counter: every check reads again
            }
        }
        auto fresh = std::make_unique<SqliteMirror>(Description(), Description());
        std::vector<CatalogTable> freshCatalog;
        for (const ServerTable &t : tables) {
            CopyRowParser parser(t.kinds);
            const std::string what = "table " + t.table.name;
            fresh->MirrorTable(t.table, indexesFor(t.table.name),
                               [&](const std::function<void(std::span<const StreamValue>)> &onRow) {
                                   pump(what, parser, onRow);
                               });
            freshCatalog.push_back(t.table);
        }
        const Result commit(PQgetResult(m_conn));
        if (PQresultStatus(commit.get()) != PGRES_COMMAND_OK) {
            Fail("the end of the transaction");
        }
        while (PGresult *extra = PQgetResult(m_conn)) {
            PQclear(extra);
        }
        mirror = std::move(fresh);
        catalog = std::move(freshCatalog);
        m_hasCounter = hasCounter && !state.empty();
        m_mirroredState = state;
    } catch (...) {
        // The connection may be in the middle of a copy: start afresh next time.
        Drop();
        throw;
    }
}

}  // namespace ado
