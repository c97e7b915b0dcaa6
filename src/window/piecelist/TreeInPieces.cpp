#include "window/piecelist/TreeInPieces.h"

#include <QEventLoop>
#include <QTimer>
#include <QTreeView>

void TreeInPieces::Show(QTreeView *view, bool large,
                        const std::function<void(Nodes::Opening)> &show,
                        const std::function<bool()> &openNextPieces)
{
    if (!large) {
        show(Nodes::Opening::AtOnce);
        return;
    }
    view->setUpdatesEnabled(false);
    struct Resume
    {
        QWidget *view;
        ~Resume() { view->setUpdatesEnabled(true); }
    } resume{view};
    const auto turn = [] {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    };
    // The nodes shown go in a turn of their own (the view lets go of every open row).
    view->collapseAll();
    turn();
    show(Nodes::Opening::InPieces);
    turn();
    while (openNextPieces())
        turn();
    turn();
}
