/*
 * Passes the toolkit's opaque geometry bytes to and from one settings key.
 */
#include "window/shell/WindowPlacement.h"

#include <QByteArray>
#include <QSettings>
#include <QWidget>

namespace {

constexpr const char *Key = "window/geometry";

QSettings Store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vantorel"),
                     QStringLiteral("vantorel"));
}

}  // namespace

bool WindowPlacement::Restore(QWidget &window)
{
    const QByteArray kept = Store().value(QLatin1String(Key)).toByteArray();
    // Bytes that the toolkit rejects give false, just as an empty array does.
    return !kept.isEmpty() && window.restoreGeometry(kept);
}

void WindowPlacement::Save(const QWidget &window)
{
    QSettings store = Store();
    store.setValue(QLatin1String(Key), window.saveGeometry());
    // Writes now rather than when the store is destroyed.
    store.sync();
}
