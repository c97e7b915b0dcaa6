#pragma once

#include <QColor>
#include <QIconEngine>
#include <QString>

/// An icon drawn from an SVG file (a Qt resource such as ":/pictures/gear.svg") at whatever size
/// and device pixel ratio it is asked for, so it stays crisp on every screen. An optional
/// background colour fills the square first (the load buttons show their pictures on white).
/// A file that cannot be read draws nothing.
///
/// Dark palettes: with a `darkSvgPath`, that drawing (light outlines) is used whenever the
/// application palette's base colour (the ground of views such as the tree) is dark, decided
/// at each paint, so that a change of palette shows at the next repaint.
class SvgIconEngine : public QIconEngine
{
public:
    explicit SvgIconEngine(QString svgPath, QColor background = Qt::transparent,
                           QString darkSvgPath = QString());

    /// Whether `ground` counts as dark: its lightness below the middle.
    static bool IsDark(const QColor &ground);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QIconEngine *clone() const override;
    QString key() const override;

private:
    QString CurrentPath() const;

    QString m_path;
    QColor m_background;
    QString m_darkPath;
};
