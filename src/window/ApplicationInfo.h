#pragma once

#include <QString>

/// The application's title and the folder of its executable.
class ApplicationInfo
{
public:
    /// "Vantorel": the main window's caption and the caption of every message box.
    static QString Title();
    /// The folder of the running executable, without a trailing separator (except for the
    /// root "/"). Needs a QCoreApplication.
    static QString Path();

    /// The main window's caption for the database at `databasePath`: the title alone for the
    /// default database (`defaultPath`, qedo.mdb beside the executable), else
    /// "<file name> - Vantorel".
    static QString Caption(const QString &databasePath, const QString &defaultPath);
    /// Title of the dialog that chooses a database file.
    static QString OpenDialogTitle();
    /// Name filter of that dialog: product databases (.mdb, .accdb), or any file.
    static QString DatabaseFileFilter();
};
