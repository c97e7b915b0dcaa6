/*
 * Times work, reads memory figures from /proc, runs child processes and parses the small texts
 * that benchmarks exchange. RunChild is the centre: it looks for a launcher through ExecutableDir,
 * wires up the pipes, spawns, drains the output, reaps the child and picks the reported peak out
 * with FindValue. The other helpers keep no state and can be called in any order.
 */
#include "Measure.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char **environ;

namespace bench {

// The steady clock cannot jump when the system time is set. An exception from the work passes
// through and no time is returned.
double Seconds(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy, so the caller's order stays. For 4, 1, 3, 2 the middle pair is 2 and 3,
// giving 2.5.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

namespace {

// The key includes its colon and must start the line. The kernel reports kB, so a value of 1000
// returns 1024000.
long long StatusBytes(const std::string &key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) {
            std::istringstream fields(line.substr(key.size()));
            long long kb = 0;
            fields >> kb;
            return kb * 1024;
        }
    }
    return 0;
}

}  // namespace

long long PeakResidentBytes()
{
    return StatusBytes("VmHWM:");
}

long long ResidentBytes()
{
    return StatusBytes("VmRSS:");
}

// Every early return before the spawn succeeds leaves started false and closes the descriptors
// opened so far.
ChildRun RunChild(const std::vector<std::string> &argv,
                  const std::vector<std::string> &extraEnvironment, ChildOutput output)
{
    ChildRun run;
    // The child's peak counted by a small launcher (see bench_standalone.cpp).
    const std::string launcher = ExecutableDir() + "/bench_standalone";
    const bool standalone = access(launcher.c_str(), X_OK) == 0;
    // These are bare pointers into the launcher string and argv. With the launcher present it
    // becomes the program, and argv follows as its arguments.
    std::vector<char *> args;
    if (standalone)
        args.push_back(const_cast<char *>(launcher.c_str()));
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        env.emplace_back(*e);
    env.insert(env.end(), extraEnvironment.begin(), extraEnvironment.end());
    // Pointers are taken only after env is complete, since growing it could move the strings.
    std::vector<char *> envp;
    for (const std::string &e : env)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        return run;
    // The second pipe carries the launcher's report, apart from the child's standard output.
    int peak[2] = {-1, -1};
    if (standalone && pipe(peak) != 0) {
        close(out[0]);
        close(out[1]);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output == ChildOutput::Discard)
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The actions run in this order in the child. Descriptor 3 may be one end of the output pipe,
    // so both ends are closed before the report pipe is put on 3.
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    if (standalone) {
        posix_spawn_file_actions_adddup2(&actions, peak[1], 3);
        posix_spawn_file_actions_addclose(&actions, peak[0]);
        posix_spawn_file_actions_addclose(&actions, peak[1]);
    }

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write ends, or the reads below would never see the end of the data.
    close(out[1]);
    if (standalone)
        close(peak[1]);
    if (rc != 0) {
        close(out[0]);
        if (standalone)
            close(peak[0]);
        return run;
    }
    run.started = true;
    char buffer[4096];
    // Draining comes before waiting: a child that fills the pipe would block, and waiting for it
    // first would never end. With Discard the loop just runs until the pipe closes.
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0) {
            run.output.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Linux gives ru_maxrss in KiB. This value stands unless the launcher reports a peak below.
    run.peakResidentBytes = static_cast<long long>(usage.ru_maxrss) * 1024;
    if (standalone) {
        // Written once the program was reaped, before the launcher ended.
        std::string told;
        for (;;) {
            const ssize_t n = read(peak[0], buffer, sizeof buffer);
            if (n > 0)
                told.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR)
                break;
        }
        close(peak[0]);
        const std::string value = FindValue(told, "peak");
        if (!value.empty())
            run.peakResidentBytes = std::stoll(value);
    }
    return run;
}

// The space after the key is part of the match: for "peak", the line "peak 4096" gives "4096",
// while "peaks 7" is passed over.
std::string FindValue(const std::string &output, const std::string &key)
{
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(key + " ", 0) == 0)
            return line.substr(key.size() + 1);
    }
    return {};
}

std::string ExecutableDir()
{
    std::vector<char> path(4096);
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    // readlink adds no terminator, so the string below is built from the returned length.
    if (n <= 0)
        return ".";
    std::string s(path.data(), static_cast<std::size_t>(n));
    const auto slash = s.rfind('/');
    // A program directly in the root would otherwise yield an empty folder name.
    return slash == 0 ? "/" : s.substr(0, slash);
}

RepsAndWords ParseRepsAndWords(int argc, char **argv, int defaultReps)
{
    RepsAndWords args{defaultReps, {}};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // A final --reps without a number counts as a word. Zero, negative or non-numeric counts
        // become 1, because atoi gives 0 for a text without digits.
        if (a == "--reps" && i + 1 < argc)
            args.reps = std::max(1, std::atoi(argv[++i]));
        else
            args.words.push_back(a);
    }
    return args;
}

// With several words the last one is the file.
RepsAndFile ParseRepsAndFile(int argc, char **argv, int defaultReps)
{
    RepsAndWords args = ParseRepsAndWords(argc, argv, defaultReps);
    return {args.reps, args.words.empty() ? std::string() : std::move(args.words.back())};
}

// A single quote cannot be escaped inside single quotes, so the string is closed, an escaped quote
// added, and reopened: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string &text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace bench
