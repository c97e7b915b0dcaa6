/*
 * Reaches into a tree view's private list of laid-out rows to size it ahead, read its capacity,
 * record open rows and reset where its searches start. Each entry point first checks that the
 * running Qt is the version compiled against; without VANTOREL_VIEW_ROWS they do nothing and
 * report false or -1.
 */
#include "window/piecelist/ViewRows.h"

#include <QTreeView>
#include <cstring>

#ifdef VANTOREL_VIEW_ROWS
#include <QtWidgets/private/qtreeview_p.h>
#endif

namespace {
#ifdef VANTOREL_VIEW_ROWS
QTreeViewPrivate *Private(const QTreeView *view)
{
    // The private part's layout is that of the version built with: used with no other.
    return static_cast<QTreeViewPrivate *>(QObjectPrivate::get(const_cast<QTreeView *>(view)));
}
#endif
}  // namespace

bool ViewRows::CanReserve()
{
#ifdef VANTOREL_VIEW_ROWS
    // Compared once a run, since the loaded Qt cannot change afterwards.
    static const bool same = std::strcmp(qVersion(), QT_VERSION_STR) == 0;
    return same;
#else
    return false;
#endif
}

void ViewRows::Reserve(QTreeView *view, qsizetype rows)
{
#ifdef VANTOREL_VIEW_ROWS
    if (view == nullptr || rows <= 0 || !CanReserve())
        return;
    QList<QTreeViewItem> &items = Private(view)->viewItems;
    if (!items.isEmpty())
        return;
    // An empty list may still hold the memory of an earlier tree, and reserve never shrinks, so
    // squeeze drops that first.
    items.squeeze();
    items.reserve(rows);
#else
    (void)view;
    (void)rows;
#endif
}

qsizetype ViewRows::Room(const QTreeView *view)
{
#ifdef VANTOREL_VIEW_ROWS
    if (view != nullptr && CanReserve())
        return Private(view)->viewItems.capacity();
#else
    (void)view;
#endif
    return -1;
}

bool ViewRows::CanRecordOpen()
{
    return CanReserve();
}

void ViewRows::RecordOpen(QTreeView *view, const QModelIndex &index)
{
#ifdef VANTOREL_VIEW_ROWS
    if (view == nullptr || !CanRecordOpen() || index.model() != view->model() || !index.isValid())
        return;
    Private(view)->storeExpanded(QPersistentModelIndex(index));
#else
    (void)view;
    (void)index;
#endif
}

void ViewRows::SearchFromTop(QTreeView *view)
{
#ifdef VANTOREL_VIEW_ROWS
    if (view != nullptr && CanRecordOpen())
        Private(view)->lastViewedItem = 0;
#else
    (void)view;
#endif
}
