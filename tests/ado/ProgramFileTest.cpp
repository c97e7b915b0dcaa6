// The viewer finds its folder from its real path as bytes, whatever their encoding, and says so
// when the path cannot be determined instead of guessing.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "TestSupport.h"

extern char **environ;

namespace {

namespace fs = std::filesystem;

/// Runs the probe at `program` (with `flag` as its argument when given), calls `meanwhile` once
/// it runs, then creates `flag`; returns what the probe printed, without the newline.
std::string RunProbe(const std::string &program, const std::string &out,
                     const std::string &flag = {}, const std::function<void()> &meanwhile = {})
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    if (!flag.empty()) {
        argv.push_back(const_cast<char *>(flag.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        ADD_FAILURE() << "the probe could not start: " << std::strerror(rc);
        return {};
    }
    if (meanwhile) {
        meanwhile();
    }
    if (!flag.empty()) {
        testsupport::WriteFile(flag, "");
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::string text = testsupport::ReadFile(out);
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

TEST(ProgramFile, AFolderWhoseNameIsNotUtf8IsFoundAsItsBytes)
{
    testsupport::TempDir dir;
    const std::string folder = dir.File("lat1\xe9\xff");
    fs::create_directory(folder);
    fs::copy_file(VANTOREL_PROBE, folder + "/probe");
    EXPECT_EQ(RunProbe(folder + "/probe", dir.File("out")), folder);
}

TEST(ProgramFile, AProgramMovedSinceItStartedIsFoundWhereItIsADeletedOneIsAnError)
{
    testsupport::TempDir dir;
    const std::string program = dir.File("probe");
    fs::copy_file(VANTOREL_PROBE, program);
    fs::create_directory(dir.File("elsewhere"));
    EXPECT_EQ(RunProbe(program, dir.File("out"), dir.File("go"),
                       [&] { fs::rename(program, dir.File("elsewhere/probe")); }),
              dir.File("elsewhere"));

    fs::copy_file(VANTOREL_PROBE, program);
    fs::remove(dir.File("go"));
    EXPECT_EQ(RunProbe(program, dir.File("out"), dir.File("go"),
                       [&] {
                           fs::remove(program);
                           fs::copy_file(VANTOREL_PROBE, program);  // another file in its place
                       }),
              "error: The folder of the running program cannot be determined (the program file "
              "was deleted after it started).");
}

}  // namespace
