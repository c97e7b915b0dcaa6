// Real Jet and Access files that are not product databases: the viewer says the
// product tables are missing and leaves the file as it was. Read from the shared folder of real
// files; skipped with a message when it is absent.

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "FaultFixture.h"
#include "TestSupport.h"
#include "WindowSession.h"

namespace {

namespace fs = std::filesystem;

/// Starts the viewer on a copy of the real file `name` and expects one critical message, the
/// text `expected(path of the copy)`, and the copy unchanged afterwards.
void ExpectOneCriticalMessage(const char *name,
                              const std::function<std::string(const std::string &)> &expected)
{
    const fs::path source = fs::path(VANTOREL_REAL_FILES_DIR) / name;
    if (!fs::exists(source))
        GTEST_SKIP() << "no real file " << source << " on this machine";
    FaultFixture fixture("foreign", std::nullopt);
    fs::copy_file(source, fixture.DatabasePath());
    const std::string bytes = testsupport::ReadFile(fixture.DatabasePath());
    {
        WindowSession session(fixture.Folder());
        EXPECT_FALSE(session.Start());
        ASSERT_EQ(session.Messages().calls.size(), 1u);
        EXPECT_EQ(session.Messages().calls[0].text, expected(fixture.DatabasePath()));
        EXPECT_EQ(session.Messages().calls[0].style, MainModule::MsgBoxStyle::Critical);
    }
    EXPECT_EQ(testsupport::ReadFile(fixture.DatabasePath()), bytes);
}

class ForeignDatabase : public testing::TestWithParam<const char *>
{
};

TEST_P(ForeignDatabase, CriticalMessageNamesTheMissingTableAndTheFileStaysAsItWas)
{
    ExpectOneCriticalMessage(GetParam(), [](const std::string &path) {
        return "The database " + path + " has no table named PART000.";
    });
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
    ExpectOneCriticalMessage(GetParam(), [](const std::string &path) {
        return "The database file " + path +
               " is encrypted; Vantorel cannot open encrypted databases.";
    });
}

INSTANTIATE_TEST_SUITE_P(Faults, EncryptedDatabase,
                         testing::Values("access/password_V2010_with-password.accdb",
                                         "access/encryption_office-agile-4.2.accdb"),
                         CaseName);

}  // namespace
