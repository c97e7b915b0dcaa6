#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

/// Timing and process helpers shared by the benchmark programs.
namespace bench {

/// Wall-clock seconds that `work` takes.
double Seconds(const std::function<void()> &work);

/// The median of `values` (the mean of the two middle ones for an even count); 0 when empty.
double Median(std::vector<double> values);

/// This process's peak resident set (VmHWM) in bytes; 0 when /proc cannot tell.
long long PeakResidentBytes();
/// This process's resident set now (VmRSS) in bytes; 0 when /proc cannot tell.
long long ResidentBytes();

/// What a child process did: its exit status, its wall-clock time from spawn to exit and its
/// standard output.
struct ChildRun
{
    bool started = false;
    int exitCode = -1;   // -1 when it did not exit normally
    double seconds = 0;  // from spawn to reaped
    std::string output;
    // The child's own peak resident set: measured through bench_standalone when it is beside
    // this program (a child forked from this process would count its pages too), else
    // ru_maxrss of the child.
    long long peakResidentBytes = 0;
};

/// What becomes of a child's standard output: collected in ChildRun::output, or written to
/// /dev/null (as a reference that prints to /dev/null does, so that neither side pays for the
/// pipe and the copy).
enum class ChildOutput { Collect, Discard };

/// Runs `argv` (argv[0] a path) with `extraEnvironment` ("NAME=value") added to this process's
/// environment, collects its standard output (or discards it) and waits for it. Standard error
/// is inherited. Returns started == false when it could not be spawned.
ChildRun RunChild(const std::vector<std::string> &argv,
                  const std::vector<std::string> &extraEnvironment = {},
                  ChildOutput output = ChildOutput::Collect);

/// The value after "key " on the first line of `output` that starts with it; empty when none.
std::string FindValue(const std::string &output, const std::string &key);

/// The command line of a benchmark that takes "[--reps N] FILE": the repetitions (at least 1,
/// `defaultReps` when not given) and the file (empty when missing).
struct RepsAndFile
{
    int reps;
    std::string file;
};
RepsAndFile ParseRepsAndFile(int argc, char **argv, int defaultReps);

/// The command line of a benchmark that takes "[--reps N] WORD...": the repetitions (at least
/// 1, `defaultReps` when not given) and the other words in their order.
struct RepsAndWords
{
    int reps;
    std::vector<std::string> words;
};
RepsAndWords ParseRepsAndWords(int argc, char **argv, int defaultReps);

/// `text` quoted for a POSIX shell, in single quotes.
std::string ShellQuote(const std::string &text);

/// Folder of the running executable.
std::string ExecutableDir();

}  // namespace bench
