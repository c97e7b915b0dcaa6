// Real Jet and Access files that are not product databases: the viewer says the
// product tables are missing and leaves the file as it was. Read from the shared folder of real
// files; skipped with a message when it is absent.

#include <cctype>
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

std::string CaseName(const testing::TestParamInfo<const char *> &p)
{
    std::string name = fs::path(p.param).stem().string();
    for (char &c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Faults, ForeignDatabase,
                         testing::Values("nwind.mdb", "DateTestDatabase.mdb",
                                         "access/V2007_test.accdb", "access/V2016_bigint.accdb",
                                         "access/password_V2003_with-password.mdb"),
                         CaseName);

class EncryptedDatabase : public testing::TestWithParam<const char *>
{
};

TEST_P(EncryptedDatabase, OneCriticalMessageSaysSoAndTheFileStaysAsItWas)
{
    const fs::path source = fs::path(VANTOREL_REAL_FILES_DIR) / GetParam();
    if (!fs::exists(source))
        GTEST_SKIP() << "no real file " << source << " on this machine";
    FaultFixture fixture("encrypted", std::nullopt);
    fs::copy_file(source, fixture.DatabasePath());
    const std::string bytes = ReadAll(fixture.DatabasePath());
    {
        ViewerSession session(fixture.Folder());
        EXPECT_FALSE(session.Start());
        ASSERT_EQ(session.Messages().calls.size(), 1u);
        EXPECT_EQ(session.Messages().calls[0].text,
                  "The database file " + fixture.DatabasePath() +
                      " is encrypted; Vantorel cannot open encrypted databases.");
        EXPECT_EQ(session.Messages().calls[0].style, MainModule::MsgBoxStyle::Critical);
    }
    EXPECT_EQ(ReadAll(fixture.DatabasePath()), bytes);
}

INSTANTIATE_TEST_SUITE_P(Faults, EncryptedDatabase,
                         testing::Values("access/password_V2010_with-password.accdb",
                                         "access/encryption_office-agile-4.2.accdb"),
                         CaseName);

}  // namespace
