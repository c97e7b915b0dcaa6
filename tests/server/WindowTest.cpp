// The viewer's window on the server shows what it shows on the Jet file: the part chooser, the
// tree of every part with and without operations, and the details of every node.

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <string>

#include <gtest/gtest.h>

#include "RecordingMessageBoxes.h"
#include "ServerFixture.h"
#include "TestSupport.h"
#include "WindowTexts.h"
#include "start/MainModule.h"
#include "window/frmMain.h"
#include "window/piecelist/Node.h"
#include "window/piecelist/Nodes.h"
#include "window/shell/AppPlatform.h"
#include "window/shell/RecentFiles.h"

namespace {

using namespace serverfixture;

/// Everything the window shows, action by action, on `connection`.
std::string Shown(const std::shared_ptr<ado::Connection> &connection)
{
    RecordingMessageBoxes boxes;
    std::string text;
    MainModule::gConnection = connection;
    {
        frmMain form(boxes);
        form.Form_Load();
        QComboBox *chooser = form.PartChooser();
        for (int i = 0; i < chooser->count(); ++i) {
            text += "part " + chooser->itemText(i).toStdString() + "\n";
        }
        for (int i = 0; i < chooser->count(); ++i) {
            for (const std::int16_t index : {0, 1}) {
                chooser->setEditText(chooser->itemText(i));
                form.cmdLoad_Click(index);
                Nodes &nodes = form.PieceListNodes();
                for (std::int32_t n = 1; n <= nodes.Count(); ++n) {
                    Node node = nodes.Item(n);
                    text += std::to_string(n) + " [" + std::to_string(node.Image()) + "] " +
                            node.Text().toStdString() + "\n";
                    form.tvwPieceList_NodeClick(node);
                    const QStringList captions = DetailCaptions(form);
                    const QStringList texts = DetailTexts(form);
                    for (int row = 0; row < frmMain::DetailRows; ++row) {
                        text += "  " + captions[row].toStdString() + ": " +
                                texts[row].toStdString() + "\n";
                    }
                    for (const QString &entry : ResourceEntries(form))
                        text += "  resource " + entry.toStdString() + "\n";
                }
            }
        }
        form.Form_Unload();
    }
    MainModule::gConnection.reset();
    for (const auto &call : boxes.calls) {
        text += "message " + call.text + "\n";
    }
    return text;
}

/// The tree's node texts, in index order.
std::string NodeTexts(frmMain &form)
{
    std::string text;
    Nodes &nodes = form.PieceListNodes();
    for (std::int32_t n = 1; n <= nodes.Count(); ++n) {
        text += nodes.Item(n).Text().toStdString() + "\n";
    }
    return text;
}

TEST(Window, ALostServerIsReportedOnceAndTheNextLoadWorksOnTheOtherHost)
{
    SKIP_WITHOUT_SERVER();
    Import(DemoFile(), "window_failover");
    const auto standby = Standby("window_failover");
    RecordingMessageBoxes boxes;
    MainModule::gConnection = Open(ReplicaText(*standby, "window_failover"));
    {
        frmMain form(boxes);
        form.Form_Load();
        form.PartChooser()->setEditText("PMP-100");
        form.cmdLoad_Click(0);
        const std::string tree = NodeTexts(form);
        ASSERT_GT(tree.size(), 100u);
        ASSERT_TRUE(boxes.calls.empty());

        standby->Stop();
        form.cmdLoad_Click(0);
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].text.rfind("cmdLoad_Click: The connection to the PostgreSQL "
                                            "server host=" +
                                                Server()->Host(),
                                            0),
                  0u)
            << boxes.calls[0].text;
        EXPECT_EQ(NodeTexts(form), tree) << "the shown tree stays";

        form.cmdLoad_Click(0);
        EXPECT_EQ(boxes.calls.size(), 1u) << "the next load works on the primary";
        EXPECT_EQ(NodeTexts(form), tree);
        form.Form_Unload();
    }
    MainModule::gConnection.reset();
}

/// The texts of the details panel.
std::string Details(frmMain &form)
{
    std::string text;
    for (const QString &shown : DetailTexts(form))
        text += shown.toStdString() + "\n";
    return text;
}

TEST(Window, AChangeCommittedBetweenTwoClicksIsShownAtTheSecond)
{
    SKIP_WITHOUT_SERVER();
    Import(DemoFile(), "window_live");
    RecordingMessageBoxes boxes;
    MainModule::gConnection = Open(Server()->ConnectionText("window_live"));
    {
        frmMain form(boxes);
        form.Form_Load();
        form.PartChooser()->setEditText("PMP-100");
        form.cmdLoad_Click(0);
        const Node root = form.PieceListNodes().Item(1);
        form.tvwPieceList_NodeClick(root);
        const std::string before = Details(form);
        ASSERT_NE(before.find("Kreiselpumpe KP 100\n"), std::string::npos) << before;

        Server()->Exec(
            "UPDATE window_live.\"PART000\" SET \"DESCR\" = 'Pumpe, neu' WHERE "
            "\"PARTID\" = 'PMP-100'");
        form.tvwPieceList_NodeClick(root);
        const std::string after = Details(form);
        EXPECT_NE(after.find("Pumpe, neu\n"), std::string::npos) << after;
        EXPECT_EQ(after.find("Kreiselpumpe"), std::string::npos) << after;
        EXPECT_TRUE(boxes.calls.empty());
        form.Form_Unload();
    }
    MainModule::gConnection.reset();
}

TEST(Window, ShowsTheSameFromTheServerAsFromTheFile)
{
    SKIP_WITHOUT_SERVER();
    Import(DemoFile(), "window");
    const std::string fromFile =
        Shown(Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + DemoFile()));
    EXPECT_GT(fromFile.size(), 10000u) << fromFile;
    EXPECT_EQ(Shown(Open(Server()->ConnectionText("window"))), fromFile);
}

/// The chooser's entries, one a line.
std::string ChooserText(frmMain &form)
{
    std::string text;
    for (int i = 0; i < form.PartChooser()->count(); ++i) {
        text += form.PartChooser()->itemText(i).toStdString() + "\n";
    }
    return text;
}

/// The window as the program starts it (MainModule::Main through the real platform), with the
/// recent files in a config folder of its own.
class ServerWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(config.Path().string()));
        platform =
            std::make_unique<AppPlatform>(boxes, QString::fromStdString(Files().Path().string()));
        MainModule::SetPlatform(platform.get());
    }
    void TearDown() override
    {
        if (frmMain *form = platform->MainForm(); form != nullptr && !form->IsUnloading()) {
            form->close();
        }
        MainModule::gConnection.reset();
        MainModule::SetPlatform(nullptr);
        platform.reset();
    }

    testsupport::TempDir config;
    RecordingMessageBoxes boxes;
    std::unique_ptr<AppPlatform> platform;
};

TEST_F(ServerWindow, OpenServerShowsWhatTheFileShowsAndAFailureKeepsTheShownDatabase)
{
    SKIP_WITHOUT_SERVER();
    Import(DemoFile(), "window_open");
    ASSERT_TRUE(MainModule::Main(DemoFile()));
    frmMain &form = *platform->MainForm();
    const std::string fileParts = ChooserText(form);
    form.PartChooser()->setEditText("PMP-100");
    form.cmdLoad_Click(0);
    const std::string fileTree = NodeTexts(form);
    ASSERT_GT(fileTree.size(), 100u);

    for (const std::string &text :
         {Server()->Uri("window_open"), Server()->ConnectionText("window_open")}) {
        ASSERT_TRUE(form.OpenServer(QString::fromStdString(text))) << text;
        EXPECT_TRUE(boxes.calls.empty()) << boxes.calls.front().text;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("postgres - Vantorel"));
        EXPECT_EQ(ChooserText(form), fileParts);
        EXPECT_EQ(form.PieceListNodes().Count(), 0) << "the tree starts empty";
        form.PartChooser()->setEditText("PMP-100");
        form.cmdLoad_Click(0);
        EXPECT_EQ(NodeTexts(form), fileTree) << text;
        EXPECT_EQ(RecentFiles::Files().value(0), QString::fromStdString(text))
            << "the text as given is the most recent entry";
    }

    // Port 1 of a host that does not listen: nothing is reached, nothing shown changes.
    const QString caption = form.windowTitle();
    EXPECT_FALSE(form.OpenServer(QStringLiteral("postgresql://127.0.0.1:1/plm?connect_timeout=2")));
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text.rfind("The PostgreSQL server host=127.0.0.1 port=1 dbname=plm "
                                        "cannot be reached",
                                        0),
              0u)
        << boxes.calls[0].text;
    EXPECT_EQ(form.windowTitle(), caption);
    EXPECT_EQ(ChooserText(form), fileParts);
    EXPECT_EQ(NodeTexts(form), fileTree);

    // A text naming no server is refused by Open Server (File > Open takes files), and so is a
    // password, which no message repeats.
    EXPECT_FALSE(form.OpenServer(QString::fromStdString(DemoFile())));
    ASSERT_EQ(boxes.calls.size(), 2u);
    EXPECT_NE(boxes.calls[1].text.find("names no database server"), std::string::npos);
    EXPECT_FALSE(form.OpenServer(QStringLiteral("postgresql://viewer:s3cret@127.0.0.1:1/plm")));
    ASSERT_EQ(boxes.calls.size(), 3u);
    EXPECT_NE(boxes.calls[2].text.find("password"), std::string::npos) << boxes.calls[2].text;
    EXPECT_EQ(boxes.calls[2].text.find("s3cret"), std::string::npos) << boxes.calls[2].text;
    EXPECT_EQ(NodeTexts(form), fileTree);
    EXPECT_EQ(RecentFiles::Files().value(0),
              QString::fromStdString(Server()->ConnectionText("window_open")));
}

/// Texts with a secret, each typed into File > Open Server, given where a file goes (File > Open,
/// the command line, a dropped name) and added to the recent files: no message repeats the
/// secret, and the recent-files file never holds it.
TEST_F(ServerWindow, NoMessageAndNoRecentFileHoldsAPassword)
{
    SKIP_WITHOUT_SERVER();
    const std::string host = Server()->Host();
    const std::vector<std::string> texts = {
        "postgresql://viewer:S3cr%ZZet-Secret@127.0.0.1:1/db",
        "postgresql://viewer:pw-Secret@127.0.0.1:1/db",
        "postgresql://127.0.0.1:1/db?sslpassword=pw-Secret",
        Server()->ConnectionText("window_secret") + "sslpassword=pw-Secret;",
        Server()->ConnectionText("window_secret") + "password=pw-Secret;",
        "Provider=PostgresSQL;host=" + host + ";password=pw-Secret",
        "Provder=PostgreSQL;host=" + host + ";password=pw-Secret",
        "postgresq://viewer:pw-Secret@" + host + "/db",
        "host=" + host + " password=pw-Secret",
    };
    ASSERT_TRUE(MainModule::Main(DemoFile()));
    frmMain &form = *platform->MainForm();
    form.RememberDatabase();
    const QString ini = QSettings(QSettings::IniFormat, QSettings::UserScope,
                                  QStringLiteral("Vantorel"), QStringLiteral("vantorel"))
                            .fileName();
    for (const std::string &text : texts) {
        boxes.calls.clear();
        EXPECT_FALSE(form.OpenServer(QString::fromStdString(text))) << text;
        EXPECT_FALSE(form.OpenDatabaseFile(QString::fromStdString(text))) << text;
        ASSERT_EQ(boxes.calls.size(), 2u) << text;
        for (const auto &call : boxes.calls) {
            EXPECT_EQ(call.text.find("Secret"), std::string::npos) << text << ": " << call.text;
            EXPECT_EQ(call.text.find("S3cr"), std::string::npos) << text << ": " << call.text;
        }
        RecentFiles::Add(QString::fromStdString(text));
    }
    EXPECT_EQ(RecentFiles::Files(), QStringList{QString::fromStdString(DemoFile())});
    EXPECT_EQ(testsupport::ReadFile(ini.toStdString()).find("Secret"), std::string::npos);
    EXPECT_EQ(QFile::permissions(ini) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    // A list written by an earlier version that kept one: left out when read.
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vantorel"),
              QStringLiteral("vantorel"))
        .setValue(QStringLiteral("recentFiles"), QStringList{QString::fromStdString(texts[3]),
                                                             QString::fromStdString(DemoFile())});
    EXPECT_EQ(RecentFiles::Files(), QStringList{QString::fromStdString(DemoFile())});
}

TEST_F(ServerWindow, TheCommandLineOpensAServerUriAsItStands)
{
    SKIP_WITHOUT_SERVER();
    Import(DemoFile(), "window_start");
    ASSERT_TRUE(MainModule::Main(Server()->Uri("window_start")))
        << (boxes.calls.empty() ? "" : boxes.calls.front().text);
    frmMain &form = *platform->MainForm();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("postgres - Vantorel"));
    EXPECT_NE(ChooserText(form).find("PMP-100\n"), std::string::npos) << ChooserText(form);
    EXPECT_EQ(MainModule::gConnection->ServerConnectionText(), Server()->Uri("window_start"));
    form.RememberDatabase();
    EXPECT_EQ(RecentFiles::Files(),
              QStringList{QString::fromStdString(Server()->Uri("window_start"))});
    EXPECT_TRUE(boxes.calls.empty());
}

}  // namespace
