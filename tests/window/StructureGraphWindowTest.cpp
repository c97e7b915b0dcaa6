// View > Structure Graph in the real window, offscreen: the graph of the current node's part at
// 3 levels, its levels and operations, zoom, the exports (SVG as drawn, PNG at twice the size,
// PDF), and a graph too large refused with a message until the levels are lowered.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTreeView>
#include <string>

#include <gtest/gtest.h>

#include "GraphDrawing.h"
#include "ReportFixtures.h"
#include "TempDir.h"
#include "TestSupport.h"
#include "WindowSession.h"
#include "window/frmMain.h"
#include "window/graph/StructureGraphWindow.h"
#include "window/shell/MainMenu.h"

namespace {

/// Triggers View > Structure Graph and gives the window it opened, once it has drawn its graph
/// or said why not (a message box); nullptr when none opened.
StructureGraphWindow *OpenGraph(WindowSession &session)
{
    frmMain &form = *session.Form();
    QAction *action = nullptr;
    // The entry is looked up by object name, so a changed caption does not break the tests.
    for (QAction *entry : form.Menu()->ViewMenu()->actions()) {
        if (entry->objectName() == QStringLiteral("actStructureGraph")) {
            action = entry;
        }
    }
    if (action == nullptr) {
        // Records the failure without ending the test; the caller's ASSERT_NE on the returned
        // nullptr does that.
        ADD_FAILURE() << "View has no Structure Graph";
        return nullptr;
    }
    // Both snapshots are taken before the trigger. A message raised while the action runs then
    // counts as new, and a graph window that was already open is not taken for the one just
    // opened.
    const std::size_t messages = session.Messages().calls.size();
    const auto before = form.findChildren<StructureGraphWindow *>();
    action->trigger();
    StructureGraphWindow *window = nullptr;
    for (StructureGraphWindow *candidate : form.findChildren<StructureGraphWindow *>()) {
        if (!before.contains(candidate)) {
            window = candidate;
        }
    }
    if (window == nullptr) {
        return nullptr;
    }
    // The drawing may arrive only after trigger() has returned, so events are run until there is
    // an SVG or a new message. After 60 seconds the window is returned as it is, and the caller's
    // checks on its content fail instead of the test hanging.
    const QDeadlineTimer deadline(60000);
    while (window->Svg().isEmpty() && session.Messages().calls.size() == messages &&
           !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return window;
}

void CloseGraph(StructureGraphWindow *window)
{
    window->close();
    // Carries out at once a deletion that closing has posted, rather than leaving it to a later
    // event loop. The pointer must not be used after this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(StructureGraphWindowTest, DrawsTheCurrentNodesPartZoomsAndExports)
{
    WindowSession session("structure_graph", StructureSql());
    ASSERT_TRUE(session.Start());
    frmMain &form = *session.Form();
    session.Load("T", 0);
    QTreeView &tree = *form.PieceListView();
    // Row 0 under the root, which is itself row 0 of the model. The assertion below catches a
    // fixture whose first component is no longer A.
    const QModelIndex a = tree.model()->index(0, 0, tree.model()->index(0, 0));
    ASSERT_TRUE(a.data().toString().startsWith(QStringLiteral("A, ")))
        << a.data().toString().toStdString();
    // The graph is drawn for the current node, so this has to precede OpenGraph; the expected
    // title names A and not the loaded part T.
    tree.setCurrentIndex(a);

    StructureGraphWindow *window = OpenGraph(session);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(session.Messages().calls.empty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Structure graph of A"));
    EXPECT_EQ(window->LevelsBox()->value(), 3);
    EXPECT_EQ(window->LevelsBox()->minimum(), 1);
    EXPECT_EQ(window->LevelsBox()->maximum(), 9);
    // A uses M1 and S; S uses M2 and M3.
    testsupport::SvgDrawing drawing = testsupport::ReadSvg(window->Svg().toStdString());
    // The nodes are A, M1, S, M2 and M3; two edges leave A and two leave S.
    EXPECT_EQ(drawing.nodes, 5);
    EXPECT_EQ(drawing.edges, 4);
    EXPECT_TRUE(window->Drawing()->renderer()->isValid());

    const QSize size = window->DrawingSize();
    ASSERT_FALSE(size.isEmpty());
    // Until a zoom is chosen, a drawing larger than the window is shrunk to fit it.
    EXPECT_DOUBLE_EQ(window->Zoom(), 1);
    // Half the drawing's size in each direction forces the fit to shrink it. The posted events are
    // sent so that pending layout work is done before the zoom is read; the extra pixel in the
    // checks allows for rounding.
    window->resize(size.width() / 2, size.height() / 2);
    QApplication::sendPostedEvents();
    EXPECT_LT(window->Zoom(), 1);
    EXPECT_LE(window->Drawing()->width(), window->View()->viewport()->width() + 1);
    EXPECT_LE(window->Drawing()->height(), window->View()->viewport()->height() + 1);
    // A chosen zoom ends the automatic fit: the resize that follows must leave the drawing at
    // twice its size, within a pixel.
    window->SetZoom(2);
    window->resize(900, 640);
    QApplication::sendPostedEvents();
    EXPECT_NEAR(window->Drawing()->width(), 2 * size.width(), 1);
    EXPECT_NEAR(window->Drawing()->height(), 2 * size.height(), 1);
    // One step in takes the zoom from 2 to 2.5.
    window->findChild<QPushButton *>(QStringLiteral("cmdZoomIn"))->click();
    EXPECT_DOUBLE_EQ(window->Zoom(), 2.5);
    // Gives up the chosen 2.5, so the drawing has to lie within the viewport again.
    window->FitToWindow();
    EXPECT_LE(window->Drawing()->width(), window->View()->viewport()->width() + 1);
    EXPECT_LE(window->Drawing()->height(), window->View()->viewport()->height() + 1);

    // One level leaves A, M1 and S with two edges. The SVG is read straight after setValue with no
    // events run between, so the redraw has to be finished when the call returns.
    window->LevelsBox()->setValue(1);
    drawing = testsupport::ReadSvg(window->Svg().toStdString());
    EXPECT_EQ(drawing.nodes, 3);
    EXPECT_EQ(drawing.edges, 2);
    // The operation adds one node to the three parts, again without waiting for events.
    window->OperationsBox()->setChecked(true);  // A's Weld
    drawing = testsupport::ReadSvg(window->Svg().toStdString());
    EXPECT_EQ(drawing.nodes, 4);

    const testsupport::TempDir dir;
    const QString svg = QString::fromStdString(dir.File("A graph.svg"));
    const QString png = QString::fromStdString(dir.File("A graph.png"));
    const QString pdf = QString::fromStdString(dir.File("A graph.pdf"));
    ASSERT_TRUE(window->ExportSvg(svg));
    ASSERT_TRUE(window->ExportPng(png));
    ASSERT_TRUE(window->ExportPdf(pdf));
    // The file must match the SVG in the window byte for byte, including the level and operations
    // chosen above.
    EXPECT_EQ(testsupport::ReadFile(svg.toStdString()), window->Svg().toStdString());
    const QImage image(png);
    // Twice the width and twice the height of the drawing's own size, independent of the zoom on
    // screen. A 400 by 300 drawing would give an 800 by 600 image.
    EXPECT_EQ(image.size(), window->DrawingSize() * 2);
    EXPECT_EQ(testsupport::ReadFile(pdf.toStdString()).substr(0, 5), "%PDF-");
    // One entry for each of the three exports; a leftover working file would make it more.
    EXPECT_EQ(dir.Entries().size(), 3u) << "no temporary file left";
    EXPECT_TRUE(session.Messages().calls.empty());
    CloseGraph(window);
}

TEST(StructureGraphWindowTest, AGraphTooLargeIsRefusedUntilTheLevelsAreLowered)
{
    WindowSession session("structure_graph_wide", StructureSql() + WideGraphRows(1501));
    ASSERT_TRUE(session.Start());
    session.Load("W", 0);
    StructureGraphWindow *window = OpenGraph(session);
    // The window opens even though the graph is refused, so the levels can be lowered in it.
    ASSERT_NE(window, nullptr);
    // The message is what ended the wait in OpenGraph, since no SVG was produced. Exactly one is
    // required before element 0 is read.
    ASSERT_EQ(session.Messages().calls.size(), 1u);
    EXPECT_EQ(session.Messages().calls[0].text,
              "Structure graph of W: The structure graph of W has more than 3000 parts and "
              "operations (or 12000 lines) within 3 levels; lower the levels.");
    EXPECT_TRUE(window->Svg().isEmpty());
    // With nothing drawn, an export has to report failure.
    EXPECT_FALSE(window->ExportSvg(QStringLiteral("unused.svg")));
    // Lowering the levels draws the graph in the same window, without opening it anew.
    window->LevelsBox()->setValue(1);
    EXPECT_EQ(testsupport::ReadSvg(window->Svg().toStdString()).nodes, 3);
    CloseGraph(window);
}

}  // namespace
