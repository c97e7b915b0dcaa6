#pragma once

#include <QtGlobal>

class QTreeView;

/// Room for the rows a tree view lays out. The view keeps an entry for every row it shows in
/// one list that grows by doubling its bytes: a million rows of 40 bytes take 64 MiB where
/// 40 MB hold them. Made at once, before the rows are laid out, the list takes what they need.
///
/// The view's list is reached through the toolkit's internal headers, which a build may lack;
/// and it is used only with the toolkit version the program was built with. Otherwise the view
/// grows its list as it always does: nothing else changes.
class ViewRows
{
public:
    /// True when the list of rows can be reserved with the toolkit running.
    static bool CanReserve();
    /// Gives `view`, which lays out no rows yet (its model just reset), room for exactly `rows`
    /// rows, handing back the room it kept from the tree shown before. Does nothing when the
    /// view has rows laid out, when `rows` is not positive or when CanReserve() is false.
    static void Reserve(QTreeView *view, qsizetype rows);
    /// The rows `view` has room for; -1 when CanReserve() is false.
    static qsizetype Room(const QTreeView *view);
};
