#pragma once

#include <QRectF>
#include <functional>
#include <vector>

#include "window/shell/TwipsScale.h"

class QWidget;

/// The main window's geometry in twips: places controls in its client area (below the menu
/// bar, whose height is `clientTop` pixels and which counts as part of the frame), reads their
/// geometry back, sets the outer size and does the arithmetic of the window's resize handler.
/// Positions are converted at the window's logical resolution. Nothing here reports: a step
/// that fails is skipped, as the resize handler it serves does.
class WindowTwips
{
public:
    /// Smallest outer size of the window, in twips.
    static constexpr long MinOuterWidth = 8300;
    static constexpr long MinOuterHeight = 5000;

    /// What the resize handler arranges.
    struct Controls
    {
        QWidget *menu = nullptr;
        QWidget *tree = nullptr;
        std::vector<QWidget *> labels;  // the details panel's rows, at least one
        std::vector<QWidget *> texts;   // as many as labels
        QWidget *resources = nullptr;
    };

    /// For `window`, whose resize handler is `formResize` (run by ResizeOuter when the toolkit
    /// reports no resize of its own, as for a hidden window).
    WindowTwips(QWidget &window, std::function<void()> formResize);

    /// The menu bar's height in pixels, above the client area (0 until set).
    int ClientTop() const { return m_clientTop; }
    void SetClientTop(int pixels) { m_clientTop = pixels; }

    /// The screen's scale for twips.
    TwipsScale Scale() const;
    /// Places `control` at the given twips of the client area.
    void Place(QWidget *control, int left, int top, int width, int height) const;
    /// A control's geometry in the client area, in twips.
    QRectF Geometry(const QWidget *control) const;
    /// The outer size (with border and caption bar) in twips.
    double OuterWidth() const;
    double OuterHeight() const;
    /// Sets the outer size in twips (rounded up to whole pixels). Refused (false) while the
    /// window is minimised, maximised or full screen.
    bool SetOuterWidth(double twips);
    bool SetOuterHeight(double twips);

    /// The resize handler's work: the menu bar spans the window, the details panel keeps to the
    /// right edge, the tree gets the rest, and the window is held at its minimum outer size
    /// (MinOuterWidth x MinOuterHeight). The tree ends 480 twips plus the menu bar's height
    /// above the outer bottom edge. A size change that does not take (a window manager's
    /// limit) does not loop: nested runs beyond the second stop after the menu bar.
    void Arrange(const Controls &controls);

private:
    bool ResizeOuter(double widthTwips, double heightTwips);
    void SetLeft(QWidget *control, double left) const;
    void SetWidth(QWidget *control, double width) const;
    void SetHeight(QWidget *control, double height) const;

    QWidget &m_window;
    std::function<void()> m_formResize;
    int m_clientTop = 0;
    int m_resizeRuns = 0;
    int m_resizeNesting = 0;
};
