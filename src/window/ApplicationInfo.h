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
    /// it cannot be determined (ado::ProgramFile::Folder).
    static std::string Path();
};
