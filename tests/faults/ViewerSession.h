#pragma once

#include <memory>
#include <string>
#include <vector>

#include "RecordingMessageBoxes.h"
#include "window/frmMain.h"
#include "window/shell/AppPlatform.h"

/// One run of the viewer in this process, started the way the executable starts it: the real
/// platform layer with its frmMain, message boxes recorded in a RecordingMessageBoxes, and qedo.mdb
/// looked for in `folder` (which the caller fills and removes). Needs a QApplication.
class ViewerSession
{
public:
    explicit ViewerSession(std::string folder);
    /// Closes the window when it is still open (running its unload handler) and lets go of
    /// whatever start-up left behind.
    ~ViewerSession();
    ViewerSession(const ViewerSession &) = delete;
    ViewerSession &operator=(const ViewerSession &) = delete;

    /// Runs MainModule::Main(): true when the window was loaded and shown.
    bool Start();
    /// The loaded window, or nullptr.
    frmMain *Form() const { return m_platform->MainForm(); }
    RecordingMessageBoxes &Messages() { return m_messages; }
    const std::string &Folder() const { return m_folder; }
    std::string DatabasePath() const { return m_folder + "/qedo.mdb"; }

    /// Types `text` into the part chooser and runs the load handler for button `index`.
    void Load(const std::string &text, int index);
    /// Runs the node-click handler for the node with `index`.
    void Click(int index);

    /// Closes the window: its unload handler runs and the program's shutdown with it.
    void Close();

private:
    std::string m_folder;
    RecordingMessageBoxes m_messages;
    std::unique_ptr<AppPlatform> m_platform;
};

/// The piece-list tree as indented text, a line per node: "<image> <text>", two blanks of
/// indentation per level, " (loop)" after a node that the model marked as closing a loop.
/// Walks without recursion, so a tree of any depth can be written.
std::string TreeText(frmMain &form);

/// What the details panel shows: the five text boxes, then the resource list's entries
/// ("res <entry>") when it is visible.
std::vector<std::string> DetailsShown(frmMain &form);

/// Everything the window shows after the last load: the tree text, then for a click on every
/// node in turn what the details panel shows, then the message boxes. Clicks every node, so
/// keep the tree small.
std::string EverythingShown(ViewerSession &session);

/// Number of nodes and the deepest level (the root is level 0) of the piece-list tree.
struct TreeShape
{
    int nodes = 0;
    int depth = -1;
};
TreeShape Shape(frmMain &form);
