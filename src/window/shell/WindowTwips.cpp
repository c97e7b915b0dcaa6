/*
 * Converts between twips and widget geometry, with the scale read from the window again for each
 * operation. Outer sizes go through ResizeOuter, which has the resize handler run even when the
 * toolkit reports no resize. Arrange, the handler's work, may set a minimum outer size and so
 * enter ResizeOuter again; the run count and nesting depth that the two share tell whether a
 * nested run happened and end the recursion.
 */
#include "window/shell/WindowTwips.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

#include "window/Skipping.h"

WindowTwips::WindowTwips(QWidget &window, std::function<void()> formResize)
    : m_window(window), m_formResize(std::move(formResize))
{
}

TwipsScale WindowTwips::Scale() const
{
    return TwipsScale(m_window.logicalDpiX(), m_window.logicalDpiY());
}

void WindowTwips::Place(QWidget *control, int left, int top, int width, int height) const
{
    const TwipsScale s = Scale();
    control->setGeometry(s.ToPixelsX(left), m_clientTop + s.ToPixelsY(top), s.ToPixelsX(width),
                         s.ToPixelsY(height));
}

void WindowTwips::SetLeft(QWidget *control, double left) const
{
    control->move(Scale().ToPixelsX(left), control->y());
}

void WindowTwips::SetWidth(QWidget *control, double width) const
{
    // A narrow window can leave less than nothing for the tree, so a negative width becomes 0.
    control->resize(std::max(0, Scale().ToPixelsX(width)), control->height());
}

void WindowTwips::SetHeight(QWidget *control, double height) const
{
    control->resize(control->width(), std::max(0, Scale().ToPixelsY(height)));
}

QRectF WindowTwips::Geometry(const QWidget *control) const
{
    const TwipsScale s = Scale();
    const QRect g = control->geometry();
    return QRectF(s.ToTwipsX(g.x()), s.ToTwipsY(g.y() - m_clientTop), s.ToTwipsX(g.width()),
                  s.ToTwipsY(g.height()));
}

double WindowTwips::OuterWidth() const
{
    return Scale().ToTwipsX(m_window.frameGeometry().width());
}

double WindowTwips::OuterHeight() const
{
    return Scale().ToTwipsY(m_window.frameGeometry().height());
}

bool WindowTwips::ResizeOuter(double widthTwips, double heightTwips)
{
    if (m_window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return false;
    const TwipsScale s = Scale();
    const QSize frameExtra = m_window.frameGeometry().size() - m_window.size();
    // Rounding up matters to Arrange: 8300 twips at 96 dpi are 553.3 pixels, and 554 read back as
    // 8310, while 553 would read back as 8295, below the minimum again.
    const int clientWidth = s.ToPixelsXCeil(widthTwips) - frameExtra.width();
    const int clientHeight = s.ToPixelsYCeil(heightTwips) - frameExtra.height();
    // A visible window reports the change through a nested resize event before resize()
    // returns; a hidden one does not, so the nested run is made here.
    const int runsBefore = m_resizeRuns;
    ++m_resizeNesting;
    m_window.resize(std::max(1, clientWidth), std::max(1, clientHeight));
    // Arrange counts its runs, so an unchanged count means that no nested run came from the
    // resize, which is also so when the size stays the same.
    if (m_resizeRuns == runsBefore)
        m_formResize();
    --m_resizeNesting;
    return true;
}

bool WindowTwips::SetOuterWidth(double twips)
{
    // The height goes through twips and back; the tolerance in the upward rounding keeps it at the
    // same pixel count.
    return ResizeOuter(twips, OuterHeight());
}

bool WindowTwips::SetOuterHeight(double twips)
{
    return ResizeOuter(OuterWidth(), twips);
}

void WindowTwips::Arrange(const Controls &c)
{
    // Counted before the early return, so that ResizeOuter sees a run that is cut short too.
    ++m_resizeRuns;
    // The menu bar spans the window; it is part of the frame, so nothing else moves for it.
    Skipping([&] { c.menu->setGeometry(0, 0, m_window.width(), m_clientTop); });
    // A size change that does not take (a window manager's limit) must not loop.
    if (m_resizeNesting > 2)
        return;
    const TwipsScale s = Scale();
    long labelWidth = 1575;
    long textWidth = 2295;
    Skipping([&] { labelWidth = std::lround(s.ToTwipsX(c.labels[0]->width())); });
    Skipping([&] { textWidth = std::lround(s.ToTwipsX(c.texts[0]->width())); });

    const long width = std::lround(OuterWidth());
    if (width < MinOuterWidth) {
        Skipping([&] { SetOuterWidth(MinOuterWidth); });
    } else {
        // With an outer width of 8310 and the default column widths, the texts start at 5775, the
        // labels at 4200, and the tree is 3960 wide.
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            Skipping([&] { SetLeft(c.texts[i], width - (textWidth + 240)); });
            Skipping([&] { SetLeft(c.resources, width - (textWidth + 240)); });
            Skipping([&] { SetLeft(c.labels[i], width - (labelWidth + textWidth + 240)); });
        }
        Skipping([&] { SetWidth(c.tree, width - (labelWidth + textWidth + 480)); });
    }

    const double height = OuterHeight();
    if (height < MinOuterHeight) {
        Skipping([&] { SetOuterHeight(MinOuterHeight); });
    } else {
        Skipping([&] {
            // The outer height counts the menu bar as frame: the tree ends that much higher.
            const double top = s.ToTwipsY(c.tree->y() - m_clientTop);
            SetHeight(c.tree, height - (top + 480) - s.ToTwipsY(m_clientTop));
        });
    }
}
