// Where the viewer looks for its reader helper: the installed layout (bin/ and
// libexec/vantorel/) and the build tree (the helper beside the executable).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "ado/ReaderProcess.h"

namespace {

namespace fs = std::filesystem;

void Touch(const fs::path &file)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "#!/bin/sh\n";
}

TEST(HelperPath, InstalledLayoutAndBuildTree)
{
    const testsupport::TempDir dir;
    const fs::path installedExe = dir.Path() / "usr" / "bin" / "vantorel";
    const fs::path installedHelper =
        dir.Path() / "usr" / "libexec" / "vantorel" / "vantorel-jetreader";
    const fs::path buildExe = dir.Path() / "build" / "bin" / "vantorel";
    Touch(installedExe);
    Touch(installedHelper);
    Touch(buildExe);
    Touch(buildExe.parent_path() / "vantorel-jetreader");

    // A folder whose name is not valid UTF-8 is kept byte for byte.
    const fs::path latin1 = dir.Path() / "lat1\xe9\xff" / "bin";
    Touch(latin1 / "vantorel");
    Touch(latin1.parent_path() / "libexec" / "vantorel" / "vantorel-jetreader");

    struct Case
    {
        fs::path folder;
        fs::path expected;
    };
    const Case cases[] = {
        {installedExe.parent_path(), installedHelper},
        {buildExe.parent_path(), buildExe.parent_path() / "vantorel-jetreader"},
        {latin1, latin1.parent_path() / "libexec" / "vantorel" / "vantorel-jetreader"},
        // Neither layout: the path beside the executable, which then fails to start with
        // that path in the message.
        {dir.Path() / "elsewhere", dir.Path() / "elsewhere" / "vantorel-jetreader"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ado::ReaderProcess::HelperPathIn(c.folder.string()), c.expected.string())
            << c.folder;
    }
}

TEST(HelperPath, EnvironmentOverrides)
{
    ::setenv("VANTOREL_JETREADER", "/opt/reader/vantorel-jetreader", 1);
    const std::string path = ado::ReaderProcess::HelperPath();
    ::unsetenv("VANTOREL_JETREADER");
    EXPECT_EQ(path, "/opt/reader/vantorel-jetreader");
}

}  // namespace
