// vantorel-bom: the engineering reports of the viewer on the command line.

#include <unistd.h>

#include <exception>
#include <iostream>

#include "BomCommandLine.h"
#include "BomTool.h"
#include "ado/ProgramFile.h"
#include "start/MainModule.h"

namespace {

/// qedo.mdb beside the program. Throws what ado::ProgramFile::Folder throws when the program's
/// folder cannot be determined.
std::string DefaultDatabase()
{
    std::string folder = ado::ProgramFile::Folder();
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder + "qedo.mdb";
}

/// What to say after the default database could not be opened: the installed demo database,
/// when qedo.mdb is not beside the program; "" otherwise.
std::string DefaultDatabaseHint()
{
    try {
        return MainModule::MissingDefaultDatabaseHint(ado::ProgramFile::Folder(), "vantorel-bom");
    } catch (const std::exception &) {
        return {};
    }
}

}  // namespace

int main(int argc, char *argv[])
{
    const BomCommandLine line =
        BomCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (line.help) {
        std::cout << BomCommandLine::Usage();
        return 0;
    }
    if (line.version) {
        std::cout << "vantorel-bom " << VANTOREL_VERSION << "\n";
        return 0;
    }
    if (!line.error.empty()) {
        std::cerr << "vantorel-bom: " << line.error << "\n"
                  << "Try 'vantorel-bom --help' for more information.\n";
        return 2;
    }
    std::string defaultDatabase;
    if (line.database.empty()) {
        try {
            defaultDatabase = DefaultDatabase();
        } catch (const std::exception &e) {
            std::cerr << e.what() << "\n";
            return 3;
        }
    }
    const int status =
        RunBomTool(line, defaultDatabase, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
    if (status == 3 && line.database.empty()) {
        if (const std::string hint = DefaultDatabaseHint(); !hint.empty()) {
            std::cerr << hint << "\n";
        }
    }
    return status;
}
