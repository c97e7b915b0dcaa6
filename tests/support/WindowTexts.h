#pragma once

#include <QStringList>
#include <string>
#include <vector>

#include "window/frmMain.h"

/// The two ways the tests write the piece-list tree; both indent two blanks per level and write
/// the tree as the view shows it, top to bottom.
enum class TreeFormat {
    /// "<index> [<image>] <text>", a trailing " +" on open nodes.
    IndexImageOpen,
    /// "<image> <text>", a trailing " (loop)" on a node that the model marked as closing a loop.
    ImageLoop,
};

/// The piece-list tree of `form` as text, a line per node in `format`. Walks without recursion,
/// so a tree of any depth can be written.
std::string TreeText(frmMain &form, TreeFormat format = TreeFormat::IndexImageOpen);

/// Number of nodes and the deepest level (the root is level 0) of the piece-list tree.
struct TreeShape
{
    int nodes = 0;
    int depth = -1;
};
TreeShape Shape(frmMain &form);

/// The captions of the details panel's rows, top to bottom.
QStringList DetailCaptions(frmMain &form);
/// The texts of the details panel's rows, top to bottom.
QStringList DetailTexts(frmMain &form);
/// Caption and text of each row in turn: caption 0, text 0, caption 1, ...
QStringList DetailCaptionsAndTexts(frmMain &form);
/// The resource list's entries, whether it is shown or not.
QStringList ResourceEntries(frmMain &form);

/// What the details panel shows: the row texts, then the resource list's entries
/// ("res <entry>") when it is visible.
std::vector<std::string> DetailsShown(frmMain &form);
