#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "window/shell/PartChoices.h"

class MainMenu;
class MessageBoxes;
class QMimeData;
class QWidget;

namespace ado {
class Connection;
}

/// Opens the databases the main window shows: a file (File > Open, Open Recent, a file dropped
/// on the window), a database server (File > Open Server...), keeps the recent files and names
/// the database in the caption. It only opens and reports; showing the opened database (the
/// chooser, the tree, the details) is the window's, through `show`.
///
/// Every opening first asks `refused` (a load runs, the window unloads): then it does nothing.
class DatabaseOpener
{
public:
    /// Shows an opened database: makes `connection` the window's connection and fills the
    /// chooser with `parts`. Must not throw.
    using Show =
        std::function<void(const std::shared_ptr<ado::Connection> &connection, PartChoices parts)>;
    /// Runs `work` beside the window, which keeps answering meanwhile (`what` names what it
    /// opens), and rethrows what it threw.
    using Beside = std::function<void(const std::function<void()> &work, const QString &what)>;

    /// For `window` (the parent of the dialogs), whose menu `menu` lists the recent files and
    /// whose messages go to `messageBoxes`; all three outlive the opener. The opening itself
    /// (the connection and the part list, which may wait for a server) runs through `beside`.
    DatabaseOpener(QWidget &window, MessageBoxes &messageBoxes, MainMenu &menu, Show show,
                   std::function<bool()> refused, Beside beside);

    /// Opens the database file (or server text) `path` in place of the shown one: on success
    /// `show` runs with the new connection and its parts, the caption names it and it becomes
    /// the most recent entry. On failure one message box (exclamation icon) naming the file,
    /// and what was shown stays. Returns success.
    bool OpenFile(const QString &path);
    /// Opens the database server that `text` names (a postgresql:// URI or a
    /// "Provider=PostgreSQL;..." connection text) as OpenFile opens a file; for a text that
    /// names no server one message box that does not repeat it. Returns success.
    bool OpenServer(const QString &text);
    /// Asks for a file in a file dialog (starting in the shown database's folder) and opens it.
    void AskOpenFile();
    /// Asks for a server's text in an input dialog and opens it.
    void AskOpenServer();
    /// Makes the shown database the most recent entry: a server by the text it was opened with,
    /// a file by its path; nothing without a database.
    void RememberDatabase();

    /// Whether a drag carries what a drop opens: one local file, and opening is not refused.
    bool AcceptsDrop(const QMimeData &data) const;
    /// Opens the file a drop carries; false, doing nothing, for what AcceptsDrop refuses.
    bool Drop(const QMimeData &data);

    /// Full path of the database on `connection`, empty without one.
    static QString PathOf(const std::shared_ptr<ado::Connection> &connection);
    /// The window's caption for the database on `connection`: a server's name, else the
    /// title alone for the default file beside the executable, else the file named
    /// (ApplicationInfo::Caption).
    static QString Caption(const std::shared_ptr<ado::Connection> &connection);
    /// The chooser's entries for the parts of the database on `connection`: one query, values
    /// as stored, Null as an empty entry, in the order delivered. The tables the query read
    /// were written in memory to be mirrored and let go after: that memory is handed back
    /// (FreedMemory), so that the shown empty window holds what it shows, not what the tables
    /// took. Call beside the window or before it is shown. Throws ado::Error.
    static PartChoices PartEntries(const std::shared_ptr<ado::Connection> &connection);

private:
    QWidget &m_window;
    MessageBoxes &m_messageBoxes;
    MainMenu &m_menu;
    Show m_show;
    std::function<bool()> m_refused;
    Beside m_beside;
};
