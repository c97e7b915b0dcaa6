#pragma once

#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <string>

#include "TempDir.h"
#include "TestSupport.h"

// Running vantorel-bom as users and scripts run it. Needs VANTOREL_BOM (the program's path)
// defined by the build.
namespace testsupport {

/// What a run of a command gave: its exit status (-1 when it did not exit), its standard output
/// and its standard error.
struct BomResult
{
    int status = -1;
    std::string out;
    std::string err;
};

/// Runs the shell `script`, in which "$BOM" names vantorel-bom; standard output is read (unless
/// the script redirects it) and standard error is gathered from the whole script.
inline BomResult RunBomScript(const std::string &script)
{
    const TempDir dir;
    const std::string errFile = dir.File("err.txt");
    int status = -1;
    BomResult result;
    result.out = RunCommand("BOM=" + ShellQuoted(VANTOREL_BOM) + "; export BOM; { " + script +
                                "\n} 2>" + ShellQuoted(errFile),
                            &status);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    result.err.assign(std::istreambuf_iterator<char>(err), {});
    return result;
}

/// Runs vantorel-bom with `arguments` (already quoted for the shell where needed; they may end
/// in redirections such as ">/dev/full").
inline BomResult RunBom(const std::string &arguments)
{
    return RunBomScript("\"$BOM\" " + arguments);
}

}  // namespace testsupport
