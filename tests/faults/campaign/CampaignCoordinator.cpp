/*
 * Runs a fault campaign by sharing out numbered damaged files among worker processes and counting
 * what became of each. Run cuts the numbers into batches, starts the workers and polls their
 * pipes, where each finished file arrives as one line of tab-separated fields. When a worker dies
 * or goes silent, the file it was on is recorded as a crash or a hang, and a new worker goes on
 * with the one after it. The damage depends on the seed and the file number, so a file can be
 * rebuilt here without help from the worker. The totals end up in a printed summary and in the
 * exit code.
 */
#include "CampaignCoordinator.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>
#include <vector>

#include "BaseDatabases.h"
#include "FileMutator.h"

// Passed on to the workers, which thereby also get the SOURCE_DATE_EPOCH that BaseDatabases::Write
// sets.
extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// Empty fields in the middle are kept, but one after a final tab is not: "a\t\tb" gives three
// fields, "a\tb\t" only two.
std::vector<std::string> SplitTabs(const std::string &line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    return fields;
}

// These are both column headings and lookup keys, so they must match the region names in the
// workers' lines and those of FileMutator::RegionName. A count under another name would be left
// out of the table.
const char *const Regions[] = {"header",    "catalog", "table definition",
                               "usage map", "data",    "truncation"};
// Row headings and lookup keys in the same way; "crash" and "hang" are given by the coordinator
// itself, when a worker ends without reporting a file.
const char *const Outcomes[] = {"opened",  "load error", "error", "unclear", "silent",
                                "written", "escaped",    "crash", "hang"};

/// A worker process over the file numbers [next, end).
struct Worker
{
    // -1 means that no process runs in this slot; startNext and the polling loop both go by it.
    pid_t pid = -1;
    int out = -1;
    std::string pending;  // a line not yet complete
    // The file whose outcome is awaited. It moves on by one per complete line, so when the worker
    // dies it names the file to blame.
    std::uint64_t next = 0;
    std::uint64_t end = 0;
    Clock::time_point lastLine;
    std::string folder;
    std::string log;
};

// Starts a worker on [w.next, w.end) with its standard output on a pipe. On failure both pipe ends
// are closed and w.out is left as it was.
bool Spawn(Worker &w, const std::string &program, const std::string &baseFolder, std::uint64_t seed)
{
    int pipeFds[2];
    // Close-on-exec keeps these descriptors out of this worker and those started later; the dup2
    // action below gives the worker a copy on standard output without that flag.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // libmdb and Qt talk on standard error; kept for a look after a crash.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, w.log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own: a hang is ended together with the reader helpers it started.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group numbered like the worker's pid, which is why kill(-w.pid) reaches
    // the whole group.
    posix_spawnattr_setpgroup(&attributes, 0);
    const std::vector<std::string> args = {program,
                                           "worker",
                                           w.folder,
                                           baseFolder,
                                           std::to_string(seed),
                                           std::to_string(w.next),
                                           std::to_string(w.end)};
    // The pointers lead into `args`, which must therefore stay alive and unchanged until
    // posix_spawn returns.
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    const int rc =
        posix_spawn(&w.pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        return false;
    }
    // The parent's copy of the write end is closed by now; while it was open, read could never
    // report the end of the worker's output.
    w.out = pipeFds[0];
    w.pending.clear();
    // The hang limit for the first file counts from here, so it includes the worker's own
    // start-up.
    w.lastLine = Clock::now();
    return true;
}

// A worker that stops early with exit status 0 is described too, since leaving a batch unfinished
// counts as a crash whatever the status.
std::string Describe(int status)
{
    if (WIFSIGNALED(status))
        return std::string("signal ") + std::to_string(WTERMSIG(status)) + " (" +
               ::strsignal(WTERMSIG(status)) + ")";
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

/// A message with every run of digits as "N": one line per kind of message, not per file size.
std::string Pattern(const std::string &message)
{
    // "PART000 has 4196 bytes" becomes "PARTN has N bytes". Digits right after a literal N add
    // nothing, so "N5" and "N" fall together.
    std::string out;
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] >= '0' && message[i] <= '9') {
            if (out.empty() || out.back() != 'N')
                out += 'N';
            continue;
        }
        out += message[i];
    }
    return out;
}

}  // namespace

CampaignCoordinator::CampaignCoordinator(Options options) : m_options(std::move(options)) {}

// Adds one worker line to the totals. The fields are file number, outcome, region, milliseconds,
// peak memory in KiB, message, a detail text and, optionally, the number of unreadable tables.
void CampaignCoordinator::Record(const std::string &line)
{
    const std::vector<std::string> f = SplitTabs(line);
    // A short line is not counted, yet Run still moves past its file. The total then falls below
    // the requested count, and Run returns 2.
    if (f.size() < 7)
        return;
    const std::uint64_t index = std::stoull(f[0]);
    const std::string &outcome = f[1];
    ++m_totals.byOutcome[outcome][f[2]];
    ++m_totals.files;
    const long ms = std::atol(f[3].c_str());
    if (ms > m_totals.slowestMs) {
        m_totals.slowestMs = ms;
        m_totals.slowestIndex = index;
    }
    m_totals.peakRssKiB = std::max(m_totals.peakRssKiB, std::atol(f[4].c_str()));
    if (!f[5].empty())
        ++m_totals.messages[Pattern(f[5])];
    if (f.size() > 7 && std::atoi(f[7].c_str()) > 0)
        ++m_totals.openedWithUnreadableTables;
    if (outcome == "unclear")
        ++m_totals.unclear[f[5]];
    // The three ordinary outcomes are only counted. Every other one, "unclear" included, is
    // printed and its file saved, although "unclear" does not make the campaign fail.
    if (outcome != "opened" && outcome != "load error" && outcome != "error") {
        std::fprintf(stderr, "fault campaign: file %llu: %s: %s [%s]\n",
                     static_cast<unsigned long long>(index), outcome.c_str(), f[5].c_str(),
                     f[6].c_str());
        SaveFile(index, outcome);
    }
}

// No line came for this file, so its region and description are found by repeating the damage from
// the seed and the number.
void CampaignCoordinator::RecordFailure(std::uint64_t index, const std::string &outcome,
                                        const std::string &why)
{
    const FileMutator mutator(m_bases);
    const FileMutator::Result damaged = mutator.Mutate(m_options.seed, index);
    ++m_totals.byOutcome[outcome][FileMutator::RegionName(damaged.region)];
    ++m_totals.files;
    std::fprintf(stderr, "fault campaign: file %llu: %s (%s) [%s]\n",
                 static_cast<unsigned long long>(index), outcome.c_str(), why.c_str(),
                 damaged.description.c_str());
    SaveFile(index, outcome);
}

// Rebuilds the damaged bytes instead of fetching them from the worker. Seed 7, file 42 and outcome
// "crash" give "7-42-crash.mdb"; the ending is .mdb whichever base was damaged. An empty saveDir
// turns saving off.
void CampaignCoordinator::SaveFile(std::uint64_t index, const std::string &outcome)
{
    if (m_options.saveDir.empty())
        return;
    const FileMutator mutator(m_bases);
    const std::string path = m_options.saveDir + "/" + std::to_string(m_options.seed) + "-" +
                             std::to_string(index) + "-" + outcome + ".mdb";
    std::ofstream(path, std::ios::binary) << mutator.Mutate(m_options.seed, index).bytes;
}

int CampaignCoordinator::Run()
{
    namespace fs = std::filesystem;
    // Errors from creating folders are not looked at; a work folder that cannot be used shows up
    // when the intact databases are written into it.
    std::error_code ec;
    fs::create_directories(m_options.workDir, ec);
    if (!m_options.saveDir.empty())
        fs::create_directories(m_options.saveDir, ec);
    std::vector<std::string> bases;
    try {
        bases = BaseDatabases::Write(m_options.workDir);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "fault campaign: cannot write the intact databases: %s\n", e.what());
        return 2;
    }
    // Must be set before the first worker line is handled, because RecordFailure and SaveFile
    // build their mutators from it.
    m_bases = bases;

    // Half-open ranges: a count of 250 with batches of 100 gives [0, 100), [100, 200) and [200,
    // 250). The batch size must be above zero or the loop would not advance.
    std::deque<std::pair<std::uint64_t, std::uint64_t>> batches;
    for (std::uint64_t from = 0; from < m_options.count; from += m_options.batch)
        batches.emplace_back(from, std::min(m_options.count, from + m_options.batch));

    const auto started = Clock::now();
    // At least one worker, even when jobs is zero or negative. The vector keeps its size from here
    // on, so the pointers taken in the polling loop stay valid.
    std::vector<Worker> workers(std::size_t(std::max(1, m_options.jobs)));
    for (std::size_t k = 0; k < workers.size(); ++k) {
        workers[k].folder = m_options.workDir + "/w" + std::to_string(k);
        workers[k].log = m_options.workDir + "/w" + std::to_string(k) + ".log";
        fs::create_directories(workers[k].folder, ec);
    }

    // Finishes the worker's own batch before taking a new one. If file 137 of [100, 200) crashed,
    // next is 138 and the new process gets [138, 200). With no work left, pid stays -1 and the
    // slot remains idle.
    auto startNext = [&](Worker &w) {
        while (w.pid < 0) {
            if (w.next >= w.end) {
                if (batches.empty())
                    return;
                std::tie(w.next, w.end) = batches.front();
                batches.pop_front();
            }
            if (!Spawn(w, m_options.program, m_options.workDir, m_options.seed)) {
                std::fprintf(stderr, "fault campaign: cannot start a worker: %s\n",
                             std::strerror(errno));
                // Clearing the queue lets the other workers finish what they have and then stop.
                // The files given up get no outcome, so Run ends with 2.
                w.next = w.end;  // give the batch up rather than loop
                batches.clear();
                return;
            }
        }
    };
    for (Worker &w : workers)
        startNext(w);

    bool running = true;
    while (running) {
        // Built anew in each round, because a restarted worker has a new pipe and an idle one has
        // none.
        std::vector<pollfd> fds;
        std::vector<Worker *> owners;
        for (Worker &w : workers) {
            if (w.pid >= 0) {
                fds.push_back(pollfd{w.out, POLLIN, 0});
                owners.push_back(&w);
            }
        }
        if (fds.empty())
            break;
        ::poll(fds.data(), fds.size(), 200);
        // The poll waits 200 ms at most, so the hang check below is also reached when no worker
        // writes. Each revents starts at 0, so a poll that fails leads to no read.
        for (std::size_t i = 0; i < fds.size(); ++i) {
            Worker &w = *owners[i];
            bool ended = false;
            // A hang-up can arrive while output is still in the pipe. The end is therefore taken
            // from read returning 0, after the last lines have been collected over as many rounds
            // as needed.
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[4096];
                const ssize_t n = ::read(w.out, buffer, sizeof buffer);
                if (n > 0) {
                    w.pending.append(buffer, std::size_t(n));
                    // One read may bring several lines or part of one; the unfinished rest waits
                    // in `pending` for the next read.
                    for (std::size_t nl; (nl = w.pending.find('\n')) != std::string::npos;) {
                        Record(w.pending.substr(0, nl));
                        w.pending.erase(0, nl + 1);
                        // Relies on the worker reporting its files in ascending order, one line
                        // for each.
                        ++w.next;
                        w.lastLine = Clock::now();
                    }
                } else if (n == 0 || errno != EINTR) {
                    ended = true;
                }
            }
            // The limit applies to a single file and not to the batch, since each complete line
            // sets lastLine afresh.
            const bool hung =
                !ended && Clock::now() - w.lastLine > std::chrono::seconds(m_options.hangSeconds);
            if (!ended && !hung)
                continue;
            if (hung)
                ::kill(-w.pid, SIGKILL);
            // waitpid collects the worker before its slot is used again, so no zombie is left, and
            // supplies the status that Describe puts into words.
            int status = 0;
            ::waitpid(w.pid, &status, 0);
            ::kill(-w.pid, SIGKILL);  // whatever it left of its group
            ::close(w.out);
            w.pid = -1;
            // When next has reached end, the worker finished its batch and its exit is no failure.
            // Otherwise the file at next is charged and skipped, so that the new worker does not
            // run into it again.
            if (w.next < w.end) {
                RecordFailure(
                    w.next, hung ? "hang" : "crash",
                    hung ? "no outcome within " + std::to_string(m_options.hangSeconds) + " s"
                         : Describe(status));
                ++w.next;
            }
            startNext(w);
        }
        running =
            std::any_of(workers.begin(), workers.end(), [](const Worker &w) { return w.pid >= 0; });
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    PrintSummary();
    std::printf("%.0f s in all\n", seconds);

    // Adds up the outcomes that fail the campaign, over all regions. Errors that the viewer
    // reported and "unclear" messages are not among them.
    std::uint64_t faults = 0;
    for (const char *bad : {"crash", "hang", "written", "escaped", "silent"}) {
        const auto it = m_totals.byOutcome.find(bad);
        if (it != m_totals.byOutcome.end())
            for (const auto &[region, n] : it->second)
                faults += n;
    }
    // Checked before the faults: an incomplete run returns 2 even if faults were found. A complete
    // one returns 1 with faults and 0 without.
    if (m_totals.files != m_options.count) {
        std::fprintf(stderr, "fault campaign: %llu of %llu files have an outcome\n",
                     static_cast<unsigned long long>(m_totals.files),
                     static_cast<unsigned long long>(m_options.count));
        return 2;
    }
    return faults == 0 ? 0 : 1;
}

// Prints the outcomes as a Markdown table with one column per region, followed by the slowest
// file, the peak memory and the messages.
void CampaignCoordinator::PrintSummary() const
{
    std::printf("fault campaign: %llu damaged files, seed %llu\n\n",
                static_cast<unsigned long long>(m_totals.files),
                static_cast<unsigned long long>(m_options.seed));
    std::printf("| outcome |");
    for (const char *r : Regions)
        std::printf(" %s |", r);
    std::printf(" all |\n|---|");
    // One round more than there are regions, for the "all" column: six regions need seven
    // right-aligned separators.
    for (std::size_t i = 0; i <= std::size(Regions); ++i)
        std::printf("---:|");
    std::printf("\n");
    for (const char *o : Outcomes) {
        // An outcome that never occurred still gets its row, filled with zeros, so the tables of
        // two runs have the same shape.
        const auto it = m_totals.byOutcome.find(o);
        std::uint64_t all = 0;
        std::printf("| %s |", o);
        for (const char *r : Regions) {
            std::uint64_t n = 0;
            if (it != m_totals.byOutcome.end()) {
                const auto jt = it->second.find(r);
                n = jt == it->second.end() ? 0 : jt->second;
            }
            all += n;
            std::printf(" %llu |", static_cast<unsigned long long>(n));
        }
        std::printf(" %llu |\n", static_cast<unsigned long long>(all));
    }
    std::printf("\nslowest file: %ld ms (file %llu); peak memory of a worker: %ld MiB\n",
                m_totals.slowestMs, static_cast<unsigned long long>(m_totals.slowestIndex),
                m_totals.peakRssKiB / 1024);
    std::printf("opened files with a table that could not be read whole: %llu\n",
                static_cast<unsigned long long>(m_totals.openedWithUnreadableTables));

    // The count comes first in the pair so that sorting goes by frequency; the text only decides
    // between equal counts.
    std::vector<std::pair<std::uint64_t, std::string>> common;
    for (const auto &[text, n] : m_totals.messages)
        common.emplace_back(n, text);
    // Sorting through reverse iterators puts the most frequent message first.
    std::sort(common.rbegin(), common.rend());
    std::printf("\nmessages, digits as N (%zu kinds):\n", common.size());
    // At most twenty are listed, while the heading above gives the number of all kinds.
    for (std::size_t i = 0; i < common.size() && i < 20; ++i)
        std::printf("  %6llu  %s\n", static_cast<unsigned long long>(common[i].first),
                    common[i].second.c_str());
    // These texts keep their digits, so messages that differ only in a number are listed
    // separately here.
    if (!m_totals.unclear.empty()) {
        std::printf("\nmessages that do not name the database:\n");
        for (const auto &[text, n] : m_totals.unclear)
            std::printf("  %6llu  %s\n", static_cast<unsigned long long>(n), text.c_str());
    }
}
