/*
 * Supplies the fixed texts of the window and its dialogs, the program's folder and the caption for
 * a database. All of it is computed on request, without stored state. Caption is the one with a
 * decision to make: whether a path means the default database.
 */
#include "window/shell/ApplicationInfo.h"

#include <QCoreApplication>
#include <filesystem>
#include <system_error>

#include "start/MainModule.h"

QString ApplicationInfo::Title()
{
    return QStringLiteral("Vantorel");
}

std::string ApplicationInfo::Path()
{
    // Not QCoreApplication::applicationDirPath(): it decodes the path as UTF-8 and gives an
    // empty text for a folder whose name is not.
    return MainModule::ProgramFolder();
}

QString ApplicationInfo::Caption(const std::string &databasePath, const std::string &defaultPath)
{
    // The overload with an error code reports failure instead of throwing: when the files cannot
    // be compared, the answer is false and the database is named. The cheap text comparisons run
    // first, so the file system is asked only when the spellings differ.
    std::error_code error;
    const bool isDefault = databasePath.empty() || databasePath == defaultPath ||
                           std::filesystem::equivalent(databasePath, defaultPath, error);
    if (isDefault)
        return Title();
    // Only the last part of the path is shown: /data/parts.mdb gives "parts.mdb - Vantorel".
    return QString::fromLocal8Bit(std::filesystem::path(databasePath).filename().string()) +
           QStringLiteral(" - ") + Title();
}

QString ApplicationInfo::OpenDialogTitle()
{
    return QCoreApplication::translate("ApplicationInfo", "Open Product Database");
}

QString ApplicationInfo::OpenServerDialogTitle()
{
    return QCoreApplication::translate("ApplicationInfo", "Open Database Server");
}

QString ApplicationInfo::OpenServerPrompt()
{
    return QCoreApplication::translate(
        "ApplicationInfo",
        "PostgreSQL address (postgresql://host/database) or connection text\n"
        "(Provider=PostgreSQL;host=...;dbname=...). Passwords come from the\n"
        "PostgreSQL password file, never from here:");
}

QString ApplicationInfo::DatabaseFileFilter()
{
    return QCoreApplication::translate("ApplicationInfo",
                                       "Product databases (*.mdb *.accdb);;All files (*)");
}
