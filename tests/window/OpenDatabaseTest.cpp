// Opening another database while the window runs: from File > Open Recent, by dropping a file
// on the window, and from the command line's FILE; what is shown after success and after
// failure, and the caption.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "WindowSession.h"
#include "WindowTexts.h"
#include "jetwriter/JetWriter.h"
#include "start/MainModule.h"
#include "window/shell/MainMenu.h"
#include "window/shell/RecentFiles.h"

namespace {

const std::string FirstRows =
    "INSERT INTO PART000 VALUES ('P1', 'Pump', 'P1');"
    "INSERT INTO BOM000 VALUES ('P1', 'M1', 1);"
    "INSERT INTO MATL001 VALUES ('M1', 'Screw', 4);";
const std::string SecondRows =
    "INSERT INTO PART000 VALUES ('G7', 'Gearbox', 'G7'), ('G8', 'Gear', 'G8');"
    "INSERT INTO BOM000 VALUES ('G7', 'S1', 2), ('G8', 'S1', 1);";

/// What the window shows, to compare before and after.
struct Shown
{
    QStringList chooser;
    std::string tree;
    QStringList details;
    QString caption;
    std::string database;
    bool operator==(const Shown &) const = default;
};

Shown Capture(frmMain &form)
{
    Shown s;
    for (int i = 0; i < form.PartChooser()->count(); ++i)
        s.chooser << form.PartChooser()->itemText(i);
    s.tree = TreeText(form);
    s.details = DetailCaptionsAndTexts(form);
    s.caption = form.windowTitle();
    s.database = form.DatabasePath().toStdString();
    return s;
}

void PrintTo(const Shown &s, std::ostream *os)
{
    *os << s.caption.toStdString() << " / " << s.database << " / "
        << s.chooser.join(",").toStdString() << "\n"
        << s.tree;
}

/// Opens `path` through File > Open Recent, as the user picks it there.
void OpenThroughRecentMenu(frmMain &form, const std::string &path)
{
    form.Menu()->SetRecentFiles({QString::fromStdString(path)});
    emit form.Menu()->RecentMenu()->aboutToShow();  // the menu looks at the files as it opens
    QAction *entry = form.Menu()->RecentMenu()->actions().value(0);
    ASSERT_NE(entry, nullptr);
    if (entry->isEnabled())
        entry->trigger();
    else  // a vanished file: the entry cannot be picked, so try it as a drop would
        form.OpenDatabaseFile(QString::fromStdString(path));
}

/// Drops `path` on the chooser's text field, which passes file drops to the window.
void Drop(frmMain &form, const std::string &path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    data.setText(QString::fromStdString(path));  // as file managers offer it too
    QWidget *target = form.PartChooser()->lineEdit();
    const QPoint at(5, 5);
    // The toolkit gives a drag to the first widget from the one under the mouse up to the
    // window that takes drops.
    while (target != nullptr && !target->acceptDrops())
        target = target->parentWidget();
    ASSERT_EQ(target, &form);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_NE(form.PartChooser()->currentText(), QString::fromStdString(path))
        << "typed, not opened";
}

enum class Way { RecentMenu, Drop };

struct OpenCase
{
    const char *name;
    Way way;
};

class OpenAnother : public testing::TestWithParam<OpenCase>
{
protected:
    void SetUp() override
    {
        session = std::make_unique<WindowSession>(std::string("open_") + GetParam().name,
                                                  WindowSession::Tables() + FirstRows);
        ASSERT_TRUE(session->Start());
        form = session->Form();
        session->Load("P1", 0);
    }
    void Open(const std::string &path)
    {
        if (GetParam().way == Way::RecentMenu)
            OpenThroughRecentMenu(*form, path);
        else
            Drop(*form, path);
    }
    std::string Write(const std::string &name, const std::string &sql, jet::Format format)
    {
        const std::string path = session->Folder() + "/" + name;
        jet::WriteFromSqlScript(sql, path, format);
        return path;
    }

    std::unique_ptr<WindowSession> session;
    frmMain *form = nullptr;
};

TEST_P(OpenAnother, SuccessShowsTheNewDatabaseAndRemembersIt)
{
    const std::string path =
        Write("gears 2.accdb", WindowSession::Tables() + SecondRows, jet::Format::Jet4);
    Open(path);
    EXPECT_TRUE(session->Messages().calls.empty()) << session->Messages().calls.front().text;
    const Shown after = Capture(*form);
    EXPECT_EQ(after.chooser, (QStringList{"G7", "G8"}));
    EXPECT_EQ(after.tree, "");
    EXPECT_EQ(after.caption, QStringLiteral("gears 2.accdb - Vantorel"));
    EXPECT_EQ(after.database, path);
    EXPECT_EQ(MainModule::gConnection, form->Connection());
    EXPECT_EQ(form->RootPart(), nullptr);
    for (int i = 0; i < frmMain::DetailRows; ++i)
        EXPECT_TRUE(form->DetailText(i)->text().isEmpty()) << i;
    EXPECT_EQ(form->PartChooser()->currentText(), QString());
    EXPECT_EQ(RecentFiles::Files().value(0), QString::fromStdString(path));

    session->Load("G7", 1);  // the new database answers the loads
    EXPECT_EQ(TreeText(*form), "1 [1] G7, Gearbox +\n  2 [2] S1, S1\n");

    // Back to the database beside the executable: the caption is the title alone again.
    Open(session->Folder() + "/qedo.mdb");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Vantorel"));
    EXPECT_EQ(Capture(*form).chooser, QStringList{"P1"});
}

TEST_P(OpenAnother, FailureNamesTheFileOnceAndKeepsWhatWasShown)
{
    const struct
    {
        const char *name;
        const char *raw;          // bytes of the file; nullptr: a writer-made one or none
        const char *sql;          // writer-made from this when not null
        const char *messagePart;  // beside the path
    } cases[] = {
        {"missing.mdb", nullptr, nullptr, "does not exist"},
        {"empty.mdb", "", nullptr, ""},
        {"foreign.mdb", "%PDF-1.4 this is no database", nullptr, ""},
        {"no bom.mdb", nullptr, "CREATE TABLE PART000 (PARTID TEXT(20), PROCPLANID TEXT(20));",
         "BOM000"},
    };
    const Shown before = Capture(*form);
    const auto connection = MainModule::gConnection;
    for (const auto &c : cases) {
        session->Messages().calls.clear();
        const std::string path = session->Folder() + "/" + c.name;
        if (c.raw)
            std::ofstream(path, std::ios::binary) << c.raw;
        if (c.sql)
            jet::WriteFromSqlScript(c.sql, path, jet::Format::Jet3);
        Open(path);
        ASSERT_EQ(session->Messages().calls.size(), 1u) << c.name;
        const auto &call = session->Messages().calls.front();
        EXPECT_NE(call.text.find(path), std::string::npos) << call.text;
        EXPECT_NE(call.text.find(c.messagePart), std::string::npos) << call.text;
        EXPECT_EQ(call.style, MainModule::MsgBoxStyle::Exclamation);
        EXPECT_EQ(Capture(*form), before) << c.name;
        EXPECT_EQ(MainModule::gConnection, connection);
        EXPECT_EQ(form->Connection(), connection);
        EXPECT_NE(RecentFiles::Files().value(0), QString::fromStdString(path));
    }
    session->Load("P1", 1);  // the old database still answers
    EXPECT_EQ(TreeText(*form), "1 [1] P1, Pump +\n  2 [2] M1, Screw\n");
}

INSTANTIATE_TEST_SUITE_P(Window, OpenAnother,
                         testing::Values(OpenCase{"recent_menu", Way::RecentMenu},
                                         OpenCase{"drop", Way::Drop}),
                         [](const testing::TestParamInfo<OpenCase> &p) {
                             return std::string(p.param.name);
                         });

TEST(OpenDatabase, DropsOfSeveralFilesOrOfNoFileAreRefused)
{
    WindowSession session("drop_refused", WindowSession::Tables() + FirstRows);
    ASSERT_TRUE(session.Start());
    QMimeData several;
    several.setUrls({QUrl::fromLocalFile("/a.mdb"), QUrl::fromLocalFile("/b.mdb")});
    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.org/a.mdb"))});
    for (QMimeData *data : {&several, &remote}) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(session.Form(), &enter);
        EXPECT_FALSE(enter.isAccepted());
    }
}

TEST(OpenDatabase, AFileFromTheCommandLineIsNamedInTheCaption)
{
    WindowSession session("caption", WindowSession::Tables() + FirstRows);
    const std::string other = session.Folder() + "/plant 4.mdb";
    std::filesystem::copy_file(session.Folder() + "/qedo.mdb", other);
    ASSERT_TRUE(MainModule::Main(other));
    EXPECT_EQ(session.Form()->windowTitle(), QStringLiteral("plant 4.mdb - Vantorel"));
    EXPECT_EQ(session.Form()->DatabasePath().toStdString(), other);
}

}  // namespace
