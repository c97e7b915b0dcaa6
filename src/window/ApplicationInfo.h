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
};
