/*
 * Draws the structure graph of one part and lets the user zoom and export it. Refresh turns the
 * part's data into DOT, then into SVG text, and loads that text into the widget. The text is also
 * the state the rest hangs on: while it is empty, DrawingSize is empty, zooming resizes nothing
 * and the exports refuse. Each zoom ends in ApplyZoom, while m_keepFitting decides whether a new
 * drawing or a resize fits the zoom again. The constructor draws nothing, so the first graph needs
 * a call of Refresh from outside.
 */
#include "window/graph/StructureGraphWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "language/Language.h"
#include "reports/GraphDot.h"
#include "reports/GraphLayout.h"
#include "reports/ReportFormats.h"
#include "reports/StructureGraph.h"
#include "reports/WholeFile.h"
#include "window/shell/MessageBoxes.h"

namespace {

// ApplyZoom clamps to these bounds, fitting included: a drawing 40000 wide in a view 900 wide
// would need 0.0225, gets 0.05 and stays 2000 wide, so it still scrolls.
constexpr double kMinZoom = 0.05;
constexpr double kMaxZoom = 8;
// A factor, not an amount added, so Zoom In followed by Zoom Out leads back: 1, 1.25, 1.
constexpr double kZoomStep = 1.25;
/// The most pixels a side of an exported PNG has.
constexpr int kMaxPngSide = 16384;

}  // namespace

// The connection is shared and so lives at least as long as the window; messageBoxes is kept as a
// reference and must outlive it.
StructureGraphWindow::StructureGraphWindow(std::string part,
                                           std::shared_ptr<ado::Connection> connection,
                                           MessageBoxes &messageBoxes, QWidget *parent)
    : QWidget(parent, Qt::Window),
      m_part(std::move(part)),
      m_connection(std::move(connection)),
      m_messageBoxes(messageBoxes)
{
    setObjectName(QStringLiteral("StructureGraphWindow"));
    // Reads m_part because the parameter has been moved from by now.
    setWindowTitle(tr("Structure graph of %1").arg(QString::fromStdString(m_part)));
    resize(900, 640);

    auto *layout = new QVBoxLayout(this);
    auto *controls = new QHBoxLayout();
    layout->addLayout(controls);
    auto *levelsLabel = new QLabel(tr("&Levels:"), this);
    controls->addWidget(levelsLabel);
    m_levels = new QSpinBox(this);
    m_levels->setObjectName(QStringLiteral("spnLevels"));
    m_levels->setRange(1, 9);
    // Set before valueChanged is connected below, so the starting value does not set off a
    // Refresh.
    m_levels->setValue(3);
    m_levels->setAccessibleName(tr("Levels"));
    levelsLabel->setBuddy(m_levels);
    controls->addWidget(m_levels);
    m_operations = new QCheckBox(tr("&Operations"), this);
    m_operations->setObjectName(QStringLiteral("chkOperations"));
    controls->addWidget(m_operations);
    controls->addStretch(1);
    // Appends to the row of controls, so the order of the calls is the order of the buttons from
    // left to right.
    auto addButton = [&](const QString &text, const char *name) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        controls->addWidget(button);
        return button;
    };
    QPushButton *zoomOut = addButton(tr("Zoom Out"), "cmdZoomOut");
    QPushButton *zoomIn = addButton(tr("Zoom In"), "cmdZoomIn");
    QPushButton *fit = addButton(tr("Fit"), "cmdFit");
    QPushButton *actual = addButton(QStringLiteral("100 %"), "cmdActualSize");
    m_export = addButton(tr("Export"), "cmdExport");
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    // The button is made the menu's parent because setMenu does not take ownership.
    auto *exportMenu = new QMenu(m_export);
    exportMenu->addAction(QStringLiteral("SVG..."), this, [this] {
        ExportWithDialog(tr("SVG files (*.svg)"), QStringLiteral("svg"));
    });
    exportMenu->addAction(QStringLiteral("PNG..."), this, [this] {
        ExportWithDialog(tr("PNG files (*.png)"), QStringLiteral("png"));
    });
    exportMenu->addAction(QStringLiteral("PDF..."), this, [this] {
        ExportWithDialog(tr("PDF files (*.pdf)"), QStringLiteral("pdf"));
    });
    m_export->setMenu(exportMenu);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrGraph"));
    m_scroll->setAccessibleName(windowTitle());
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Base);
    // Has no parent yet: setWidget hands it to the scroll area. The area is left not resizing its
    // widget, so the size ApplyZoom gives the drawing stands.
    m_drawing = new QSvgWidget();
    m_drawing->setObjectName(QStringLiteral("svgGraph"));
    m_scroll->setWidget(m_drawing);
    // Wheel events over the drawing arrive at the viewport, so eventFilter has to watch it rather
    // than the window. The filter reads m_scroll, which is set by now.
    m_scroll->viewport()->installEventFilter(this);
    layout->addWidget(m_scroll, 1);
    m_notes = new QLabel(this);
    m_notes->setObjectName(QStringLiteral("lblNotes"));
    m_notes->setWordWrap(true);
    // Plain text keeps characters such as < in a note from being read as markup.
    m_notes->setTextFormat(Qt::PlainText);
    layout->addWidget(m_notes);
    m_status = new QLabel(this);
    m_status->setTextFormat(Qt::PlainText);
    layout->addWidget(m_status);

    // Each change reads and lays out the graph anew. The result can be dropped here, as Refresh
    // reports its own failures.
    connect(m_levels, &QSpinBox::valueChanged, this, [this] { Refresh(); });
    connect(m_operations, &QCheckBox::toggled, this, [this] { Refresh(); });
    // A zoom the user chooses stays; until then, and after Fit, the drawing follows the window.
    connect(zoomIn, &QPushButton::clicked, this, [this] { SetZoom(m_zoom * kZoomStep); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { SetZoom(m_zoom / kZoomStep); });
    // FitToWindow leaves m_keepFitting alone, so it is switched on here. Later resizes go through
    // FitIfLarger, which stops at 100 %: a small drawing that Fit enlarged returns to its own size
    // then.
    connect(fit, &QPushButton::clicked, this, [this] {
        FitToWindow();
        m_keepFitting = true;
    });
    connect(actual, &QPushButton::clicked, this, [this] { SetZoom(1); });
}

StructureGraphWindow::~StructureGraphWindow() = default;

// False stands for a refused call as well as for a failed one; only a failure brings up a message
// box.
bool StructureGraphWindow::Refresh()
{
    if (m_running) {
        return false;
    }
    // An unset check counts as not busy; calling an empty std::function would throw.
    if (m_busy && m_busy()) {
        m_status->setText(tr("A load is running; change the levels when it has ended."));
        return false;
    }
    m_running = true;
    m_status->setText(tr("Drawing..."));
    // Override cursors are stacked, so this needs exactly one restore. The handler below returns
    // to the common path, where the restore stands.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool done = false;
    std::string failure;
    try {
        reports::GraphOptions options;
        options.levels = m_levels->value();
        options.operations = m_operations->isChecked();
        const reports::StructureGraph graph =
            reports::BuildStructureGraph(m_connection, m_part, options);
        // Text and widget must both hold the new drawing before any zooming below, because
        // DrawingSize tests the one and measures the other.
        m_svgText = QByteArray::fromStdString(reports::GraphLayout::Svg(reports::GraphDot(graph)));
        m_drawing->load(m_svgText);
        std::string notes;
        for (const std::string &note : graph.notes) {
            notes += (notes.empty() ? "" : "\n") + Language::Bytes("Reports", note);
        }
        m_notes->setText(QString::fromStdString(notes));
        m_status->setText(tr("%1 parts and operations, %2 lines")
                              .arg(graph.nodes.size())
                              .arg(graph.edges.size()));
        // The new drawing may have another size, so even an unchanged zoom must be applied again:
        // at zoom 2, going from 400 to 600 wide takes the widget from 800 to 1200.
        if (m_keepFitting) {
            FitIfLarger();
        } else {
            ApplyZoom(m_zoom);
        }
        done = true;
    } catch (const std::exception &e) {
        // Copied, as the exception is gone by the time the message box is shown.
        failure = e.what();
        m_svgText.clear();
        m_drawing->load(QByteArray());
        // Done by hand because ApplyZoom returns early without a drawing and would leave the old
        // size, and with it the scroll range.
        m_drawing->resize(0, 0);
        m_notes->clear();
        m_status->setText(tr("No graph."));
    }
    // The cursor and the flag are reset before the message box, which would otherwise appear under
    // the wait cursor with further refreshes turned away.
    QApplication::restoreOverrideCursor();
    m_running = false;
    if (!done) {
        ShowFailure(failure);
    }
    return done;
}

QSize StructureGraphWindow::DrawingSize() const
{
    // A default QSize is -1 by -1, which isEmpty reports as empty, so callers need no other test
    // for a missing graph.
    return m_svgText.isEmpty() ? QSize() : m_drawing->renderer()->defaultSize();
}

// For zooms the user or a caller chooses. Fitting calls ApplyZoom directly, since this would end
// the following of the window.
void StructureGraphWindow::SetZoom(double zoom)
{
    m_keepFitting = false;
    ApplyZoom(zoom);
}

void StructureGraphWindow::ApplyZoom(double zoom)
{
    // Stored even when nothing is shown, so that the next drawing can take it over.
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    const QSize size = DrawingSize();
    if (size.isEmpty()) {
        return;
    }
    // The lower limit of 1 keeps a thin drawing visible: 8 points at 0.05 round to 0 pixels.
    m_drawing->resize(std::max(1, static_cast<int>(std::lround(size.width() * m_zoom))),
                      std::max(1, static_cast<int>(std::lround(size.height() * m_zoom))));
}

// Takes the smaller of the two ratios so that both sides fit: 1200 by 400 in a view of 600 by 400
// gives 0.5 and 1, so 0.5. It also enlarges a drawing smaller than the view.
void StructureGraphWindow::FitToWindow()
{
    const QSize size = DrawingSize();
    if (size.isEmpty()) {
        return;
    }
    const QSize room = m_scroll->viewport()->size();
    ApplyZoom(std::min(room.width() / static_cast<double>(size.width()),
                       room.height() / static_cast<double>(size.height())));
}

void StructureGraphWindow::FitIfLarger()
{
    // Without a drawing this leaves the zoom at 1, and the -1 by -1 size never exceeds the view
    // below.
    ApplyZoom(1);
    const QSize size = DrawingSize();
    const QSize room = m_scroll->viewport()->size();
    if (size.width() > room.width() || size.height() > room.height()) {
        FitToWindow();
    }
}

void StructureGraphWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_keepFitting) {
        FitIfLarger();
    }
}

bool StructureGraphWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // angleDelta counts 120 for an ordinary wheel notch: 240 gives two steps and a factor
            // of 1.5625, -120 divides by 1.25.
            const int steps = wheel->angleDelta().y() / 120;
            if (steps != 0) {
                SetZoom(m_zoom * std::pow(kZoomStep, steps));
            }
            // Consumed, so the view does not scroll as well; without Ctrl the wheel goes on to the
            // scroll area.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Writes the text as laid out, so the zoom has no effect. The missing graph is thrown so that it
// ends in the same handler as a failed write.
bool StructureGraphWindow::ExportSvg(const QString &path)
{
    try {
        if (m_svgText.isEmpty()) {
            throw std::runtime_error("Cannot write " + path.toStdString() + ": no graph is shown.");
        }
        reports::WholeFile::Write(path.toStdString(), m_svgText.toStdString());
    } catch (const std::exception &e) {
        ShowFailure(e.what());
        return false;
    }
    return true;
}

bool StructureGraphWindow::ExportPng(const QString &path)
{
    try {
        const QSize size = DrawingSize();
        if (size.isEmpty()) {
            throw std::runtime_error("Cannot write " + path.toStdString() + ": no graph is shown.");
        }
        // Twice the size unless the longer side would pass the limit: 1000 by 500 becomes 2000 by
        // 1000, while 32768 by 8192 is scaled by 0.5 to 16384 by 4096.
        const double scale =
            std::min(2.0, kMaxPngSide / static_cast<double>(std::max(size.width(), size.height())));
        QImage image(std::max(1, static_cast<int>(size.width() * scale)),
                     std::max(1, static_cast<int>(size.height() * scale)), QImage::Format_RGB32);
        // QImage reports a failed allocation by being null, not by throwing.
        if (image.isNull()) {
            throw std::runtime_error("Cannot write " + path.toStdString() +
                                     ": the picture is too large for the memory.");
        }
        // A new QImage holds undefined pixels, and the drawing need not cover them all.
        image.fill(Qt::white);
        {
            // The block ends the painter before the image is encoded.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            m_drawing->renderer()->render(&painter, QRectF(QPointF(0, 0), image.size()));
        }
        QBuffer buffer;
        // Encoded in memory first, so a failed encoding never touches the target file.
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) {
            throw std::runtime_error("Cannot write " + path.toStdString() +
                                     ": the picture cannot be encoded as PNG.");
        }
        reports::WholeFile::Write(path.toStdString(), buffer.data().toStdString());
    } catch (const std::exception &e) {
        ShowFailure(e.what());
        return false;
    }
    return true;
}

bool StructureGraphWindow::ExportPdf(const QString &path)
{
    try {
        const QSize size = DrawingSize();
        if (size.isEmpty()) {
            throw std::runtime_error("Cannot write " + path.toStdString() + ": no graph is shown.");
        }
        // Laid out in memory, then written whole under a private name.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The block destroys painter and writer before the buffer is read, so the PDF is
            // complete by then.
            QPdfWriter writer(&buffer);
            writer.setTitle(windowTitle());
            writer.setCreator(QStringLiteral("Vantorel"));
            writer.setPageSize(QPageSize(QSizeF(size), QPageSize::Point));
            // Must be zero for the page to have the drawing's size, as the writer's width and
            // height leave margins out.
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter;
            if (!painter.begin(&writer)) {
                throw std::runtime_error("Cannot write " + path.toStdString() +
                                         ": the page cannot be laid out.");
            }
            // Width and height are in the writer's device dots, not points, so the drawing fills
            // the page at whatever resolution the writer has.
            m_drawing->renderer()->render(&painter, QRectF(0, 0, writer.width(), writer.height()));
            painter.end();
        }
        reports::WholeFile::Write(path.toStdString(), buffer.data().toStdString());
    } catch (const std::exception &e) {
        ShowFailure(e.what());
        return false;
    }
    return true;
}

void StructureGraphWindow::ExportWithDialog(const QString &filter, const QString &suffix)
{
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Export"),
        QString::fromStdString(reports::ExportFileName("graph", m_part, suffix.toStdString())),
        filter);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) {
        return;
    }
    // Case is ignored, so "a.SVG" stays as it is, while "a.png" chosen for SVG becomes
    // "a.png.svg".
    if (!path.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive)) {
        path += QLatin1Char('.') + suffix;
    }
    // Any suffix other than svg and png exports a PDF. The results are ignored because the exports
    // show their own failures.
    if (suffix == QLatin1String("svg")) {
        ExportSvg(path);
    } else if (suffix == QLatin1String("png")) {
        ExportPng(path);
    } else {
        ExportPdf(path);
    }
}

void StructureGraphWindow::ShowFailure(const std::string &description)
{
    m_messageBoxes.Show(windowTitle().toStdString() + ": " + description,
                        MainModule::MsgBoxStyle::Exclamation);
}
