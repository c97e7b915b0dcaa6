// Real Jet files written by real Jet that are not product databases: the viewer says the
// product tables are missing and leaves the file as it was. Read from the shared folder of real
// files; skipped with a message when it is absent.

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "FaultFixture.h"
#include "ViewerSession.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ForeignDatabase : public testing::TestWithParam<const char *>
{
};

TEST_P(ForeignDatabase, CriticalMessageNamesTheMissingTableAndTheFileStaysAsItWas)
{
    const fs::path source = fs::path(VANTOREL_REAL_FILES_DIR) / GetParam();
    if (!fs::exists(source))
        GTEST_SKIP() << "no real file " << source << " on this machine";
    FaultFixture fixture("foreign", std::nullopt);
    fs::copy_file(source, fixture.DatabasePath());
    const std::string bytes = ReadAll(fixture.DatabasePath());
    {
        ViewerSession session(fixture.Folder());
        EXPECT_FALSE(session.Start());
        ASSERT_EQ(session.Messages().calls.size(), 1u);
        EXPECT_EQ(session.Messages().calls[0].text,
                  "The database " + fixture.DatabasePath() + " has no table named PART000.");
        EXPECT_EQ(session.Messages().calls[0].style, MainModule::MsgBoxStyle::Critical);
    }
    EXPECT_EQ(ReadAll(fixture.DatabasePath()), bytes);
}

INSTANTIATE_TEST_SUITE_P(Faults, ForeignDatabase,
                         testing::Values("nwind.mdb", "DateTestDatabase.mdb"),
                         [](const testing::TestParamInfo<const char *> &p) {
                             std::string name = p.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
