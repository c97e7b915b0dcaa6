#pragma once

#include <QColor>
#include <QIconEngine>
#include <QPixmap>
#include <QString>
#include <memory>
#include <vector>

class QSvgRenderer;

/// An icon drawn from an SVG file (a Qt resource such as ":/pictures/gear.svg") at whatever size
/// and device pixel ratio it is asked for, so it stays crisp on every screen. An optional
/// background colour fills the square first.
/// A file that cannot be read draws nothing. Each drawing is read once, and each size, mode
/// and ground rendered once: a view paints the same few pictures on every row.
///
/// Dark palettes: with a `darkSvgPath`, that drawing (light outlines) is used whenever the
/// application palette's base colour (the ground of views such as the tree) is dark, decided
/// at each paint, so that a change of palette shows at the next repaint.
class SvgIconEngine : public QIconEngine
{
public:
    explicit SvgIconEngine(QString svgPath, QColor background = Qt::transparent,
                           QString darkSvgPath = QString());
    ~SvgIconEngine() override;

    /// Whether `ground` counts as dark: its lightness below the middle.
    static bool IsDark(const QColor &ground);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QIconEngine *clone() const override;
    QString key() const override;

private:
    struct Rendered
    {
        bool dark;
        QSize devicePixels;
        qreal scale;
        QIcon::Mode mode;
        QPixmap pixmap;  // with the device pixel ratio `scale`
    };
    /// How many renderings are kept; the oldest goes first.
    static constexpr std::size_t MaxRendered = 16;

    bool DarkNow() const;
    QSvgRenderer &Renderer(bool dark);
    QPixmap Render(const QSize &devicePixels, qreal scale, QIcon::Mode mode);

    QString m_path;
    QColor m_background;
    QString m_darkPath;
    std::unique_ptr<QSvgRenderer> m_renderers[2];  // light, dark; read when first drawn
    std::vector<Rendered> m_rendered;
};
