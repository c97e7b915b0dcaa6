// jetwrite: writes a Jet (.mdb) or Access 2007 (.accdb) database file from an SQLite database
// or an SQL script.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "jetwriter/JetWriter.h"

namespace {

// Returns 1 so that a caller can pass it on as the exit status; the help option ignores the result
// and exits with 0.
int usage()
{
    std::cerr << "usage: jetwrite [--jet3|--jet4|--ace12] INPUT OUTPUT.mdb\n"
                 "  INPUT ending in .sql is an SQL script (CREATE TABLE / INSERT),\n"
                 "  anything else an SQLite database. Jet 3 (Access 97) is the default.\n";
    return 1;
}

bool endsWith(const std::string &s, const std::string &suffix)
{
    // The size test must come first, because the unsigned subtraction would wrap for a string
    // shorter than the suffix.
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

int main(int argc, char **argv)
{
    jet::Format format = jet::Format::Jet3;
    std::string input;
    std::string output;
    int positional = 0;
    // Options may stand before, between or after the two paths, and the last format option wins.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--jet3") {
            format = jet::Format::Jet3;
        } else if (arg == "--jet4") {
            format = jet::Format::Jet4;
        } else if (arg == "--ace12") {
            format = jet::Format::Ace12;
        } else if (arg == "-h" || arg == "--help") {
            usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            // A lone "-" does not get here: it counts as a path.
            std::cerr << "jetwrite: unknown option " << arg << "\n";
            return usage();
        } else if (positional == 0) {
            input = arg, ++positional;
        } else if (positional == 1) {
            output = arg, ++positional;
        } else {
            return usage();
        }
    }
    if (positional != 2) {
        return usage();
    }
    try {
        // Only these two spellings select the script branch; "data.Sql" would be opened as an
        // SQLite database.
        if (endsWith(input, ".sql") || endsWith(input, ".SQL")) {
            std::ifstream in(input, std::ios::binary);
            if (!in) {
                std::cerr << "jetwrite: cannot open " << input << "\n";
                return 1;
            }
            std::ostringstream sql;
            // An empty script puts no characters into sql, which sets its failbit, but sql.str()
            // still gives an empty string.
            sql << in.rdbuf();
            jet::WriteFromSqlScript(sql.str(), output, format);
        } else {
            jet::WriteFromSqliteFile(input, output, format);
        }
    } catch (const jet::WriteError &e) {
        std::cerr << "jetwrite: " << e.what() << "\n";
        // Failures while reading or writing share exit status 1 with wrong usage.
        return 1;
    } catch (const std::exception &e) {
        std::cerr << "jetwrite: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
