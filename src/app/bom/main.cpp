// vantorel-bom: the engineering reports of the viewer on the command line.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <iostream>

#include "BomCommandLine.h"
#include "BomTool.h"
#include "TranslatingStream.h"
#include "ado/ProgramFile.h"
#include "ado/Translatable.h"
#include "language/Language.h"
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

/// Standard input, output or error that the caller closed is held by /dev/null opened for
/// reading, so that no file opened later (the database, its working copy) takes its number and
/// gets the report; writing there then fails with a reason.
void HoldClosedStandardStreams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int held = ::open("/dev/null", O_RDONLY);
            if (held > fd) {  // the lowest free number is taken, so hardly ever
                ::dup2(held, fd);
                ::close(held);
            }
        }
    }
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
    HoldClosedStandardStreams();
    Language::Use(Language::FromEnvironment(Language::Setting()));
    const BomCommandLine line =
        BomCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (line.help) {
        return WriteToStandardOutput(STDOUT_FILENO, BomCommandLine::Usage(&Language::Bytes),
                                     "the usage text", std::cerr)
                   ? 0
                   : 1;
    }
    if (line.version) {
        return WriteToStandardOutput(STDOUT_FILENO,
                                     std::string("vantorel-bom ") + VANTOREL_VERSION + "\n",
                                     "the version", std::cerr)
                   ? 0
                   : 1;
    }
    if (!line.error.empty()) {
        std::cerr << "vantorel-bom: " << Language::Bytes("BomCommandLine", line.error) << "\n"
                  << Language::Bytes("BomCommandLine",
                                     VANTOREL_TEXT("BomCommandLine",
                                                   "Try 'vantorel-bom --help' for more "
                                                   "information."))
                  << "\n";
        return 2;
    }
    std::string defaultDatabase;
    if (line.database.empty()) {
        try {
            defaultDatabase = DefaultDatabase();
        } catch (const std::exception &e) {
            std::cerr << Language::Bytes("Messages", e.what()) << "\n";
            return 3;
        }
    }
    int status = 0;
    {
        TranslatingStream messages(std::cerr, [](const std::string &message) {
            return Language::Bytes("Messages", message);
        });
        status = RunBomTool(line, defaultDatabase, STDOUT_FILENO, messages.Stream(),
                            ::isatty(STDERR_FILENO) == 1, true);
    }
    if (status == 3 && line.database.empty()) {
        if (const std::string hint = DefaultDatabaseHint(); !hint.empty()) {
            std::cerr << Language::Bytes("Messages", hint) << "\n";
        }
    }
    return status;
}
