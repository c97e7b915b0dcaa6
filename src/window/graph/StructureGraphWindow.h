#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class MessageBoxes;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QSvgWidget;

namespace ado {
class Connection;
}

/// The structure graph of one part in a window of its own (non-modal): the levels (1 to 9,
/// default 3) and whether operations are drawn, the graph laid out by Graphviz
/// (reports::BuildStructureGraph, reports::GraphDot, reports::GraphLayout) and shown by a
/// QSvgWidget inside a scroll area that zooms (Zoom In, Zoom Out, Fit, 100 %, Ctrl with the
/// mouse wheel; until a zoom is chosen, and after Fit, a drawing larger than the window is shrunk
/// to fit it), the graph's notes, and Export as SVG, PNG or PDF.
///
/// The graph is read and laid out on the user-interface thread. A failure (a graph too large,
/// a file that cannot be read, a layout that fails) is shown through `messageBoxes` with the
/// window's title and the reason; the window then shows no graph rather than an old one.
class StructureGraphWindow : public QWidget
{
    Q_OBJECT

public:
    StructureGraphWindow(std::string part, std::shared_ptr<ado::Connection> connection,
                         MessageBoxes &messageBoxes, QWidget *parent = nullptr);
    ~StructureGraphWindow() override;

    /// Reads and lays out the graph with the current levels and operations; false after the
    /// message box when it failed. Does nothing while `busy` answers true (said in the status
    /// line) or while running.
    bool Refresh();
    /// While `busy` answers true, Refresh does not run.
    void SetBusyCheck(std::function<bool()> busy) { m_busy = std::move(busy); }

    /// The shown drawing as SVG; empty when none is shown.
    const QByteArray &Svg() const { return m_svgText; }
    /// The drawing's own size in points (its SVG's size); empty when none is shown.
    QSize DrawingSize() const;
    /// The zoom, 1 for the drawing's own size; kept between 0.05 and 8. A zoom set stays (the
    /// drawing no longer follows the window's size).
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);
    /// The zoom at which the whole drawing fits the visible area, for now.
    void FitToWindow();

    /// Writes the shown drawing to `path` as SVG (the text Graphviz made), PNG (drawn at twice
    /// its size, at most 16384 pixels a side, on white) or PDF (one page of the drawing's size),
    /// whole or not at all (reports::WholeFile); false after a message box saying why not.
    bool ExportSvg(const QString &path);
    bool ExportPng(const QString &path);
    bool ExportPdf(const QString &path);

    const std::string &Part() const { return m_part; }
    QSpinBox *LevelsBox() const { return m_levels; }
    QCheckBox *OperationsBox() const { return m_operations; }
    QSvgWidget *Drawing() const { return m_drawing; }
    QScrollArea *View() const { return m_scroll; }
    QLabel *StatusLine() const { return m_status; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    /// 100 %, or the zoom that fits the visible area when the drawing is larger.
    void FitIfLarger();
    void ApplyZoom(double zoom);
    void ExportWithDialog(const QString &filter, const QString &suffix);
    void ShowFailure(const std::string &description);

    std::string m_part;
    std::shared_ptr<ado::Connection> m_connection;
    MessageBoxes &m_messageBoxes;
    std::function<bool()> m_busy;
    bool m_running = false;

    QSpinBox *m_levels = nullptr;
    QCheckBox *m_operations = nullptr;
    QPushButton *m_export = nullptr;
    QScrollArea *m_scroll = nullptr;
    QSvgWidget *m_drawing = nullptr;
    QLabel *m_notes = nullptr;
    QLabel *m_status = nullptr;
    QByteArray m_svgText;
    double m_zoom = 1;
    /// The drawing follows the window's size (shrunk to fit, never beyond 100 %) until the user
    /// chooses a zoom; Fit turns it on again.
    bool m_keepFitting = true;
};
