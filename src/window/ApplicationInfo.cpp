#include "ApplicationInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ApplicationInfo::Title()
{
    return QStringLiteral("Vantorel");
}

QString ApplicationInfo::Path()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

QString ApplicationInfo::Caption(const QString &databasePath, const QString &defaultPath)
{
    const QFileInfo shown(databasePath);
    const QFileInfo standard(defaultPath);
    // The same file under another spelling of its path (a link, "..") is still the default.
    const bool isDefault =
        databasePath.isEmpty() || shown.absoluteFilePath() == standard.absoluteFilePath() ||
        (shown.exists() && shown.canonicalFilePath() == standard.canonicalFilePath());
    if (isDefault)
        return Title();
    return shown.fileName() + QStringLiteral(" - ") + Title();
}

QString ApplicationInfo::OpenDialogTitle()
{
    return QStringLiteral("Open Product Database");
}

QString ApplicationInfo::DatabaseFileFilter()
{
    return QStringLiteral("Product databases (*.mdb *.accdb);;All files (*)");
}
