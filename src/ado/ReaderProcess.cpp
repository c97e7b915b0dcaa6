/*
 * Finds the helper program, runs it as a child process and hands its standard output to a callback
 * piece by piece while watching the clock. Run prepares pipes, arguments and limits, forks, learns
 * through a separate pipe whether execve worked, then polls both output streams until they close,
 * and finally reaps the child. From the fork on, a guard object in the parent owns the child, so
 * an early return only fills in the outcome and leaves the killing to the guard. Pipe, fork and
 * execve failures come back in startError, with the status left at its default StartFailed.
 */
#include "ReaderProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "ProgramFile.h"

extern char **environ;

namespace ado {

namespace {

constexpr const char *DiagnosisPrefix = "jetreader: ";
constexpr std::size_t ReadChunk = 256 * 1024;
constexpr std::size_t StderrKeep = 4096;

// Owns one descriptor; -1 means none. Close may be called early and runs again in the destructor:
// resetting m_fd keeps the second call from closing a number that the process has meanwhile given
// to something else.
class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int Get() const { return m_fd; }
    void Close()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

private:
    int m_fd;
};

/// Kills and reaps the child on every way out of Run, exceptions included.
class ChildGuard
{
public:
    explicit ChildGuard(pid_t pid) : m_pid(pid) {}
    ~ChildGuard()
    {
        // After Release m_pid is -1, and kill(-1, ...) would signal every process this user may
        // signal, so the check is essential.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            int status = 0;
            while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
    }
    ChildGuard(const ChildGuard &) = delete;
    ChildGuard &operator=(const ChildGuard &) = delete;
    void Release() { m_pid = -1; }

private:
    pid_t m_pid;
};

// Standard error arrives in arbitrary pieces, so an unfinished last line waits in tail for the
// next call. Given "jetreader: bad" and then " page" with a newline, the first call leaves
// diagnosis alone and the second stores "bad page". A later matching line replaces an earlier one;
// other complete lines are dropped.
void KeepDiagnosis(std::string &tail, std::string &diagnosis, const char *data, std::size_t n)
{
    tail.append(data, n);
    std::size_t lineStart = 0;
    for (std::size_t nl = tail.find('\n'); nl != std::string::npos;
         nl = tail.find('\n', lineStart)) {
        const std::string_view line(tail.data() + lineStart, nl - lineStart);
        if (line.starts_with(DiagnosisPrefix)) {
            diagnosis.assign(line.substr(std::strlen(DiagnosisPrefix)));
        }
        lineStart = nl + 1;
    }
    tail.erase(0, lineStart);
    if (tail.size() > StderrKeep) {
        tail.erase(0, tail.size() - StderrKeep);  // an endless line: keep memory bounded
    }
}

}  // namespace

std::string ReaderProcess::HelperPath()
{
    // An empty variable counts as unset. The value is returned as it stands, without checking that
    // a file is there.
    if (const char *env = std::getenv("VANTOREL_JETREADER"); env && *env) {
        return env;
    }
    return HelperPathIn(ProgramFile::Folder());
}

std::string ReaderProcess::HelperPathIn(const std::string &programFolder)
{
    constexpr const char *Name = "vantorel-jetreader";
    // Paths as bytes, whatever their encoding: std::filesystem keeps them as they are here.
    const std::filesystem::path folder(programFolder);
    // The ".." is resolved in the text alone: /opt/app/bin gives
    // /opt/app/libexec/vantorel/vantorel-jetreader.
    const std::filesystem::path installed =
        (folder / ".." / "libexec" / "vantorel" / Name).lexically_normal();
    // With an error_code the test answers false instead of throwing when the path cannot be
    // examined, and the fallback applies.
    std::error_code ec;
    if (std::filesystem::is_regular_file(installed, ec)) {
        return installed.string();
    }
    return (folder / Name).string();
}

ReaderProcess::Outcome ReaderProcess::Run(
    const std::string &program, const std::vector<std::string> &args,
    const std::function<bool(const char *, std::size_t)> &onOutput, const Options &options)
{
    Outcome outcome;
    if (::access(program.c_str(), X_OK) != 0) {
        outcome.startError = std::strerror(errno);
        return outcome;
    }

    int outPipe[2];
    int errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0) {
        outcome.startError = std::string("pipe: ") + std::strerror(errno);
        return outcome;
    }
    Fd outRead(outPipe[0]);
    Fd outWrite(outPipe[1]);
    // Room for the helper to run ahead while the rows are inserted, instead of waiting for each
    // 64 KiB; a refused size leaves the default, which only costs time.
    ::fcntl(outPipe[1], F_SETPIPE_SZ, 1 << 20);
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        outcome.startError = std::string("pipe: ") + std::strerror(errno);
        return outcome;
    }
    Fd errRead(errPipe[0]);
    Fd errWrite(errPipe[1]);
    // The child writes execve's errno here when it cannot become the program; a successful
    // execve closes it (O_CLOEXEC), so the parent reads either 4 bytes or nothing.
    int execPipe[2];
    if (::pipe2(execPipe, O_CLOEXEC) != 0) {
        outcome.startError = std::string("pipe: ") + std::strerror(errno);
        return outcome;
    }
    Fd execRead(execPipe[0]);
    Fd execWrite(execPipe[1]);
    Fd devNull(::open("/dev/null", O_RDONLY | O_CLOEXEC));

    // Everything the child needs is prepared before fork: after it, only async-signal-safe calls.
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &a : args) {
        argv.push_back(const_cast<char *>(a.c_str()));
    }
    argv.push_back(nullptr);
    rlimit asLimit{options.addressSpaceBytes, options.addressSpaceBytes};
    // At the soft limit the kernel sends SIGXCPU, at the hard one SIGKILL: with the default of 120
    // seconds, a child that survives the first signal is ended at 125.
    rlimit cpuLimit{options.cpuSeconds, options.cpuSeconds + 5};
    rlimit coreLimit{0, 0};
#if defined(VANTOREL_SANITIZED)
    const bool limitAddressSpace = false;
#else
    const bool limitAddressSpace = true;
#endif

    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        outcome.startError = std::string("fork: ") + std::strerror(errno);
        return outcome;
    }
    if (pid == 0) {
        // The helper never outlives the viewer, even stopped: SIGKILL when the parent dies. A
        // parent that died before this call is seen in the check that follows.
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) {
            ::_exit(127);
        }
        // Moved above the descriptors that close_range leaves open, keeping O_CLOEXEC.
        const int execFd = ::fcntl(execWrite.Get(), F_DUPFD_CLOEXEC, 3);
        if (devNull.Get() >= 0) {
            ::dup2(devNull.Get(), 0);
        }
        ::dup2(outWrite.Get(), 1);
        ::dup2(errWrite.Get(), 2);
        ::close_range(3, static_cast<unsigned>(execFd) - 1, 0);
        ::close_range(static_cast<unsigned>(execFd) + 1, ~0u, 0);
        if (limitAddressSpace) {
            ::setrlimit(RLIMIT_AS, &asLimit);
        }
        ::setrlimit(RLIMIT_CPU, &cpuLimit);
        ::setrlimit(RLIMIT_CORE, &coreLimit);
        ::signal(SIGPIPE, SIG_DFL);
        ::execve(program.c_str(), argv.data(), environ);
        // Saved at once, because write may change errno.
        const int execErrno = errno;
        [[maybe_unused]] const ssize_t w = ::write(execFd, &execErrno, sizeof execErrno);
        ::_exit(127);
    }
    ChildGuard guard(pid);
    // The parent must drop its copies of the write ends: while one is open its pipe never reports
    // end of file, so the read of execPipe below would block and the poll loop would run into a
    // timeout.
    outWrite.Close();
    errWrite.Close();
    execWrite.Close();
    devNull.Close();
    {
        int execErrno = 0;
        ssize_t n;
        while ((n = ::read(execRead.Get(), &execErrno, sizeof execErrno)) < 0 && errno == EINTR) {
        }
        if (n == static_cast<ssize_t>(sizeof execErrno)) {
            outcome.startError = std::strerror(execErrno);
            return outcome;  // the guard reaps the child
        }
    }

    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    auto lastProgress = started;
    std::unique_ptr<char[]> buf(new char[ReadChunk]);
    std::string errTail;
    bool outOpen = true;
    bool errOpen = true;

    // Returns a copy of the outcome, including any diagnosis gathered so far; the child itself is
    // ended by guard's destructor as Run returns.
    const auto kill = [&](Status s) {
        outcome.status = s;
        return outcome;  // the guard kills and reaps
    };

    while (outOpen || errOpen) {
        const auto now = Clock::now();
        if (now - started > options.totalTimeout) {
            return kill(Status::TimedOut);
        }
        const auto stalledFor = now - lastProgress;
        if (stalledFor > options.stallTimeout) {
            return kill(Status::Stalled);
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
            options.stallTimeout - stalledFor);
        pollfd fds[2];
        nfds_t count = 0;
        // Only open pipes are polled, so positions shift: once standard output has closed,
        // standard error sits at index 0. -1 marks a stream that is not polled in this round.
        int outIndex = -1;
        int errIndex = -1;
        if (outOpen) {
            outIndex = static_cast<int>(count);
            fds[count++] = pollfd{outRead.Get(), POLLIN, 0};
        }
        if (errOpen) {
            errIndex = static_cast<int>(count);
            fds[count++] = pollfd{errRead.Get(), POLLIN, 0};
        }
        // The cast above cuts off fractions, so 0.4 ms left would become a wait of 0 and the loop
        // would spin until the deadline; the added 1 prevents that.
        const int ready = ::poll(fds, count, static_cast<int>(wait.count()) + 1);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return kill(Status::Stalled);
        }
        // A hang-up is read too: bytes may still be in the pipe, and only a read of 0 shows that
        // it is drained.
        if (outIndex >= 0 && (fds[outIndex].revents & (POLLIN | POLLHUP | POLLERR))) {
            const ssize_t n = ::read(outRead.Get(), buf.get(), ReadChunk);
            if (n > 0) {
                // Only standard output counts as progress; a child that writes nothing but
                // messages still stalls.
                lastProgress = Clock::now();
                if (!onOutput(buf.get(), static_cast<std::size_t>(n))) {
                    return kill(Status::Rejected);
                }
            } else if (n == 0 || errno != EINTR) {
                outOpen = false;
            }
        }
        if (errIndex >= 0 && (fds[errIndex].revents & (POLLIN | POLLHUP | POLLERR))) {
            const ssize_t n = ::read(errRead.Get(), buf.get(), ReadChunk);
            if (n > 0) {
                KeepDiagnosis(errTail, outcome.diagnosis, buf.get(), static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                errOpen = false;
            }
        }
    }
    // A last line without a newline was never completed in KeepDiagnosis and is taken here.
    if (!errTail.empty() && errTail.starts_with(DiagnosisPrefix)) {
        outcome.diagnosis = errTail.substr(std::strlen(DiagnosisPrefix));
    }

    // Both pipes are closed; the child is ending. Give it the stall timeout to do so.
    int status = 0;
    const auto pipesClosed = Clock::now();
    for (;;) {
        // Polled with a short sleep instead of a blocking wait, so that a child that closed its
        // pipes but does not exit still meets the timeout.
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            break;
        }
        if (r < 0 && errno != EINTR) {
            return kill(Status::Stalled);
        }
        if (Clock::now() - pipesClosed > options.stallTimeout) {
            return kill(Status::Stalled);
        }
        ::usleep(1000);
    }
    // The child is reaped and its pid may be given to another process, so the guard must no longer
    // signal it.
    guard.Release();
    if (WIFSIGNALED(status)) {
        outcome.status = Status::Signaled;
        outcome.signal = WTERMSIG(status);
    } else {
        outcome.status = Status::Exited;
        outcome.exitCode = WEXITSTATUS(status);
    }
    return outcome;
}

}  // namespace ado
