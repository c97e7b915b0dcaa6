/*
 * Runs the program's real start-up on a throwaway folder, so that a test can drive the main window
 * as a user would. The constructor prepares the folder, database, settings path and platform;
 * Start then opens the window, which Load needs before it can type a part and click a button. The
 * settings path and MainModule's platform are process-wide, so the session constructed last
 * determines both.
 */
#include "WindowSession.h"

#include <unistd.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTreeView>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "ProductTables.h"
#include "ViewWalk.h"
#include "jetwriter/JetWriter.h"
#include "start/MainModule.h"

namespace {
std::atomic<int> g_sessions{0};
}

// The process id and the counter keep folders apart between parallel runs and between sessions of
// the same name.
WindowSession::WindowSession(const std::string &name, const std::optional<std::string> &sql)
    : m_folder(testing::TempDir() + "vantorel_window_" + name + "_" + std::to_string(::getpid()) +
               "_" + std::to_string(g_sessions++))
{
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    if (sql)
        jet::WriteFromSqlScript(*sql, m_folder + "/qedo.mdb", jet::Format::Jet3);
    // Recent files go to a config folder of the session's own, never the user's.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(m_folder + "/config"));
    m_platform = std::make_unique<AppPlatform>(m_messages, QString::fromStdString(m_folder));
    MainModule::SetPlatform(m_platform.get());
}

WindowSession::~WindowSession()
{
    // A window the test has already closed is left alone. The form goes before the connection, and
    // MainModule drops its platform pointer before the platform is destroyed.
    if (frmMain *form = Form(); form != nullptr && !form->IsUnloading())
        form->close();
    MainModule::gConnection.reset();
    MainModule::SetPlatform(nullptr);
    m_platform.reset();
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

bool WindowSession::Start()
{
    return MainModule::Main();
}

void WindowSession::Load(const std::string &text, int index)
{
    frmMain &form = *Form();
    form.PartChooser()->setEditText(QString::fromStdString(text));
    QTest::mouseClick(form.LoadButton(index), Qt::LeftButton);
}

std::string WindowSession::Tables()
{
    return ProductTables();
}

// An expanded node 2 at depth 1 with image 5 and text "M1, Bolt" gives "  2 [5] M1, Bolt +".
std::string TreeText(frmMain &form)
{
    Nodes &nodes = form.PieceListNodes();
    std::string out;
    // Walk the view's model so that the text shows the tree as the user sees it.
    WalkView(*form.PieceListView()->model(), [&](const QModelIndex &index, int depth) {
        const std::int32_t node = nodes.IndexOf(index);
        const Node item = nodes.Item(node);
        out += std::string(std::size_t(depth) * 2, ' ') + std::to_string(node) + " [" +
               std::to_string(item.Image()) + "] " + index.data().toString().toStdString() +
               (item.Expanded() ? " +" : "") + "\n";
    });
    return out;
}
