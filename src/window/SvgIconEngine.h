#pragma once

#include <QColor>
#include <QIconEngine>
#include <QString>

/// An icon drawn from an SVG file (a Qt resource such as ":/pictures/gear.svg") at whatever size
/// and device pixel ratio it is asked for, so it stays crisp on every screen. An optional
/// background colour fills the square first (the load buttons show their pictures on white).
/// A file that cannot be read draws nothing.
class SvgIconEngine : public QIconEngine
{
public:
    explicit SvgIconEngine(QString svgPath, QColor background = Qt::transparent);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QIconEngine *clone() const override;
    QString key() const override;

private:
    QString m_path;
    QColor m_background;
};
