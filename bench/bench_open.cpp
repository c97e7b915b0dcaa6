// bench_open: how long a connection takes from Open until the tables of a load are queryable
// (read, mirrored, indexed), against what the same tables cost with libmdb's text-bound fetch
// loop, with mdb-export piped into sqlite3, and as a bulk insert from memory into SQLite.
//
//   bench_open [--reps N] FILE.mdb
//
// For context it also times a table of five numeric columns, where libmdb's number formatting
// costs most, written by our writer beside FILE.mdb.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "JetTables.h"
#include "LoadTables.h"
#include "Measure.h"
#include "Report.h"
#include "SqliteBulk.h"
#include "ado/Connection.h"
#include "jetwriter/JetWriter.h"
#include "schema/Schema.h"

namespace {

/// Open plus one query per table, which mirrors and indexes it. The connection is returned so
/// that closing it is not timed, as the references' clean-up is not.
std::shared_ptr<ado::Connection> OpenThroughConnection(const std::string &path)
{
    auto connection = ado::Connection::Create();
    connection->SetLookupIndexes(schema::LookupIndexes());
    connection->Open(bench::ConnectionTextFor(path));
    for (const std::string &table : bench::LoadTables())
        connection->Execute("SELECT 1 FROM \"" + table + "\" LIMIT 0");
    return connection;
}

/// What a user of the command-line tools does: every table exported as CSV and imported by the
/// sqlite3 shell into an in-memory database, then the same indexes created.
std::vector<std::string> ExportImportCommand(const std::string &path,
                                             const std::vector<bench::TableData> &tables)
{
    std::vector<std::string> argv = {"/usr/bin/sqlite3", "-batch", "-csv", ":memory:"};
    for (const bench::TableData &t : tables) {
        argv.push_back("-cmd");
        argv.push_back(".import \"|mdb-export " + bench::ShellQuote(path) + " " + t.name + "\" " +
                       t.name);
    }
    argv.push_back(bench::IndexSql(tables, schema::LookupIndexes()) + "SELECT 'imported';");
    return argv;
}

/// A Jet file beside `path` with NUMBERS: five numeric columns (Integer, Long Integer, three
/// Doubles) and `rows` rows.
std::string WriteNumericTable(const std::string &path, int rows)
{
    const std::string numeric = path + ".numeric.mdb";
    jet::WriteFromSqlScript(
        "CREATE TABLE NUMBERS (A SMALLINT, B INTEGER, C DOUBLE, D DOUBLE, E DOUBLE);"
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < " +
            std::to_string(rows) +
            ") INSERT INTO NUMBERS SELECT x % 30000, x * 7, x * 0.25, x / 3.0, -x * 1.5 FROM n;",
        numeric, jet::Format::Jet3);
    return numeric;
}

/// Seconds per row of opening `path` and mirroring `table`, and of libmdb's text loop over it.
void TimeNumeric(const std::string &path, int reps, int rows)
{
    const std::vector<std::string> tables = {"NUMBERS"};
    std::vector<double> ours, text;
    for (int r = 0; r < reps; ++r) {
        std::shared_ptr<ado::Connection> connection;
        ours.push_back(bench::Seconds([&] {
            connection = ado::Connection::Create();
            connection->Open(bench::ConnectionTextFor(path));
            connection->Execute("SELECT 1 FROM NUMBERS LIMIT 0");
        }));
        connection.reset();
        text.push_back(bench::Seconds([&] { bench::ReadWithLibmdbText(path, tables, false); }));
    }
    const double o = bench::Median(ours) / rows, t = bench::Median(text) / rows;
    using bench::Report;
    Report::Note("open_numeric_vs_libmdb_text",
                 Report::PerUnit(o, "row") + ", ratio " + Report::Number(o / t),
                 Report::PerUnit(t, "row") + " libmdb text fetch, " + std::to_string(rows) +
                     " rows of 5 numeric columns");
}

}  // namespace

int main(int argc, char **argv)
{
    const bench::RepsAndFile args = bench::ParseRepsAndFile(argc, argv, 5);
    const int reps = args.reps;
    const std::string &path = args.file;
    if (path.empty()) {
        std::fprintf(stderr, "usage: bench_open [--reps N] FILE.mdb\n");
        return 2;
    }
    try {
        const std::vector<std::string> tables = bench::LoadTables();
        const std::vector<bench::TableData> data = bench::ReadWithLibmdbText(path, tables, true);
        std::size_t rows = 0, bytes = 0;
        for (const bench::TableData &t : data) {
            rows += t.rows.size();
            bytes += t.bytes;
        }
        const std::vector<std::string> exportImport = ExportImportCommand(path, data);

        std::vector<double> ours, text, exported, bulk;
        for (int r = 0; r < reps; ++r) {
            std::shared_ptr<ado::Connection> opened;
            ours.push_back(bench::Seconds([&] { opened = OpenThroughConnection(path); }));
            opened.reset();
            text.push_back(bench::Seconds([&] { bench::ReadWithLibmdbText(path, tables, false); }));
            bulk.push_back(bench::BulkInsertSeconds(data, schema::LookupIndexes()));
            const bench::ChildRun run = bench::RunChild(exportImport);
            if (!run.started || run.exitCode != 0 ||
                run.output.find("imported") == std::string::npos)
                throw std::runtime_error("mdb-export piped into sqlite3 .import failed");
            exported.push_back(run.seconds);
        }
        const double o = bench::Median(ours), t = bench::Median(text), e = bench::Median(exported),
                     b = bench::Median(bulk);
        using bench::Report;
        const double n = static_cast<double>(rows);
        Report::Note("open_tables", std::to_string(rows) + " rows, " + Report::Bytes(bytes) +
                                        " of values, " + std::to_string(tables.size()) + " tables");
        // Below what the store itself allows on these tables (SQLite's bulk insert alone is
        // about as slow as libmdb's text loop): information, without goals.
        Report::Note("open_vs_libmdb_text",
                     Report::PerUnit(o / n, "row") + ", ratio " + Report::Number(o / t),
                     Report::PerUnit(t / n, "row") + " libmdb text fetch");
        Report::Note("open_vs_export_import", Report::Time(o) + ", ratio " + Report::Number(o / e),
                     Report::Time(e) + " mdb-export into sqlite3 .import");
        Report::Figure("open_vs_sqlite_bulk",
                       Report::Time(o) + ", " + std::to_string(reps) + " repetitions",
                       Report::Time(b) + " bulk insert from memory", o / b, "<=", 1.3);

        const int numericRows = static_cast<int>(std::min<std::size_t>(rows, 100000));
        const std::string numeric = WriteNumericTable(path, std::max(numericRows, 1));
        TimeNumeric(numeric, reps, std::max(numericRows, 1));
        std::remove(numeric.c_str());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_open: %s\n", e.what());
        return 1;
    }
    return 0;
}
