#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "RecordingMessageBoxes.h"
#include "window/frmMain.h"
#include "window/shell/AppPlatform.h"

/// One start of the viewer in this process, the way the executable starts it: the real platform
/// layer with its frmMain, message boxes recorded in a RecordingMessageBoxes, qedo.mdb looked for
/// in the session's folder, and Start() runs MainModule::Main(). Needs a QApplication; one
/// session at a time, since the module it sets up is the program's one.
class WindowSession
{
public:
    /// On a folder of its own, removed at the end: it gets a qedo.mdb written by our Jet writer
    /// from `sql`, or none for std::nullopt, and keeps recent files in a config folder inside it,
    /// never the user's. Throws when the file cannot be written.
    WindowSession(const std::string &name, const std::optional<std::string> &sql);
    /// On `folder`, which the caller fills and removes.
    explicit WindowSession(std::string folder);
    /// Closes the window when it is still open (running its unload handler), lets go of whatever
    /// start-up left behind and removes the folder when it is the session's own.
    ~WindowSession();
    WindowSession(const WindowSession &) = delete;
    WindowSession &operator=(const WindowSession &) = delete;

    /// MainModule::Main(): true when the window was loaded and shown.
    bool Start();
    /// The loaded window, or nullptr.
    frmMain *Form() const { return m_platform->MainForm(); }
    RecordingMessageBoxes &Messages() { return m_messages; }
    const std::string &Folder() const { return m_folder; }
    std::string DatabasePath() const { return m_folder + "/qedo.mdb"; }

    /// Puts `text` into the chooser and presses cmdLoad(index) with the mouse.
    void Load(const std::string &text, int index);
    /// Puts `text` into the chooser and runs the load handler cmdLoad_Click(index) itself.
    void LoadByHandler(const std::string &text, int index);
    /// Runs the node-click handler for the node with `index`.
    void ClickByHandler(int index);

    /// Closes the window when it is still open: its unload handler runs and the program's
    /// shutdown with it.
    void Close();

    /// The CREATE TABLE statements of every table the viewer reads.
    static std::string Tables();

private:
    std::string m_folder;
    bool m_ownsFolder = false;
    RecordingMessageBoxes m_messages;
    std::unique_ptr<AppPlatform> m_platform;
};

/// Everything the window shows after the last load: the tree text (TreeFormat::ImageLoop), then
/// for a click on every node in turn what the details panel shows (DetailsShown), then the
/// message boxes. Clicks every node, so keep the tree small.
std::string EverythingShown(WindowSession &session);

/// Lets GoogleTest print texts readably.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
