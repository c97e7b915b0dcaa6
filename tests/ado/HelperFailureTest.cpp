// Faults of the reader program are named as its own, never as a damaged database, and no reader
// is ever left behind: not after its failure, and not after the viewer's death, even stopped.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "../support/ChildProcesses.h"
#include "../support/ReaderPause.h"
#include "Fixtures.h"
#include "ado/Connection.h"
#include "ado/Error.h"
#include "ado/ReaderProcess.h"
#include "ado/Recordset.h"

namespace {

namespace fs = std::filesystem;

const char *Sql = R"sql(
CREATE TABLE PART000 (PARTID TEXT(20), DESCR TEXT(60), PROCPLANID TEXT(20));
INSERT INTO PART000 VALUES ('A1', 'Gearbox', 'A1');
CREATE TABLE BOM000 (PROCPLANID TEXT(20), MATERIALID TEXT(20), QUANTITY DOUBLE);
INSERT INTO BOM000 VALUES ('A1', 'M1', 4), ('A1', 'M2', 1.5);
)sql";

void WriteProgram(const std::string &path, const std::string &bytes, fs::perms perms)
{
    testsupport::WriteFile(path, bytes);
    fs::permissions(path, perms);
}

constexpr fs::perms Executable = fs::perms::owner_all | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec;

/// A reader program swapped in for the real one after the connection opened ("<helper>" in
/// the description stands for its path, "<db>" for the database's).
struct HelperCase
{
    const char *name;
    // Makes the program in `dir` and returns its path, or arranges a fault of the real one.
    std::function<std::string(const testsupport::TempDir &dir)> make;
    const char *description;
    // Acts on the real reader while it waits in BOM000 at this point, then lets it go.
    const char *pausePoint = nullptr;
    std::function<void(pid_t reader, const std::string &helper)> whilePaused = nullptr;
    bool releaseAfter = true;
};

std::string Expand(std::string text, const std::string &helper, const std::string &db)
{
    for (const auto &[key, value] : {std::pair<std::string, std::string>{"<helper>", helper},
                                     std::pair<std::string, std::string>{"<db>", db}}) {
        if (const std::size_t at = text.find(key); at != std::string::npos) {
            text.replace(at, key.size(), value);
        }
    }
    return text;
}

void PrintTo(const HelperCase &c, std::ostream *os)
{
    *os << c.name;
}

class HelperFault : public testing::TestWithParam<HelperCase>
{
};

TEST_P(HelperFault, IsNamedAsTheReadersAndLeavesNoReaderBehind)
{
    const HelperCase &c = GetParam();
    testsupport::TempDir dir;
    const std::string path = fixtures::Write(dir, Sql, jet::Format::Jet3);
    auto conn = ado::Connection::Create();
    conn->Open(fixtures::ConnectionTextFor(path));
    const std::string helper = c.make(dir);
    if (helper != ado::ReaderProcess::HelperPath()) {
        ::setenv("VANTOREL_JETREADER", helper.c_str(), 1);
    }
    // Long enough that no reader at work is taken for stalled, even on a slow machine.
    ::setenv("VANTOREL_JETREADER_STALL_MS", "1500", 1);
    conn->BeginConsistentRead();
    std::string failure;
    {
        std::unique_ptr<ReaderPause> pause;
        if (c.pausePoint) {
            pause = std::make_unique<ReaderPause>(dir.File("pause"), "BOM000", c.pausePoint);
            pause->OnPause([&](pid_t reader) { c.whilePaused(reader, helper); }, c.releaseAfter);
        }
        try {
            conn->Execute("SELECT COUNT(*) FROM BOM000");
            ADD_FAILURE() << "the query answered";
        } catch (const ado::Error &e) {
            failure = e.Description();
        }
        if (pause) {
            EXPECT_TRUE(pause->Join()) << "no reader paused";
        }
    }
    ::unsetenv("VANTOREL_JETREADER");
    ::unsetenv("VANTOREL_JETREADER_STALL_MS");
    EXPECT_EQ(failure, Expand(c.description, helper, path));
    EXPECT_EQ(failure.find("damaged"), std::string::npos);
    try {
        conn->CheckConsistentRead();
        ADD_FAILURE() << "the read's check passed";
    } catch (const ado::Error &e) {
        EXPECT_EQ(e.Description(), failure);
    }
    conn->EndConsistentRead();
    EXPECT_TRUE(ChildProcesses().empty());
    // With the reader whole again, the table reads.
    EXPECT_EQ(conn->Execute("SELECT COUNT(*) FROM BOM000")->Fields().Item(0).Value(),
              ado::FieldValue::FromInt32(2));
}

std::string RealHelper(const testsupport::TempDir &)
{
    return ado::ReaderProcess::HelperPath();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelperFault,
    testing::Values(
        HelperCase{"missing", [](const testsupport::TempDir &d) { return d.File("no-reader"); },
                   "The reader program <helper> could not run (No such file or directory)."},
        HelperCase{"not_executable",
                   [](const testsupport::TempDir &d) {
                       WriteProgram(d.File("reader"), "#!/bin/sh\n", fs::perms::owner_read);
                       return d.File("reader");
                   },
                   "The reader program <helper> could not run (Permission denied)."},
        HelperCase{"random_bytes",
                   [](const testsupport::TempDir &d) {
                       std::string bytes;
                       for (int i = 0; i < 4096; ++i) {
                           bytes += static_cast<char>((i * 7919 + 13) % 251 + 1);
                       }
                       WriteProgram(d.File("reader"), bytes, Executable);
                       return d.File("reader");
                   },
                   "The reader program <helper> could not run (Exec format error)."},
        HelperCase{"crashing",
                   [](const testsupport::TempDir &d) {
                       WriteProgram(d.File("reader"), "#!/bin/sh\nkill -SEGV $$\n", Executable);
                       return d.File("reader");
                   },
                   "The reader program <helper> could not run (it was ended by signal 11, "
                   "Segmentation fault)."},
        HelperCase{"foreign_output",
                   [](const testsupport::TempDir &d) {
                       WriteProgram(d.File("reader"), "#!/bin/sh\necho rows\n", Executable);
                       return d.File("reader");
                   },
                   "The reader program <helper> could not run (its output is not the reader's)."},
        HelperCase{"no_output",
                   [](const testsupport::TempDir &d) {
                       WriteProgram(d.File("reader"), "#!/bin/sh\nexit 0\n", Executable);
                       return d.File("reader");
                   },
                   "The reader program <helper> could not run (it gave no output)."},
        HelperCase{"stalled", RealHelper,
                   "The reader program <helper> timed out reading table BOM000 of the database "
                   "file <db>.",
                   "row", [](pid_t, const std::string &) {}, false},
        HelperCase{"stopped", RealHelper,
                   "The reader program <helper> timed out reading table BOM000 of the database "
                   "file <db>.",
                   "start", [](pid_t reader, const std::string &) { ::kill(reader, SIGSTOP); }},
        HelperCase{"killed", RealHelper,
                   "The reader program <helper> could not run (it was ended by signal 9, "
                   "Killed).",
                   "row", [](pid_t reader, const std::string &) { ::kill(reader, SIGKILL); },
                   false}),
    [](const testing::TestParamInfo<HelperCase> &p) { return p.param.name; });

/// Runs `viewer` in a child process whose reader is paused in BOM000, kills the child with
/// SIGKILL (after stopping the reader when `stopReader`), and returns how the reader ended:
/// its wait status, or -1 when it was still there 10 s later. The test process stands in for
/// init (a child subreaper) in a process of its own, so that the orphan can be waited for.
int ReaderStatusAfterViewerDies(const std::string &path, const std::string &pauseFolder,
                                bool stopReader)
{
    const pid_t supervisor = ::fork();
    if (supervisor == 0) {
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        ReaderPause pause(pauseFolder, "BOM000", "row");
        const pid_t viewer = ::fork();
        if (viewer == 0) {
            auto conn = ado::Connection::Create();
            conn->Open(fixtures::ConnectionTextFor(path));
            conn->Execute("SELECT COUNT(*) FROM BOM000");
            ::_exit(0);
        }
        const pid_t reader = pause.WaitForPause(std::chrono::seconds(30));
        if (reader <= 0) {
            ::kill(viewer, SIGKILL);
            ::_exit(2);
        }
        if (stopReader) {
            ::kill(reader, SIGSTOP);
        }
        ::kill(viewer, SIGKILL);
        int status = 0;
        ::waitpid(viewer, &status, 0);
        for (int i = 0; i < 1000; ++i) {
            if (::waitpid(reader, &status, WNOHANG) == reader) {
                ::_exit(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 0 : 3);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(reader, SIGKILL);  // what the viewer left behind, for good without the test
        ::waitpid(reader, &status, 0);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(supervisor, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ReaderLifetime, AReaderDiesWithTheViewerRunningOrStopped)
{
    testsupport::TempDir dir;
    const std::string path = fixtures::Write(dir, Sql, jet::Format::Jet3);
    EXPECT_EQ(ReaderStatusAfterViewerDies(path, dir.File("pause-running"), false), 0)
        << "1: the reader outlived the viewer; 2: no reader paused; 3: it ended otherwise";
    EXPECT_EQ(ReaderStatusAfterViewerDies(path, dir.File("pause-stopped"), true), 0)
        << "1: the reader outlived the viewer; 2: no reader paused; 3: it ended otherwise";
}

}  // namespace
