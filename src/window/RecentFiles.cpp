/*
 * Keeps a list of recent files and server entries in a per-user INI file. Nothing is cached: each
 * call opens the settings anew, and Cleaned filters the list both when it is read and before it is
 * written.
 */
#include "RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "ado/Connection.h"

namespace {

constexpr const char *Key = "recentFiles";

QSettings Store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vantorel"),
                     QStringLiteral("vantorel"));
}

bool NamesServer(const QString &entry)
{
    return ado::Connection::NamesServer(entry.toStdString());
}

QStringList Cleaned(const QStringList &entries)
{
    QStringList out;
    for (const QString &entry : entries) {
        if (entry.isEmpty() || !(QDir::isAbsolutePath(entry) || NamesServer(entry)) ||
            out.contains(entry))
            continue;
        out.append(entry);
        if (out.size() == RecentFiles::MaxCount)
            break;
    }
    return out;
}

}  // namespace

QStringList RecentFiles::Files()
{
    return Cleaned(Store().value(QLatin1String(Key)).toStringList());
}

void RecentFiles::Add(const QString &path)
{
    // A server entry is kept as given, since making it absolute would turn it into a file path.
    const QString absolute =
        NamesServer(path) ? path : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList entries = Files();
    // Removing before prepending moves a known entry to the front: adding B to A, B gives B, A.
    entries.removeAll(absolute);
    entries.prepend(absolute);
    QSettings store = Store();
    store.setValue(QLatin1String(Key), Cleaned(entries));
    store.sync();
}

void RecentFiles::Clear()
{
    QSettings store = Store();
    store.remove(QLatin1String(Key));
    store.sync();
}
