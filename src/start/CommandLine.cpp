/*
 * Turns the program's arguments into an action, an optional database file and the --ask flag, and
 * supplies the help and version texts. Parse goes through the arguments once from left to right:
 * help, version or an unknown option ends it at once, while file names are collected and judged
 * only after the loop. Problems are returned as an Error action with a message, not thrown.
 */
#include "CommandLine.h"

#include "ado/Translatable.h"

#ifndef VANTOREL_VERSION
#error "VANTOREL_VERSION must be defined by the build"
#endif

namespace {

// Matches whole arguments only, so "-hV" is unknown. Error stands here for every text that is
// neither help nor version.
CommandLine::Action ActionOf(const std::string &option)
{
    if (option == "-h" || option == "--help")
        return CommandLine::Action::Help;
    if (option == "-V" || option == "--version")
        return CommandLine::Action::Version;
    return CommandLine::Action::Error;
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string> &arguments)
{
    CommandLine line;
    std::vector<std::string> files;
    bool optionsEnded = false;
    // Drops the file as well, so that a failed line never carries one, and returns a copy of
    // `line`.
    auto fail = [&line](const std::string &message) {
        line.m_action = Action::Error;
        line.m_error = "vantorel: " + message + " (see vantorel --help)";
        line.m_file.reset();
        return line;
    };
    for (const std::string &argument : arguments) {
        // The empty test must come before front(), which needs a character. An empty argument is
        // kept as a file name so that it gets its own message below. After "--", "-x.mdb" is a
        // file, and so is a second "--".
        if (optionsEnded || argument.empty() || argument == "-" || argument.front() != '-') {
            files.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--ask") {
            line.m_ask = true;
            continue;
        }
        // Order decides: "--help --bad" shows the help, "--bad --help" is an error, and "a.mdb
        // b.mdb --help" still shows the help because files are counted later.
        const Action action = ActionOf(argument);
        if (action == Action::Error)
            return fail("unknown option '" + argument + "'");
        // The first of --help and --version wins; the rest of the line is not looked at.
        line.m_action = action;
        return line;
    }
    if (files.size() > 1)
        return fail("one database file at most, but '" + files[1] + "' follows '" + files[0] + "'");
    // With no file named, m_file stays unset, which is how the caller can tell it from a given
    // name.
    if (files.size() == 1) {
        if (files.front().empty())
            return fail("the database file name is empty");
        line.m_file = files.front();
    }
    return line;
}

std::string CommandLine::Version()
{
    return VANTOREL_VERSION;
}

std::string CommandLine::HelpText()
{
    return VANTOREL_TEXT(
        "CommandLine",
        "Usage: vantorel [OPTIONS] [FILE]\n"
        "Shows the product structure held in a product database (a Jet / Access file),\n"
        "read only.\n"
        "\n"
        "FILE            the database to open (.mdb or .accdb); without it, qedo.mdb in\n"
        "                the folder of the executable; a postgresql:// URI or a\n"
        "                \"Provider=PostgreSQL;...\" text opens that database server\n"
        "\n"
        "Options:\n"
        "  --ask         without FILE, choose the database in a file dialog first\n"
        "                (Cancel ends the program with status 0)\n"
        "  -h, --help    show this help and exit\n"
        "  -V, --version show the version and exit\n"
        "  --            end of options (for a FILE whose name starts with '-')\n"
        "\n"
        "Exit status: 0 when the window was closed normally, 1 when the database could\n"
        "not be opened, 2 for a command line that cannot be used.\n");
}

std::string CommandLine::VersionText()
{
    return "vantorel " + Version() + "\n";
}
