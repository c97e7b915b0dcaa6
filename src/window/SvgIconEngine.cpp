#include "SvgIconEngine.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

SvgIconEngine::SvgIconEngine(QString svgPath, QColor background)
    : m_path(std::move(svgPath)), m_background(std::move(background))
{
}

void SvgIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                          QIcon::State state)
{
    Q_UNUSED(state);
    if (m_background.alpha() > 0)
        painter->fillRect(rect, m_background);
    QSvgRenderer renderer(m_path);
    if (!renderer.isValid())
        return;
    if (mode == QIcon::Disabled)
        painter->setOpacity(0.4);
    renderer.render(painter, QRectF(rect));
}

QPixmap SvgIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap SvgIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                                    qreal scale)
{
    const QSize devicePixels = size * scale;
    if (devicePixels.isEmpty())
        return {};
    QPixmap pm(devicePixels);
    pm.fill(Qt::transparent);
    {
        QPainter painter(&pm);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(&painter, QRect(QPoint(0, 0), devicePixels), mode, state);
    }
    pm.setDevicePixelRatio(scale);
    return pm;
}

QIconEngine *SvgIconEngine::clone() const
{
    return new SvgIconEngine(m_path, m_background);
}

QString SvgIconEngine::key() const
{
    return QStringLiteral("VantorelSvgIconEngine");
}
