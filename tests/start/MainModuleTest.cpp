// MainModule with a stand-in for the window toolkit, on real fixture files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "Fixtures.h"
#include "ado/Connection.h"
#include "ado/Error.h"
#include "start/MainModule.h"

namespace {

using ado::FieldValue;
using MainModule::MsgBoxStyle;

/// Records what the module asks of the toolkit; the window's load can be made to fail or to
/// take its own connection reference, as frmMain's load handler does.
class FakePlatform : public MainModule::Platform
{
public:
    std::string AppPath() const override
    {
        if (!appPathError.empty()) {
            throw ado::Error(appPathError);
        }
        return appPath;
    }
    void LoadMainForm() override
    {
        ++loads;
        if (!loadError.empty()) {
            throw std::runtime_error(loadError);
        }
        windowConnection = MainModule::gConnection;
    }
    void UnloadMainForm() override
    {
        ++unloads;
        windowConnection.reset();
        if (unloadThrows) {
            throw std::runtime_error("already unloading");
        }
    }
    void MsgBox(const std::string &text, MsgBoxStyle style) override
    {
        boxes.emplace_back(text, style);
    }

    std::string appPath;
    std::string appPathError;
    std::string loadError;
    bool unloadThrows = false;
    int loads = 0;
    int unloads = 0;
    std::vector<std::pair<std::string, MsgBoxStyle>> boxes;
    std::shared_ptr<ado::Connection> windowConnection;
};

class MainModuleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        platform.appPath = dir.Path().string();
        MainModule::SetPlatform(&platform);
    }
    void TearDown() override
    {
        platform.windowConnection.reset();
        MainModule::gConnection.reset();
        MainModule::SetPlatform(nullptr);
        EXPECT_EQ(ado::Connection::LiveCount(), 0);
    }
    void WriteDatabase()
    {
        fixtures::Write(dir,
                        "CREATE TABLE PART000 (PARTID TEXT(20), DESCR TEXT(60), "
                        "PROCPLANID TEXT(20));"
                        "INSERT INTO PART000 VALUES ('A1', 'Gearbox', 'A1');",
                        jet::Format::Jet3);
    }

    testsupport::TempDir dir;
    FakePlatform platform;
};

TEST_F(MainModuleTest, OpensTheDatabaseBesideTheExecutableAndLoadsTheWindow)
{
    WriteDatabase();
    EXPECT_TRUE(MainModule::Main());
    EXPECT_EQ(platform.loads, 1);
    EXPECT_TRUE(platform.boxes.empty());
    ASSERT_TRUE(MainModule::gConnection);
    EXPECT_EQ(MainModule::gConnection->State(), 1);
    EXPECT_EQ(MainModule::gConnection->DataSource(), dir.File("qedo.mdb"));
}

TEST_F(MainModuleTest, MissingDatabaseGivesOneCriticalMessageWithTheDescriptionAlone)
{
    EXPECT_FALSE(MainModule::Main());
    EXPECT_EQ(platform.loads, 0);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].first,
              "The database file " + dir.File("qedo.mdb") + " does not exist.");
    EXPECT_EQ(platform.boxes[0].second, MsgBoxStyle::Critical);
    EXPECT_FALSE(MainModule::gConnection);
}

// Never a guess: an empty folder would name /qedo.mdb, a file of anyone's choosing.
TEST_F(MainModuleTest, AnInstallFolderThatCannotBeDeterminedIsReportedNotGuessed)
{
    platform.appPathError =
        "The folder of the running program cannot be determined (the program file was deleted "
        "after it started).";
    EXPECT_FALSE(MainModule::Main());
    EXPECT_EQ(platform.loads, 0);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].first, platform.appPathError);
    EXPECT_EQ(platform.boxes[0].second, MsgBoxStyle::Critical);
    EXPECT_FALSE(MainModule::gConnection);
}

TEST_F(MainModuleTest, AFailingWindowLoadIsReportedWithItsDescriptionAndDropsTheConnection)
{
    WriteDatabase();
    platform.loadError = "no such column: PROCPLANID";
    EXPECT_FALSE(MainModule::Main());
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].first, "no such column: PROCPLANID");
    EXPECT_EQ(platform.boxes[0].second, MsgBoxStyle::Critical);
    EXPECT_FALSE(MainModule::gConnection);
    EXPECT_EQ(ado::Connection::LiveCount(), 0);
}

TEST_F(MainModuleTest, AppShutdownDropsTheLastReferenceEvenWhenUnloadFails)
{
    WriteDatabase();
    ASSERT_TRUE(MainModule::Main());
    EXPECT_EQ(ado::Connection::LiveCount(), 1);
    platform.unloadThrows = true;
    MainModule::AppShutdown();  // the window drops its reference, then gConnection goes
    EXPECT_EQ(platform.unloads, 1);
    EXPECT_FALSE(MainModule::gConnection);
    EXPECT_EQ(ado::Connection::LiveCount(), 0);
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(MainModuleTest, AnInstallFolderWithASemicolonStillOpensTheDatabase)
{
    const std::filesystem::path folder = dir.Path() / "viewer;2";
    std::filesystem::create_directory(folder);
    testsupport::TempDir scratch;
    fixtures::Write(scratch, "CREATE TABLE T (A SMALLINT);", jet::Format::Jet3);
    std::filesystem::copy_file(scratch.File("qedo.mdb"), folder / "qedo.mdb");
    platform.appPath = folder.string();
    EXPECT_TRUE(MainModule::Main());
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(MainModule::gConnection->DataSource(), (folder / "qedo.mdb").string());
}

// An installed program (bin/ beside share/vantorel/demo/) started without a database: qedo.mdb
// beside it stays the default, and the message names the installed demo database to open.
TEST_F(MainModuleTest, AnInstalledProgramWithoutItsDatabaseNamesTheInstalledDemo)
{
    const std::filesystem::path bin = dir.Path() / "usr" / "bin";
    const std::filesystem::path demo = dir.Path() / "usr" / "share" / "vantorel" / "demo";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(demo);
    std::ofstream(demo / "qedo.mdb") << "any";
    platform.appPath = bin.string();
    EXPECT_FALSE(MainModule::Main());
    ASSERT_EQ(platform.boxes.size(), 1u);
    const std::string demoFile = (demo / "qedo.mdb").string();
    EXPECT_EQ(platform.boxes[0].first,
              "The database file " + (bin / "qedo.mdb").string() +
                  " does not exist.\n\nThe demo database is installed as " + demoFile +
                  "; open it with\n    vantorel " + demoFile +
                  "\nor name your own database file or server connection text the same way "
                  "(vantorel --help).");
    EXPECT_FALSE(MainModule::gConnection);
}

TEST(MissingDefaultDatabaseHint, NamesTheInstalledDemoOnlyWhenTheDefaultIsMissing)
{
    struct Case
    {
        const char *name;
        bool defaultThere;
        bool demoThere;
        const char *program;
        const char *expected;  // with DEMO for the demo's path; "" for no hint
    };
    const Case cases[] = {
        {"viewer", false, true, "vantorel",
         "The demo database is installed as DEMO; open it with\n    vantorel DEMO\nor name your "
         "own database file or server connection text the same way (vantorel --help)."},
        {"bom", false, true, "vantorel-bom",
         "The demo database is installed as DEMO; open it with\n    vantorel-bom --database DEMO "
         "parts\nor name your own database file or server connection text with --database "
         "(vantorel-bom --help)."},
        {"default there", true, true, "vantorel", ""},
        {"build tree, no demo", false, false, "vantorel", ""},
    };
    for (const Case &c : cases) {
        testsupport::TempDir root;
        const std::filesystem::path bin = root.Path() / "bin";
        const std::filesystem::path demo = root.Path() / "share" / "vantorel" / "demo" / "qedo.mdb";
        std::filesystem::create_directories(bin);
        if (c.defaultThere) {
            std::ofstream(bin / "qedo.mdb") << "any";
        }
        if (c.demoThere) {
            std::filesystem::create_directories(demo.parent_path());
            std::ofstream(demo) << "any";
        }
        std::string expected = c.expected;
        for (std::size_t at; (at = expected.find("DEMO")) != std::string::npos;) {
            expected.replace(at, 4, demo.string());
        }
        EXPECT_EQ(MainModule::MissingDefaultDatabaseHint(bin.string(), c.program), expected)
            << c.name;
        EXPECT_EQ(MainModule::InstalledDemoDatabase(bin.string()), c.demoThere ? demo.string() : "")
            << c.name;
    }
}

TEST(ConnectionString, IsBuiltFromTheFolderWithOneSeparator)
{
    const struct
    {
        std::string folder;
        std::string text;
    } cases[] = {
        {"/opt/viewer", "Provider=Microsoft.Jet.OLEDB.3.51;Data Source=/opt/viewer/qedo.mdb;"},
        {"/opt/viewer/", "Provider=Microsoft.Jet.OLEDB.3.51;Data Source=/opt/viewer/qedo.mdb;"},
        {"/", "Provider=Microsoft.Jet.OLEDB.3.51;Data Source=/qedo.mdb;"},
        {"/opt/my viewer",
         "Provider=Microsoft.Jet.OLEDB.3.51;Data Source=/opt/my viewer/qedo.mdb;"},
        // A path is not configuration syntax: where the text's own syntax would cut it, quoted.
        {"/opt/a;b", "Provider=Microsoft.Jet.OLEDB.3.51;Data Source=\"/opt/a;b/qedo.mdb\";"},
        {"/opt/say \"hi\"",
         "Provider=Microsoft.Jet.OLEDB.3.51;Data Source=\"/opt/say \"\"hi\"\"/qedo.mdb\";"},
        {" /lead", "Provider=Microsoft.Jet.OLEDB.3.51;Data Source=\" /lead/qedo.mdb\";"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MainModule::ConnectionString(c.folder), c.text) << c.folder;
    }
}

TEST(NullToDefault, ReplacesOnlyNull)
{
    const std::optional<FieldValue> none;
    const struct
    {
        const char *name;
        FieldValue value;
        std::optional<FieldValue> fallback;
        FieldValue expected;
    } cases[] = {
        {"NullWithoutDefault", FieldValue::Null(), none, FieldValue::FromInt16(0)},
        {"NullWithEmptyText", FieldValue::Null(), FieldValue::FromText(""),
         FieldValue::FromText("")},
        {"TextWithAnyDefault", FieldValue::FromText("A1"), FieldValue::FromInt16(0),
         FieldValue::FromText("A1")},
        {"EmptyStaysEmpty", FieldValue(), FieldValue::FromText(""), FieldValue()},
        {"NumberWithNullDefault", FieldValue::FromInt16(5), FieldValue::Null(),
         FieldValue::FromInt16(5)},
        {"NullWithNullDefault", FieldValue::Null(), FieldValue::Null(), FieldValue::FromInt16(0)},
        {"EmptyTextIsNotNull", FieldValue::FromText(""), FieldValue::FromText("x"),
         FieldValue::FromText("")},
        {"ZeroIsNotNull", FieldValue::FromDouble(0), FieldValue::FromDouble(7),
         FieldValue::FromDouble(0)},
        {"NullWithNumberDefault", FieldValue::Null(), FieldValue::FromDouble(2.5),
         FieldValue::FromDouble(2.5)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MainModule::NullToDefault(c.value, c.fallback), c.expected) << c.name;
    }
}

}  // namespace

namespace {

TEST_F(MainModuleTest, AGivenFileIsOpenedInsteadOfTheOneBesideTheExecutable)
{
    WriteDatabase();  // qedo.mdb beside the "executable", which must not be opened
    testsupport::TempDir other;
    const std::string chosen =
        fixtures::Write(other, "CREATE TABLE T (A SMALLINT);", jet::Format::Jet4, "parts; 2.accdb");
    EXPECT_TRUE(MainModule::Main(chosen));
    EXPECT_EQ(platform.loads, 1);
    EXPECT_TRUE(platform.boxes.empty());
    ASSERT_TRUE(MainModule::gConnection);
    EXPECT_EQ(MainModule::gConnection->DataSource(), chosen);
    EXPECT_EQ(MainModule::DefaultDatabasePath(), dir.File("qedo.mdb"));
}

TEST_F(MainModuleTest, AGivenFileThatCannotBeOpenedGivesTheStartUpMessageNamingIt)
{
    WriteDatabase();
    const struct
    {
        const char *name;
        const char *content;  // nullptr: no file
    } cases[] = {{"missing.mdb", nullptr}, {"empty.mdb", ""}, {"foreign.mdb", "%PDF-1.4"}};
    for (const auto &c : cases) {
        platform.boxes.clear();
        const std::string path = dir.File(c.name);
        if (c.content)
            std::ofstream(path, std::ios::binary) << c.content;
        EXPECT_FALSE(MainModule::Main(path)) << c.name;
        EXPECT_EQ(platform.loads, 0);
        ASSERT_EQ(platform.boxes.size(), 1u) << c.name;
        EXPECT_NE(platform.boxes[0].first.find(path), std::string::npos) << platform.boxes[0].first;
        EXPECT_EQ(platform.boxes[0].second, MsgBoxStyle::Critical);
        EXPECT_FALSE(MainModule::gConnection);
    }
}

TEST(ConnectionStringForFile, IsAbsoluteAndQuotedWhereTheSyntaxWouldCutIt)
{
    const std::string cwd = std::filesystem::current_path().string();
    const struct
    {
        std::string path;
        std::string source;
    } cases[] = {
        {"/data/parts.mdb", "/data/parts.mdb"},
        {"/data/../data/./parts.mdb", "/data/parts.mdb"},
        {"parts.accdb", cwd + "/parts.accdb"},
        {"/data/a;b.mdb", "\"/data/a;b.mdb\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MainModule::ConnectionStringForFile(c.path),
                  "Provider=Microsoft.Jet.OLEDB.3.51;Data Source=" + c.source + ";")
            << c.path;
}

TEST(ConnectionStringForFile, PassesADatabaseServerTextAsItStands)
{
    for (const std::string text :
         {"postgresql://db1/plm", "postgres://db1:5433/plm?sslmode=require",
          "Provider=PostgreSQL;host=db1;dbname=plm;", "provider=postgresql;host=/run/pg;"}) {
        EXPECT_EQ(MainModule::ConnectionStringForFile(text), text);
    }
}

// The one question above data access, asked of MainModule: the same answer the providers give.
TEST(NamesServer, AnswersAsTheConnectionDoesForServersFilesAndPasswords)
{
    struct Case
    {
        const char *text;
        bool server;
        bool password;
    };
    const Case cases[] = {
        {"postgresql://db1/plm", true, false},
        {"postgres://viewer:secret@db1/plm", true, true},
        {"Provider=PostgreSQL;host=db1;dbname=plm;", true, false},
        {"provider=postgresql;host=db1;password=secret;", true, true},
        {"Provider=Microsoft.Jet.OLEDB.3.51;Data Source=/opt/app/qedo.mdb;", false, false},
        {"/opt/app/qedo.mdb", false, false},
        {"qedo.mdb", false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MainModule::NamesServer(c.text), c.server) << c.text;
        EXPECT_EQ(MainModule::NamesServer(c.text), ado::Connection::NamesServer(c.text)) << c.text;
        EXPECT_EQ(MainModule::HoldsPassword(c.text), c.password) << c.text;
    }
}

}  // namespace
