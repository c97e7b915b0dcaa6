#pragma once

#include <QString>

class QWidget;

/// Help > About Vantorel: the version, the open database's full path and format, and the
/// libraries used with their versions and licences.
class AboutBox
{
public:
    /// The box's text (plain, one item a line) for the database at `databasePath` (empty when
    /// none is open). Reads the file's header for its format; never fails.
    static QString Text(const QString &databasePath);
    /// Shows the text in a modal box titled "About Vantorel" over `parent`.
    static void Show(QWidget *parent, const QString &databasePath);
};
