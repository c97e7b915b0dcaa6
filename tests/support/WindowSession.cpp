/*
 * Runs the application's main window for a test against a folder that holds its database. A
 * constructor installs the platform in MainModule, Start() runs the module's Main(), and the other
 * methods drive the form either by mouse clicks or by calling its handlers. The destructor undoes
 * this in reverse.
 */
#include "WindowSession.h"

#include <unistd.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <atomic>
#include <filesystem>
#include <utility>

#include <gtest/gtest.h>

#include "ProductTables.h"
#include "WindowTexts.h"
#include "jetwriter/JetWriter.h"
#include "start/MainModule.h"

namespace {
std::atomic<int> g_sessions{0};
}

WindowSession::WindowSession(const std::string &name, const std::optional<std::string> &sql)
    : m_folder(testing::TempDir() + "vantorel_window_" + name + "_" + std::to_string(::getpid()) +
               "_" + std::to_string(g_sessions++)),
      m_ownsFolder(true)
{
    // The process id and counter keep sessions apart, but a later process can get the same id, so
    // leftovers of a crashed run are cleared first.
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

// Works on a folder the caller provides: it writes no database, leaves the QSettings path as it is
// and does not claim ownership of the folder.
WindowSession::WindowSession(std::string folder)
    : m_folder(std::move(folder)),
      m_platform(std::make_unique<AppPlatform>(m_messages, QString::fromStdString(m_folder)))
{
    MainModule::SetPlatform(m_platform.get());
}

WindowSession::~WindowSession()
{
    Close();
    // After a failed start the module may still hold the connection it created.
    MainModule::gConnection.reset();
    // MainModule holds a plain pointer, so it is cleared before the platform it points to is
    // destroyed.
    MainModule::SetPlatform(nullptr);
    m_platform.reset();
    if (m_ownsFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

bool WindowSession::Start()
{
    return MainModule::Main();
}

void WindowSession::Load(const std::string &text, int index)
{
    // The form must exist, so call this only after a successful Start().
    frmMain &form = *Form();
    form.PartChooser()->setEditText(QString::fromStdString(text));
    QTest::mouseClick(form.LoadButton(index), Qt::LeftButton);
}

// Calls the handler directly, so it runs even where a disabled button would ignore the click of
// Load().
void WindowSession::LoadByHandler(const std::string &text, int index)
{
    frmMain &form = *Form();
    form.PartChooser()->setEditText(QString::fromStdString(text));
    form.cmdLoad_Click(static_cast<std::int16_t>(index));
}

void WindowSession::ClickByHandler(int index)
{
    frmMain &form = *Form();
    form.tvwPieceList_NodeClick(form.PieceListNodes().Item(index));
}

void WindowSession::Close()
{
    // Does nothing without a form or while one is already unloading, so a second call is harmless.
    if (frmMain *form = Form(); form != nullptr && !form->IsUnloading())
        form->close();
}

std::string WindowSession::Tables()
{
    return ProductTables();
}

std::string EverythingShown(WindowSession &session)
{
    frmMain &form = *session.Form();
    std::string out = TreeText(form, TreeFormat::ImageLoop);
    // Node numbers start at 1. The tree's text was taken before these clicks.
    for (int node = 1; node <= form.PieceListNodes().Count(); ++node) {
        session.ClickByHandler(node);
        out += std::to_string(node) + ":";
        for (const std::string &shown : DetailsShown(form))
            out += " [" + shown + "]";
        out += "\n";
    }
    for (const RecordingMessageBoxes::Call &call : session.Messages().calls)
        out += "message " + call.text + "\n";
    return out;
}
