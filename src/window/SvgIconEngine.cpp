/*
 * Draws an icon by rendering an SVG drawing into a pixmap of the device size asked for. Both paint
 * and pixmap go through scaledPixmap, which turns the logical size into device pixels, and then
 * Render, which searches a small cache before it draws. Render chooses between the light and the
 * dark drawing on each call, and the choice is part of the cache key, so a change of palette needs
 * no clearing of the cache.
 */
#include "window/SvgIconEngine.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSvgRenderer>

SvgIconEngine::SvgIconEngine(QString svgPath, QColor background, QString darkSvgPath)
    : m_path(std::move(svgPath)), m_background(background), m_darkPath(std::move(darkSvgPath))
{
}

bool SvgIconEngine::IsDark(const QColor &ground)
{
    return ground.lightness() < 128;
}

SvgIconEngine::~SvgIconEngine() = default;

bool SvgIconEngine::DarkNow() const
{
    // A picture on its own ground is drawn for that ground; one on the view's ground follows
    // the palette.
    const QColor ground =
        m_background.alpha() > 0 ? m_background : QGuiApplication::palette().color(QPalette::Base);
    return !m_darkPath.isEmpty() && IsDark(ground);
}

QSvgRenderer &SvgIconEngine::Renderer(bool dark)
{
    std::unique_ptr<QSvgRenderer> &renderer = m_renderers[dark ? 1 : 0];
    if (!renderer)
        renderer = std::make_unique<QSvgRenderer>(dark ? m_darkPath : m_path);
    return *renderer;
}

QPixmap SvgIconEngine::Render(const QSize &devicePixels, qreal scale, QIcon::Mode mode)
{
    const bool dark = DarkNow();
    for (const Rendered &r : m_rendered) {
        if (r.dark == dark && r.devicePixels == devicePixels && r.scale == scale && r.mode == mode)
            return r.pixmap;
    }
    QPixmap pm(devicePixels);
    pm.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is copied into the cache. The pixel ratio
        // is set only afterwards, so drawing here is in plain device pixels.
        QPainter painter(&pm);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect rect(QPoint(0, 0), devicePixels);
        if (m_background.alpha() > 0)
            painter.fillRect(rect, m_background);
        QSvgRenderer &renderer = Renderer(dark);
        // When the drawing cannot be read, the pixmap keeps just its background, and that result
        // is cached as well.
        if (renderer.isValid()) {
            if (mode == QIcon::Disabled)
                painter.setOpacity(0.4);
            renderer.render(&painter, QRectF(rect));
        }
    }
    pm.setDevicePixelRatio(scale);
    // The entry added first goes first, however often it was used: a hit does not move its entry.
    if (m_rendered.size() >= MaxRendered)
        m_rendered.erase(m_rendered.begin());
    m_rendered.push_back(Rendered{dark, devicePixels, scale, mode, pm});
    return pm;
}

void SvgIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                          QIcon::State state)
{
    const qreal scale = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1;
    const QPixmap pm = scaledPixmap(rect.size(), mode, state, scale);
    if (!pm.isNull())
        painter->drawPixmap(rect, pm);
}

QPixmap SvgIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap SvgIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                                    qreal scale)
{
    Q_UNUSED(state);
    // A 16 by 16 icon at scale 1.5 is rendered as 24 by 24 pixels. An empty size gives a null
    // pixmap, which paint skips.
    const QSize devicePixels = size * scale;
    if (devicePixels.isEmpty())
        return {};
    return Render(devicePixels, scale, mode);
}

QIconEngine *SvgIconEngine::clone() const
{
    // The copy starts with empty caches and reads its drawings when first needed.
    return new SvgIconEngine(m_path, m_background, m_darkPath);
}

QString SvgIconEngine::key() const
{
    return QStringLiteral("VantorelSvgIconEngine");
}
