#include "ApplicationInfo.h"

#include "ado/ProgramFile.h"

QString ApplicationInfo::Title()
{
    return QStringLiteral("Vantorel");
}

std::string ApplicationInfo::Path()
{
    // Not QCoreApplication::applicationDirPath(): it decodes the path as UTF-8 and gives an
    // empty text for a folder whose name is not.
    return ado::ProgramFile::Folder();
}
