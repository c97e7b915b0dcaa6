#pragma once

#include <QString>
#include <QStringList>

/// The database files opened last, most recent first, at most MaxCount, kept with QSettings in
/// the user's config folder ($XDG_CONFIG_HOME/Vantorel/vantorel.ini, by default
/// ~/.config/Vantorel/vantorel.ini), so that they survive the program.
///
/// Paths are kept absolute; a database server's connection text or URI
/// (MainModule::NamesServer) is kept as given, unless it holds a password
/// (MainModule::HoldsPassword), which is never kept nor read back. The file is made readable
/// by its owner only. Nothing here fails:
/// a settings file that cannot be read gives an empty list, one that cannot be written keeps the
/// list for this run only.
class RecentFiles
{
public:
    static constexpr int MaxCount = 10;

    /// The kept files, most recent first; entries that are not absolute paths, empty entries,
    /// texts holding a password and repeats are left out.
    static QStringList Files();
    /// Puts `path` (made absolute) first, drops an earlier entry of the same file, keeps
    /// MaxCount entries and writes the settings.
    static void Add(const QString &path);
    /// Forgets every entry.
    static void Clear();
};
