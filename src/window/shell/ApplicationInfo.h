#pragma once

#include <QString>
#include <string>

/// The application's title and the folder of its executable.
class ApplicationInfo
{
public:
    /// "Vantorel": the main window's caption and the caption of every message box.
    static QString Title();
    /// The folder of the running executable, without a trailing separator (except for the
    /// root "/"), as the bytes of its real path whatever their encoding. Throws ado::Error when
    /// it cannot be determined (MainModule::ProgramFolder).
    static std::string Path();

    /// The main window's caption for the database at `databasePath`: the title alone for the
    /// default database `defaultPath` (qedo.mdb beside the executable; the same file under
    /// another spelling too), else "<file name> - Vantorel". Paths are bytes, as the file
    /// system has them.
    static QString Caption(const std::string &databasePath, const std::string &defaultPath);
    /// Title of the dialog that chooses a database file.
    static QString OpenDialogTitle();
    /// Title and prompt of the dialog that asks for a database server's address (File > Open
    /// Server...).
    static QString OpenServerDialogTitle();
    static QString OpenServerPrompt();
    /// Name filter of that dialog: product databases (.mdb, .accdb), or any file.
    static QString DatabaseFileFilter();
};
