#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "RecordingMessageBoxes.h"
#include "window/frmMain.h"
#include "window/shell/AppPlatform.h"

/// One start of the viewer as the executable does it, on a folder of its own: qedo.mdb in it is
/// written by our Jet writer from readable SQL (or left out), the platform is the real one with
/// recorded message boxes, and Start() runs MainModule::Main().
class WindowSession
{
public:
    /// The folder gets a qedo.mdb written from `sql`, or none for std::nullopt. Throws when the
    /// file cannot be written.
    WindowSession(const std::string &name, const std::optional<std::string> &sql);
    /// Closes the window (which unloads it) when it is still open and removes the folder.
    ~WindowSession();
    WindowSession(const WindowSession &) = delete;
    WindowSession &operator=(const WindowSession &) = delete;

    /// MainModule::Main(): true when the window was loaded.
    bool Start();
    /// The loaded window, or nullptr.
    frmMain *Form() const { return m_platform->MainForm(); }
    RecordingMessageBoxes &Messages() { return m_messages; }
    const std::string &Folder() const { return m_folder; }

    /// Puts `text` into the chooser and presses cmdLoad(index) with the mouse.
    void Load(const std::string &text, int index);

    /// The CREATE TABLE statements of every table the viewer reads.
    static std::string Tables();

private:
    std::string m_folder;
    RecordingMessageBoxes m_messages;
    std::unique_ptr<AppPlatform> m_platform;
};

/// Lets GoogleTest print texts readably.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

/// The tree as indented text, a line per node: "<index> [<image>] <text>", a trailing " +" on
/// open nodes, two blanks of indentation per level.
std::string TreeText(frmMain &form);
