// vantorel-import FILE.mdb URI [--schema NAME]: copies a Jet product file into PostgreSQL.

#include <cstdio>
#include <string>

#include "ado/Error.h"
#include "ado/Translatable.h"
#include "importer/ServerImport.h"
#include "language/Language.h"

namespace {

/// `english` (marked with VANTOREL_TEXT) in the user's language as UTF-8.
std::string Said(const char *english)
{
    // Returns the text as a std::string by value. Usage may take c_str() of it inside its call,
    // since the temporary lives until that whole statement ends.
    return Language::Bytes("Import", english);
}

// Writes the help text to stderr and returns 2, the exit status for a wrong command line. The
// --help branch drops that value and returns 0.
int Usage()
{
    std::fputs(
        Said(VANTOREL_TEXT(
                 "Import",
                 "usage: vantorel-import FILE.mdb URI [--schema NAME]\n"
                 "  Copies every table of the Jet file FILE.mdb into the schema NAME (default "
                 "public)\n"
                 "  of the PostgreSQL database URI (postgresql://host/db or\n"
                 "  \"Provider=PostgreSQL;host=...;dbname=...\"), replacing an earlier import.\n"
                 "  Passwords come from the PostgreSQL password file, a service file or "
                 "PGPASSWORD,\n"
                 "  never from the command line.\n"
                 "  --help, --version\n"))
            .c_str(),
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    // Runs before the arguments are read, because the usage text and the option errors are already
    // translated.
    Language::Use(Language::FromEnvironment(Language::Setting()));
    std::string file;
    std::string server;
    std::string schema = "public";
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The value is taken as it stands, even if it starts with a dash, and `++i` keeps it from
        // being read again as an argument. If the option is repeated, the last one wins.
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
            // A lone "-" and an empty argument are not options; they count as positional ones.
            return 0;
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            std::fprintf(stderr, "vantorel-import: %s\n",
                         Language::Text("Import", VANTOREL_TEXT("Import", "unknown option %1"))
                             .arg(QString::fromStdString(arg))
                             .toStdString()
                             .c_str());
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
        // Constructed inside the try block, so an ado::Error from the constructor is reported like
        // one from Run.
        importer::ServerImport import(file, server, schema);
        std::uint64_t rows = 0;
        // Both values go to a single arg() call, which replaces the markers in one pass: a table
        // name containing "%2" is printed as it is. That form takes only strings, hence
        // QString::number.
        const auto tables = import.Run([&](const importer::ImportedTable &t) {
            std::printf("%s\n", Language::Text("Import", VANTOREL_TEXT("Import", "%1: %2 rows"))
                                    .arg(QString::fromStdString(t.name),
                                         QString::number(static_cast<qulonglong>(t.rows)))
                                    .toStdString()
                                    .c_str());
            // Shows each table as it is reported even when stdout is a pipe, where output would
            // otherwise wait in the buffer.
            std::fflush(stdout);
            rows += t.rows;
        });
        std::printf("%s\n", Language::Text("Import", VANTOREL_TEXT("Import",
                                                                   "Imported %1 tables, %2 rows "
                                                                   "into schema %3 of the %4."))
                                .arg(QString::number(static_cast<qulonglong>(tables.size())),
                                     QString::number(static_cast<qulonglong>(rows)),
                                     QString::fromStdString(schema),
                                     QString::fromStdString(import.ServerDescription()))
                                .toStdString()
                                .c_str());
        return 0;
    } catch (const ado::Error &e) {
        // The description itself is the key looked up in the "Messages" translations.
        std::fprintf(stderr, "vantorel-import: %s\n",
                     Language::Bytes("Messages", e.Description()).c_str());
        return 1;
    }
}
