// vantorel-import FILE.mdb URI [--schema NAME]: copies a Jet product file into PostgreSQL.

#include <cstdio>
#include <string>

#include "ado/Error.h"
#include "importer/ServerImport.h"

namespace {

int Usage()
{
    std::fputs(
        "usage: vantorel-import FILE.mdb URI [--schema NAME]\n"
        "  Copies every table of the Jet file FILE.mdb into the schema NAME (default public)\n"
        "  of the PostgreSQL database URI (postgresql://host/db or\n"
        "  \"Provider=PostgreSQL;host=...;dbname=...\"), replacing an earlier import.\n"
        "  Passwords come from the PostgreSQL password file, a service file or PGPASSWORD,\n"
        "  never from the command line.\n"
        "  --help, --version\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    std::string file;
    std::string server;
    std::string schema = "public";
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--schema") {
            if (i + 1 >= argc) {
                return Usage();
            }
            schema = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else if (arg == "--version") {
            std::printf("vantorel-import %s\n", VANTOREL_VERSION);
            return 0;
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            std::fprintf(stderr, "vantorel-import: unknown option %s\n", arg.c_str());
            return Usage();
        } else if (positional == 0) {
            file = arg;
            ++positional;
        } else if (positional == 1) {
            server = arg;
            ++positional;
        } else {
            return Usage();
        }
    }
    if (positional != 2) {
        return Usage();
    }
    try {
        importer::ServerImport import(file, server, schema);
        std::uint64_t rows = 0;
        const auto tables = import.Run([&](const importer::ImportedTable &t) {
            std::printf("%s: %llu rows\n", t.name.c_str(), static_cast<unsigned long long>(t.rows));
            std::fflush(stdout);
            rows += t.rows;
        });
        std::printf("Imported %zu tables, %llu rows into schema %s of the %s.\n", tables.size(),
                    static_cast<unsigned long long>(rows), schema.c_str(),
                    import.ServerDescription().c_str());
        return 0;
    } catch (const ado::Error &e) {
        std::fprintf(stderr, "vantorel-import: %s\n", e.Description().c_str());
        return 1;
    }
}
