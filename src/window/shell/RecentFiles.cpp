/*
 * Keeps the list of recently opened databases, newest first, in a per-user INI file. Each call
 * opens the store afresh, and both reading and writing pass through Cleaned, so unsuitable entries
 * in the file are neither returned nor written back by Add.
 */
#include "window/shell/RecentFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "start/MainModule.h"

namespace {

constexpr const char *Key = "recentFiles";

QSettings Store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vantorel"),
                     QStringLiteral("vantorel"));
}

bool NamesServer(const QString &entry)
{
    return MainModule::NamesServer(entry.toStdString());
}

// Keeps the first of equal entries and stops at MaxCount, so the order decides which entries
// survive.
QStringList Cleaned(const QStringList &entries)
{
    QStringList out;
    for (const QString &entry : entries) {
        // A password is never kept, not even one written by an earlier version.
        if (entry.isEmpty() || !(QDir::isAbsolutePath(entry) || NamesServer(entry)) ||
            MainModule::HoldsPassword(entry.toStdString()) || out.contains(entry))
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
    if (MainModule::HoldsPassword(path.toStdString()))
        return;
    const QString absolute =
        NamesServer(path) ? path : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList entries = Files();
    // Removing before prepending moves a known entry to the front: adding B to A, B, C gives B, A,
    // C. In a full list, a new entry pushes out the last.
    entries.removeAll(absolute);
    entries.prepend(absolute);
    QSettings store = Store();
    store.setValue(QLatin1String(Key), Cleaned(entries));
    // Writes the file now, so that it exists when its permissions are set.
    store.sync();
    // The list names servers and folders: for the user's eyes only.
    QFile::setPermissions(store.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void RecentFiles::Clear()
{
    QSettings store = Store();
    store.remove(QLatin1String(Key));
    store.sync();
}
