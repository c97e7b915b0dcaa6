/*
 * Turns a path, a server text or a dropped file into an open connection and its list of parts,
 * then hands both to the window. Dialogs, drops and server texts all end in OpenFile, which does
 * the slow work through m_beside and changes nothing shown until that has succeeded. After the
 * hand-over it sets the caption and updates the recent files. The open database itself is not
 * stored here but read from MainModule::gConnection when needed.
 */
#include "window/shell/DatabaseOpener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "model/PieceList.h"
#include "start/MainModule.h"
#include "window/shell/ApplicationInfo.h"
#include "window/shell/FreedMemory.h"
#include "window/shell/MainMenu.h"
#include "window/shell/MessageBoxes.h"
#include "window/shell/RecentFiles.h"

DatabaseOpener::DatabaseOpener(QWidget &window, MessageBoxes &messageBoxes, MainMenu &menu,
                               Show show, std::function<bool()> refused, Beside beside)
    : m_window(window),
      m_messageBoxes(messageBoxes),
      m_menu(menu),
      m_show(std::move(show)),
      m_refused(std::move(refused)),
      m_beside(std::move(beside))
{
}

PartChoices DatabaseOpener::PartEntries(const std::shared_ptr<ado::Connection> &connection)
{
    PartChoices entries;
    // Parts are appended one at a time as the query delivers them, so no second full list is
    // built. Shrinking comes before GiveBack so that the spare capacity it frees can be returned
    // as well.
    PieceList::EachPart(connection, [&entries](const std::string &part) { entries.Append(part); });
    entries.ShrinkToFit();
    FreedMemory::GiveBack();
    return entries;
}

QString DatabaseOpener::Caption(const std::shared_ptr<ado::Connection> &connection)
{
    // A server is tested for first, since its name takes the place of a file name in the caption.
    if (connection && !connection->ServerName().empty())
        return QString::fromStdString(connection->ServerName()) + QStringLiteral(" - ") +
               ApplicationInfo::Title();
    std::string standard;
    try {
        standard = MainModule::DefaultDatabasePath();
    } catch (const std::exception &) {
        // The executable's folder is unknown: no file is the default, each is named.
    }
    return ApplicationInfo::Caption(connection ? connection->DataSource() : std::string(),
                                    standard);
}

QString DatabaseOpener::PathOf(const std::shared_ptr<ado::Connection> &connection)
{
    // Reverses the QFile::encodeName used in OpenFile, so a path survives the trip through bytes
    // and back. RememberDatabase relies on the empty result for no connection.
    return connection ? QFile::decodeName(QByteArray::fromStdString(connection->DataSource()))
                      : QString();
}

bool DatabaseOpener::OpenFile(const QString &path)
{
    if (m_refused())
        return false;
    // Declared outside the try block because the work fills them by reference and the handler
    // looks at connection to see how far the opening got. The references require m_beside to
    // return only once the work has ended.
    std::shared_ptr<ado::Connection> connection;
    PartChoices parts;
    try {
        const std::string given = QFile::encodeName(path).toStdString();
        // A server's text is not shown, even in the progress window: it may hold what must not.
        const QString what =
            MainModule::IsConnectionText(given)
                ? QCoreApplication::translate("DatabaseOpener", "the database server")
                : QFileInfo(path).fileName();
        // Beside the window: a server may keep the connection or the part list waiting.
        m_beside(
            [&] {
                connection = MainModule::OpenConnection(MainModule::ConnectionStringForFile(given));
                // A file without the product tables is refused before anything shown changes.
                parts = PartEntries(connection);
            },
            what);
    } catch (const std::exception &e) {
        // A file's message gets the path put in front unless it already contains it: "no such
        // table" for /data/a.mdb becomes "The database /data/a.mdb cannot be shown: no such
        // table".
        std::string text = e.what();
        const bool server = MainModule::IsConnectionText(QFile::encodeName(path).toStdString());
        // If the connection was made and only reading the parts failed, its own DataSource is
        // used; otherwise the given path is made absolute and cleaned, so that a relative path
        // still tells which file was meant.
        const std::string shownPath =
            connection ? connection->DataSource()
                       : QFile::encodeName(QDir::cleanPath(QFileInfo(path).absoluteFilePath()))
                             .toStdString();
        // A server's messages name the server; its text is no path to name, and may hold what
        // must not be shown.
        if (!server && text.find(shownPath) == std::string::npos)
            text = "The database " + shownPath + " cannot be shown: " + text;
        m_messageBoxes.Show(text, MainModule::MsgBoxStyle::Exclamation);
        return false;
    }
    // The order matters: RememberDatabase reads MainModule::gConnection, not the local connection,
    // so the window must have taken over the new one first. The parts are moved, so the local list
    // must not be used after this.
    m_show(connection, std::move(parts));
    m_window.setWindowTitle(Caption(connection));
    RememberDatabase();
    return true;
}

void DatabaseOpener::RememberDatabase()
{
    const std::shared_ptr<ado::Connection> &connection = MainModule::gConnection;
    // A server is remembered by the text it was opened with, which can open it again.
    const QString entry = connection && !connection->ServerConnectionText().empty()
                              ? QString::fromStdString(connection->ServerConnectionText())
                              : PathOf(connection);
    if (entry.isEmpty())
        return;
    RecentFiles::Add(entry);
    // The menu is refilled from the stored list after the addition, so both show the same entries
    // in the same order.
    m_menu.SetRecentFiles(RecentFiles::Files());
}

void DatabaseOpener::AskOpenFile()
{
    const QString folder = QFileInfo(PathOf(MainModule::gConnection)).absolutePath();
    const QString chosen =
        QFileDialog::getOpenFileName(&m_window, ApplicationInfo::OpenDialogTitle(), folder,
                                     ApplicationInfo::DatabaseFileFilter());
    // An empty name means that the dialog was cancelled.
    if (!chosen.isEmpty())
        OpenFile(chosen);
}

void DatabaseOpener::AskOpenServer()
{
    bool ok = false;
    const QString text = QInputDialog::getText(&m_window, ApplicationInfo::OpenServerDialogTitle(),
                                               ApplicationInfo::OpenServerPrompt(),
                                               QLineEdit::Normal, QString(), &ok);
    // Blanks around a pasted address are dropped; a text of blanks alone counts as no answer.
    if (ok && !text.trimmed().isEmpty())
        OpenServer(text.trimmed());
}

bool DatabaseOpener::OpenServer(const QString &text)
{
    // Asked here as well as in OpenFile, so that a refused opening ends silently instead of
    // complaining about the text.
    if (m_refused())
        return false;
    if (!MainModule::NamesServer(text.toStdString())) {
        // Not repeated: a mistyped text may hold a password.
        m_messageBoxes.Show(QT_TRANSLATE_NOOP("Messages",
                                              "The text names no database server: give a "
                                              "postgresql:// address or a connection text starting "
                                              "with Provider=PostgreSQL;"),
                            MainModule::MsgBoxStyle::Exclamation);
        return false;
    }
    // OpenFile takes server texts too: it recognises them with IsConnectionText and words its
    // progress and error messages accordingly.
    return OpenFile(text);
}

bool DatabaseOpener::AcceptsDrop(const QMimeData &data) const
{
    const QList<QUrl> urls = data.urls();
    return !m_refused() && urls.size() == 1 && urls.front().isLocalFile();
}

bool DatabaseOpener::Drop(const QMimeData &data)
{
    // Checked again at the drop, because a load may have begun since the drag was accepted. It
    // also ensures that the list holds exactly one URL, which front() needs.
    if (!AcceptsDrop(data))
        return false;
    return OpenFile(data.urls().front().toLocalFile());
}
