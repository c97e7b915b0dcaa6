#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace ado {

/// Runs the reader helper as a child process, bounded in memory, processor time and wall-clock
/// time, and hands its standard output to a callback as it arrives.
///
/// The child gets /dev/null as standard input, no other inherited descriptors, no core dumps,
/// RLIMIT_AS (except in sanitizer builds, whose shadow memory needs the address space) and
/// RLIMIT_CPU. It is killed (SIGKILL, which ends a stopped process too) when the thread that
/// started it ends, so that it never outlives the viewer. Its standard error is drained; the last
/// line that starts with "jetreader: " is kept as its diagnosis. The child is always reaped
/// before Run returns or throws.
class ReaderProcess
{
public:
    struct Options
    {
        std::chrono::milliseconds stallTimeout{5000};  // no output for this long: killed
        std::chrono::milliseconds totalTimeout{300000};
        unsigned long long addressSpaceBytes = 1ull << 30;
        unsigned long cpuSeconds = 120;
    };

    enum class Status {
        Exited,      // ran to its end; see exitCode
        Signaled,    // ended by a signal of its own (a crash, an abort, SIGXCPU)
        Stalled,     // killed: no output within stallTimeout
        TimedOut,    // killed: beyond totalTimeout
        Rejected,    // killed: the callback refused its output
        StartFailed  // could not be started or could not execute the program; see startError
    };

    struct Outcome
    {
        Status status = Status::StartFailed;
        int exitCode = -1;
        int signal = 0;
        std::string diagnosis;   // the helper's own last "jetreader: " line, without the prefix
        std::string startError;  // why it could not be started, e.g. "Exec format error"
    };

    /// Starts `program` with `args` (argv[1..]) and passes each piece of its standard output to
    /// `onOutput`, which returns false to stop reading (the child is then killed). Exceptions of
    /// the callback propagate after the child was killed and reaped.
    static Outcome Run(const std::string &program, const std::vector<std::string> &args,
                       const std::function<bool(const char *, std::size_t)> &onOutput,
                       const Options &options);

    /// The helper's path: $VANTOREL_JETREADER when set, else HelperPathIn the running
    /// executable's folder; never searched for in PATH. Throws Error when the executable's
    /// folder cannot be determined.
    static std::string HelperPath();

    /// Where the helper of a program in `programFolder` lies: in `../libexec/vantorel/` from
    /// that folder when the helper is there (the installed layout), else in the folder itself
    /// (the build tree). Only looks at the file system; the result may not exist.
    static std::string HelperPathIn(const std::string &programFolder);
};

}  // namespace ado
