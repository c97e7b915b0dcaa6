// What reaches the screen: after every load the window's pixels on the screen (its backing
// store, which the platform shows) are what its controls draw now, not an earlier state.

#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTreeView>
#include <string>

#include <gtest/gtest.h>

#include "WindowSession.h"

namespace {

/// P with two materials, A with one: trees of different sizes and texts.
std::string Sql()
{
    return WindowSession::Tables() +
           "INSERT INTO PART000 VALUES ('P', 'Pump', 'P'), ('A', 'Axle', 'A');"
           "INSERT INTO MATL001 VALUES ('M1', 'Casting', 1), ('M2', 'Shaft', 2);"
           "INSERT INTO BOM000 VALUES ('P', 'M1', 1), ('P', 'M2', 1), ('A', 'M2', 1);";
}

/// Whether the screen shows `control` of `form` as the control draws itself now.
bool ScreenShows(frmMain &form, QWidget &control)
{
    const QImage shown = form.screen()
                             ->grabWindow(form.winId())
                             .toImage()
                             .copy(control.geometry())
                             .convertToFormat(QImage::Format_RGB32);
    const QImage drawn = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return !shown.isNull() && shown == drawn;
}

TEST(Repaint, TheScreenShowsEveryLoadsTreeAndDetails)
{
    WindowSession session("repaint", Sql());
    ASSERT_TRUE(session.Start());
    ASSERT_NE(session.Form(), nullptr);
    frmMain &form = *session.Form();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Each load is held quiet all through, and waits at its first object until the window has
    // handled the events posted before, among them the paint request of its controls going
    // disabled as it starts: that request is used up while the window is quiet.
    form.SetQuietLoadTime(60000);
    form.SetLoadHookForTests([&form](frmMain::LoadStage stage, std::int64_t count) {
        if (stage == frmMain::LoadStage::Objects && count == 1) {
            QMetaObject::invokeMethod(
                &form, [] {}, Qt::BlockingQueuedConnection);
        }
    });
    int load = 0;
    for (const char *part : {"P", "A", "P", "A"}) {
        SCOPED_TRACE("load " + std::to_string(++load) + " of " + part);
        session.Load(part, 0);
        ASSERT_EQ(form.DetailText(0)->text().toStdString(), part);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return ScreenShows(form, *form.PieceListView()); }, 10000));
        EXPECT_TRUE(ScreenShows(form, *form.DetailText(0)));
    }
}

}  // namespace
