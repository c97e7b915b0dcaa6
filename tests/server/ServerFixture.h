#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PgServer.h"
#include "TempDir.h"
#include "ado/Connection.h"

/// What the server tests share: one PostgreSQL server for the whole program (started at the
/// first use, stopped at exit), Jet files written by our writer and imported into schemas of it,
/// and connections opened as the viewer opens them.
namespace serverfixture {

/// The program's server; nullptr (and the test skipped) when PostgreSQL is not installed.
testsupport::PgServer *Server();

/// A folder for the program's files, removed at exit.
const testsupport::TempDir &Files();

/// Writes `sql` to a Jet 4 file `name`.mdb and returns its path.
std::string WriteJet(const std::string &name, const std::string &sql);

/// Imports the Jet file at `path` into `schema` of the server with vantorel-import's code, as
/// the role `user`.
void Import(const std::string &path, const std::string &schema,
            const std::string &user = "postgres");

/// A hot standby of the program's server, made with pg_basebackup -R, once it shows the counter
/// of `schema` that the primary shows.
std::unique_ptr<testsupport::PgServer> Standby(const std::string &schema);

/// "host=PRIMARY,STANDBY" with target_session_attrs=prefer-standby, reading `schema`.
std::string ReplicaText(const testsupport::PgServer &standby, const std::string &schema);

/// A connection opened on `text` with the viewer's lookup indexes and, as the viewer reads a
/// server, only the tables it needs; with `everyTable`, all tables of the schema.
std::shared_ptr<ado::Connection> Open(const std::string &text, bool everyTable = false);

/// The demo database next to the test binaries (built from data/demo).
std::string DemoFile();

/// Every user table of the Jet file at `path`, in catalog order.
std::vector<std::string> JetTables(const std::string &path);

/// Every row of `SELECT * FROM table` as text, one line per row, each value with its kind
/// ("i16:3", "i32:-2", "dbl:0.25" with 17 digits, "txt:'a '" and "null").
std::string TableText(ado::Connection &connection, const std::string &table);

/// The loaded tree below the part `id` with every detail the viewer shows, one line per node.
std::string ModelText(const std::shared_ptr<ado::Connection> &connection, const std::string &id,
                      bool operations = true);

}  // namespace serverfixture

/// Skips the test when no server is installed, with the text that ctest's
/// SKIP_REGULAR_EXPRESSION for server.all looks for.
#define SKIP_WITHOUT_SERVER()                               \
    if (!serverfixture::Server()) {                         \
        GTEST_SKIP() << testsupport::PgServer::MissingText; \
    }
