#pragma once

#include <QtGlobal>

class QModelIndex;
class QTreeView;

/// Room for the rows a tree view lays out, and open rows recorded ahead of their layout. The view
/// keeps an entry for every row it shows in one list that grows by doubling its bytes: a million
/// rows of 40 bytes take 64 MiB where 40 MB hold them. Made at once, before the rows are laid out,
/// the list takes what they need.
///
/// A tree shown in pieces opens many rows that are not laid out yet, a piece at a time: each
/// is recorded as open at once, as the view does for every row while its layout is due.
///
/// The view's list is reached through the toolkit's internal headers, which a build may lack;
/// and it is used only with the toolkit version the program was built with. Otherwise the view
/// grows its list as it always does, and its user records every open row while the view's
/// layout is due: nothing else changes.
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

    /// True when RecordOpen works with the toolkit running (as CanReserve).
    static bool CanRecordOpen();
    /// Records `index` of `view`'s model as open without a layout and without a search of the
    /// rows: the view shows it open once its parent's rows are laid out. Opening a row the
    /// view does not lay out yet otherwise searches every row it lays out, one by one. Does
    /// nothing when CanRecordOpen() is false or `index` is not of the view's model.
    static void RecordOpen(QTreeView *view, const QModelIndex &index);
    /// Makes `view`'s next search for the place of a row start at the top row. The view starts
    /// each search where the last one ended and goes through every row between: after a large
    /// tree was laid out piece by piece down to its last rows, making the top row current would
    /// go through all of them. Does nothing when CanRecordOpen() is false.
    static void SearchFromTop(QTreeView *view);
};
