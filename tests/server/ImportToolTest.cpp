// vantorel-import on the command line: what it prints, and bad arguments that change nothing.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "TestSupport.h"

namespace {

using namespace serverfixture;

std::string Tool()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vantorel-import")
        .string();
}

std::string RunTool(const std::string &arguments, int &status)
{
    const std::string out = testsupport::RunCommand(Tool() + " " + arguments + " 2>&1", &status);
    status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// --help and --version as the other tools give them; no server needed.
TEST(ImportTool, SaysItsUsageAndVersionWithoutAServer)
{
    const struct
    {
        const char *arguments;
        const char *first;  // the first line of the output
    } cases[] = {
        {"--help", "usage: vantorel-import FILE.mdb URI [--schema NAME]"},
        {"--version", "vantorel-import " VANTOREL_VERSION},
    };
    for (const auto &c : cases) {
        int status = 0;
        const std::string out = RunTool(c.arguments, status);
        EXPECT_EQ(status, 0) << c.arguments << ": " << out;
        EXPECT_EQ(out.substr(0, out.find('\n')), c.first) << c.arguments;
    }
}

TEST(ImportTool, CopiesTheDemoAndSaysWhat)
{
    SKIP_WITHOUT_SERVER();
    int status = 0;
    const std::string out =
        "\n" + RunTool(testsupport::ShellQuoted(DemoFile()) + " " +
                           testsupport::ShellQuoted(Server()->Uri("cli")) + " --schema cli",
                       status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("\nPART000: " + Server()->Value("SELECT count(*) FROM cli.\"PART000\"") +
                       " rows\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Imported " + std::to_string(JetTables(DemoFile()).size()) + " tables, "),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("into schema cli of the PostgreSQL server host=" + Server()->Host()),
              std::string::npos)
        << out;
    EXPECT_EQ(Server()->Value("SELECT count(*) FROM pg_indexes WHERE schemaname = 'cli'"), "13")
        << "the lookup indexes: 6 on the product tables, one per setup table (6), and the "
           "table list's key";
    EXPECT_EQ(Server()->Value("SELECT count(DISTINCT t.tgrelid) FROM pg_trigger t JOIN pg_class c"
                              " ON c.oid = t.tgrelid WHERE t.tgname = 'vantorel_count_change'"
                              " AND c.relnamespace = 'cli'::regnamespace"),
              Server()->Value("SELECT count(*) FROM cli.\"vantorel!tables\""));
}

struct BadCall
{
    const char *name;
    std::string (*arguments)();
    int status;
    const char *message;
};

const BadCall kBadCalls[] = {
    {"NoArguments", [] { return std::string(); }, 2, "usage: vantorel-import FILE.mdb URI"},
    {"UnknownOption", [] { return std::string("--fast a b"); }, 2, "unknown option --fast"},
    {"MissingFile",
     [] { return "/nonexistent/x.mdb " + testsupport::ShellQuoted(Server()->Uri("bad")); }, 1,
     "/nonexistent/x.mdb does not exist"},
    {"PasswordInUri",
     [] {
         return testsupport::ShellQuoted(DemoFile()) +
                " 'postgresql://postgres:pw-Secret@localhost/postgres' --schema bad";
     },
     1, "holds a password"},
    {"LongSchemaName",
     [] {
         return testsupport::ShellQuoted(DemoFile()) + " " +
                testsupport::ShellQuoted(Server()->Uri("bad")) + " --schema " +
                std::string(64, 's');
     },
     1, "which PostgreSQL cannot name"},
};

class ImportToolBadCall : public testing::TestWithParam<BadCall>
{
};

TEST_P(ImportToolBadCall, FailsClearlyAndWritesNothing)
{
    SKIP_WITHOUT_SERVER();
    int status = 0;
    const std::string out = RunTool(GetParam().arguments(), status);
    EXPECT_EQ(status, GetParam().status) << out;
    EXPECT_NE(out.find(GetParam().message), std::string::npos) << out;
    EXPECT_EQ(out.find("Secret"), std::string::npos) << out;
    EXPECT_EQ(Server()->Value("SELECT count(*) FROM pg_namespace WHERE nspname LIKE 'bad%' OR "
                              "nspname LIKE 'sss%'"),
              "0");
}

INSTANTIATE_TEST_SUITE_P(Server, ImportToolBadCall, testing::ValuesIn(kBadCalls),
                         [](const auto &param) { return std::string(param.param.name); });

}  // namespace

namespace {

using namespace serverfixture;

/// vantorel-bom reads the server given as --database: 50 explosions at once, each the file's.
TEST(BomTool, FiftyExplosionsAtOnceFromTheServerEqualTheFilesOne)
{
    SKIP_WITHOUT_SERVER();
    Import(DemoFile(), "bom");
    const std::string bom =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vantorel-bom").string();
    const auto run = [&](const std::string &database, const std::string &out) {
        return testsupport::ShellQuoted(bom) + " --database " + testsupport::ShellQuoted(database) +
               " explode PMP-100 --operations >" + testsupport::ShellQuoted(out) + " 2>&1";
    };
    const std::string expected = Files().File("bom-file.txt");
    int status = 0;
    testsupport::RunCommand(run(DemoFile(), expected), &status);
    ASSERT_EQ(status, 0) << testsupport::ReadFile(expected);
    ASSERT_GT(testsupport::ReadFile(expected).size(), 500u);

    std::string all;
    for (int i = 0; i < 50; ++i) {
        all += run(Server()->Uri("bom"), Files().File("bom-" + std::to_string(i) + ".txt")) + " & ";
    }
    testsupport::RunCommand(all + "wait", &status);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(testsupport::ReadFile(Files().File("bom-" + std::to_string(i) + ".txt")),
                  testsupport::ReadFile(expected))
            << "run " << i;
    }
}

}  // namespace
