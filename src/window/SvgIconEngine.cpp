#include "SvgIconEngine.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSvgRenderer>

SvgIconEngine::SvgIconEngine(QString svgPath, QColor background, QString darkSvgPath)
    : m_path(std::move(svgPath)),
      m_background(std::move(background)),
      m_darkPath(std::move(darkSvgPath))
{
}

bool SvgIconEngine::IsDark(const QColor &ground)
{
    return ground.lightness() < 128;
}

QString SvgIconEngine::CurrentPath() const
{
    // A picture on its own ground is drawn for that ground; one on the view's ground follows
    // the palette.
    const QColor ground =
        m_background.alpha() > 0 ? m_background : QGuiApplication::palette().color(QPalette::Base);
    return !m_darkPath.isEmpty() && IsDark(ground) ? m_darkPath : m_path;
}

void SvgIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                          QIcon::State state)
{
    Q_UNUSED(state);
    if (m_background.alpha() > 0)
        painter->fillRect(rect, m_background);
    QSvgRenderer renderer(CurrentPath());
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
    return new SvgIconEngine(m_path, m_background, m_darkPath);
}

QString SvgIconEngine::key() const
{
    return QStringLiteral("VantorelSvgIconEngine");
}
