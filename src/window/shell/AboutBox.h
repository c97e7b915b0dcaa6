#pragma once

#include <QString>

class QWidget;

/// Help > About Vantorel: the version, the open database's full path and format, and the
/// libraries used with their versions and licences.
class AboutBox
{
public:
    /// The box's text (plain, one item a line) for the database at `databasePath` (empty when
    /// none is open) in the given format (as the connection tells it: ado::Connection::FileFormat).
    static QString Text(const QString &databasePath, const QString &format);
    /// Shows the text in a modal box titled "About Vantorel" over `parent`.
    static void Show(QWidget *parent, const QString &databasePath, const QString &format);
};
