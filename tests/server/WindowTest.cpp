// The viewer's window on the server shows what it shows on the Jet file: the part chooser, the
// tree of every part with and without operations, and the details of every node.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <string>

#include <gtest/gtest.h>

#include "RecordingMessageBoxes.h"
#include "ServerFixture.h"
#include "start/MainModule.h"
#include "window/Node.h"
#include "window/Nodes.h"
#include "window/frmMain.h"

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
                    for (int row = 0; row < frmMain::DetailRows; ++row) {
                        text += "  " + form.DetailLabel(row)->text().toStdString() + ": " +
                                form.DetailText(row)->text().toStdString() + "\n";
                    }
                    for (int r = 0; r < form.ResourceList()->count(); ++r) {
                        text += "  resource " + form.ResourceList()->item(r)->text().toStdString() +
                                "\n";
                    }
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
    for (int row = 0; row < frmMain::DetailRows; ++row) {
        text += form.DetailText(row)->text().toStdString() + "\n";
    }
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

}  // namespace
