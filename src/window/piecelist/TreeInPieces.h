#pragma once

#include <functional>

#include "window/piecelist/Nodes.h"

class QTreeView;

/// Shows a new tree in a view so that the window goes on answering while a large one is laid
/// out: the view lays an open tree out in one pass, so a large tree is opened and laid out in
/// pieces, each in a turn of the event loop of its own.
class TreeInPieces
{
public:
    /// Runs `show`, which shows the new tree in `view` opened as asked. Not `large`: at once.
    /// Large: the tree shown before is closed in a turn of its own, `show` runs, and
    /// `openNextPieces` (true while pieces are left) opens the rest piece by piece, apart from
    /// the showing and from the first paint (which would lay the tree out at once if it came
    /// first). A turn runs what was posted before the timers that are due: in the turn after
    /// the showing the window answers and then the view's layout of the first piece (a timer)
    /// runs; after the last piece the window answers once more; only then may the view paint
    /// again, whatever `show` or `openNextPieces` do or throw (the closed tree shown before is
    /// never painted). What they throw passes on.
    static void Show(QTreeView *view, bool large, const std::function<void(Nodes::Opening)> &show,
                     const std::function<bool()> &openNextPieces);
};
