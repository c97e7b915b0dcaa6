#include "ApplicationInfo.h"

#include <QCoreApplication>
#include <QDir>

QString ApplicationInfo::Title()
{
    return QStringLiteral("Vantorel");
}

QString ApplicationInfo::Path()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}
