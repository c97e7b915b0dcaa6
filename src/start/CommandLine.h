#pragma once

#include <optional>
#include <string>
#include <vector>

/// The viewer's command line: `vantorel [OPTIONS] [FILE]`.
///
/// Parsing needs no display and no toolkit, so that --help and --version work anywhere.
/// Options: -h/--help, -V/--version, --ask (a file dialog first when no FILE is given); "--"
/// ends the options, so that a FILE whose name starts with "-" can be given.
class CommandLine
{
public:
    enum class Action {
        Run,      // start the viewer (on File() when given)
        Help,     // print HelpText() to standard output, exit 0
        Version,  // print VersionText() to standard output, exit 0
        Error     // print Error() to standard error, exit ExitUsage
    };

    /// Exit status for a command line that cannot be used.
    static constexpr int ExitUsage = 2;

    /// Parses the arguments after the program name. Never throws: a bad command line gives
    /// Action::Error with a one-line message naming the offending argument.
    static CommandLine Parse(const std::vector<std::string> &arguments);

    Action GetAction() const { return m_action; }
    /// The database file to open instead of qedo.mdb beside the executable.
    const std::optional<std::string> &File() const { return m_file; }
    /// Whether to ask for the file with a dialog (only when no File() is given).
    bool Ask() const { return m_ask; }
    /// The one-line message for Action::Error ("vantorel: unknown option '--x'").
    const std::string &Error() const { return m_error; }

    /// The program's version, e.g. "0.1".
    static std::string Version();
    static std::string HelpText();
    static std::string VersionText();

private:
    Action m_action = Action::Run;
    std::optional<std::string> m_file;
    bool m_ask = false;
    std::string m_error;
};
