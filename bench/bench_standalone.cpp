// bench_standalone: runs a program as a small process would, so that its peak resident set is
// its own. A process forked from a large one (a measuring driver holding trees of a million
// lines) starts with the parent's pages counted in its peak, and that count survives the exec;
// this launcher is small when it forks, so the program's peak is what it uses itself.
//
//   bench_standalone PROGRAM [ARGS...]
//
// Runs PROGRAM with ARGS (standard input, output and error as given) and exits with its exit
// status (1 when it did not exit normally, 127 when it could not be started). When file
// descriptor 3 is open, writes "peak BYTES\n" to it: the program's peak resident set, from the
// operating system's count when it was reaped. Descriptor 3 is not passed on to the program.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_standalone PROGRAM [ARGS...]\n");
        return 127;
    }
    const bool report = fcntl(3, F_GETFD) != -1;
    if (report)
        fcntl(3, F_SETFD, FD_CLOEXEC);
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("bench_standalone: fork");
        return 127;
    }
    if (pid == 0) {
        execv(argv[1], argv + 1);
        std::perror("bench_standalone: exec");
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (report)
        dprintf(3, "peak %lld\n", static_cast<long long>(usage.ru_maxrss) * 1024);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
