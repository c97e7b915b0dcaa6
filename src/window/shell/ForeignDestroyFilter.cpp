#include "window/shell/ForeignDestroyFilter.h"

#include <QMetaObject>

#include <cstdint>

namespace {

// The X11 protocol's DestroyNotify event as the xcb platform hands it on (xcb_destroy_notify_
// event_t); written out here so that the window layer needs no X development headers.
struct DestroyNotify
{
    std::uint8_t responseType;
    std::uint8_t pad0;
    std::uint16_t sequence;
    std::uint32_t event;
    std::uint32_t window;
};

constexpr std::uint8_t DestroyNotifyType = 17;
constexpr std::uint8_t SentEventBit = 0x80;

}  // namespace

bool ForeignDestroyFilter::nativeEventFilter(const QByteArray &eventType, void *message,
                                             qintptr * /*result*/)
{
    if (eventType != "xcb_generic_event_t" || message == nullptr || m_window.isNull())
        return false;
    const auto *event = static_cast<const DestroyNotify *>(message);
    if ((event->responseType & ~SentEventBit) != DestroyNotifyType)
        return false;
    // The program's own close hides the window and lets go of its native window first.
    if (!m_window->isVisible() || m_window->internalWinId() != event->window)
        return false;
    // Closed after the toolkit has handled the event, so that it no longer draws into the
    // window that is gone.
    QMetaObject::invokeMethod(
        m_window.data(),
        [window = m_window] {
            if (!window.isNull())
                window->close();
        },
        Qt::QueuedConnection);
    return false;
}
