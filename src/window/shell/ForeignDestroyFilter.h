#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

/// Closes `window` as the user's close would when another X client destroys its native window
/// (`xdotool windowclose` does, as do some session tools), so that the program does not live on
/// without a window. Inert on platforms other than X11 and for every other window; a window
/// already closed or closing by the program itself is left alone.
class ForeignDestroyFilter : public QAbstractNativeEventFilter
{
public:
    explicit ForeignDestroyFilter(QWidget *window) : m_window(window) {}

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QPointer<QWidget> m_window;
};
