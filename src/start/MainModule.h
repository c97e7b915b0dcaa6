#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ado/Connection.h"
#include "ado/FieldValue.h"
#include "ado/Libraries.h"

/// The program's entry and what every area shares: the one connection, the connection text and
/// the Null filter every read value passes through.
namespace MainModule {

/// Message box icons, with the toolkit's style numbers.
enum class MsgBoxStyle { Critical = 16, Exclamation = 48 };

/// What the module needs from the window toolkit; the window layer provides it (and tests can
/// stand in for it).
class Platform
{
public:
    virtual ~Platform() = default;
    /// Folder of the running executable, without a trailing separator (except the root "/"),
    /// as the bytes of its path. Throws std::exception when it cannot be determined: never a
    /// guess such as the empty text, which would name /qedo.mdb.
    virtual std::string AppPath() const = 0;
    /// Loads frmMain: runs its load handler, which shows the window. Throws on failure.
    virtual void LoadMainForm() = 0;
    /// Asks frmMain to unload; no effect while it is already unloading.
    virtual void UnloadMainForm() = 0;
    /// Modal message box with an OK button, the application title as caption.
    virtual void MsgBox(const std::string &text, MsgBoxStyle style) = 0;
};

/// Installs the platform the module talks to; must outlive every call below.
void SetPlatform(Platform *platform);
Platform *CurrentPlatform();

/// The one database connection. Every part, operation and the window take their own reference.
extern std::shared_ptr<ado::Connection> gConnection;

/// Creates and opens gConnection on qedo.mdb beside the executable and loads the main window.
/// Any failure is reported in a critical message box with the error's description alone; when
/// that file is missing and the program is an installed one, followed by
/// MissingDefaultDatabaseHint's text. Returns true when the window was loaded; false after an
/// error (the program then ends with a non-zero status).
bool Main();
/// The same start on the database file `databasePath` instead of qedo.mdb beside the executable
/// (a relative path is taken from the current folder): the same message box, naming that file,
/// and false when it cannot be opened. A database server's connection text or postgresql://
/// URI opens that server.
bool Main(const std::string &databasePath);

/// A new connection, with the lookup indexes and the needed tables of the schema, opened on
/// `connectionText`: the one way the program opens a database (Main, the window's Open, and
/// vantorel-bom). Throws ado::Error (the provider's description, naming the file or the server)
/// when it cannot be opened. An open that leaves the connection closed (no provider does: each
/// opens or throws) throws ado::Error with the start's message box text, "Main form could not
/// be opened", which Main shows as it stands.
std::shared_ptr<ado::Connection> OpenConnection(const std::string &connectionText);

/// The connection text for qedo.mdb in the executable's folder (from the platform). Throws
/// what the platform's AppPath throws.
std::string ConnectionString();
/// The same, as a pure function of the folder.
std::string ConnectionString(const std::string &appPath);
/// The connection text for the database file `databasePath`, made absolute (from the current
/// folder) and quoted where the connection-text syntax would cut it; a database server's
/// connection text or postgresql:// URI (NamesServer) is returned as it stands, and so is any
/// other text that IsConnectionText takes for one.
std::string ConnectionStringForFile(const std::string &databasePath);

/// True when `text`, given where a database file may be named, is a connection text rather than
/// a path: it names a server (NamesServer), or it reads as a connection text
/// (Connection::LooksLikeConnectionText: a mistyped Provider or address) and no file of that
/// name exists. Opening such a text gives the connection's own message, which never repeats it.
bool IsConnectionText(const std::string &text);
/// True when `text` names a database server rather than a file (ado::Connection::NamesServer):
/// the one question the layers above data access ask to tell a server from a file. Such a text
/// is opened, shown and remembered as it stands, never made a path.
bool NamesServer(const std::string &text);
/// True when `text` holds a password (ado::Connection::HoldsPassword): it is neither opened nor
/// remembered.
bool HoldsPassword(const std::string &text);
/// The folder of the running executable (ado::ProgramFile::Folder). Throws ado::Error when it
/// cannot be determined.
std::string ProgramFolder();
/// The libraries that data access uses, for the About box (ado::Libraries).
std::vector<ado::LibraryInfo> DataAccessLibraries();

/// The database beside the executable that Main() opens: the folder from the platform plus
/// "/qedo.mdb". Throws what the platform's AppPath throws.
std::string DefaultDatabasePath();

/// The demo database of an installation whose programs are in `appPath`:
/// `appPath`/../share/vantorel/demo/qedo.mdb, where the install rules put it
/// (packaging/CMakeLists.txt), as a normal absolute path; "" when there is no such file (a build
/// tree, for one). Raises nothing.
std::string InstalledDemoDatabase(const std::string &appPath);

/// What a program in `appPath` adds to "The database file .../qedo.mdb does not exist." when it
/// was started without a database and qedo.mdb is not beside it: where the installed demo
/// database is and how to open it, or another database, with `program` ("vantorel" or
/// "vantorel-bom"; the latter names --database). "" when qedo.mdb is there or no demo database
/// is installed. Raises nothing.
std::string MissingDefaultDatabaseHint(const std::string &appPath, const std::string &program);

/// The connection text for the database file at `databaseFile` (quoted where needed); a
/// database server's connection text or postgresql:// URI (IsConnectionText) is returned as it
/// stands.
std::string ConnectionStringFor(const std::string &databaseFile);

/// Unloads the main window and drops gConnection; ignores every failure.
void AppShutdown();

/// Null gives the default (the 16-bit integer 0 when no default is given or the default is
/// Null); any other value is returned unchanged. Raises nothing.
ado::FieldValue NullToDefault(const ado::FieldValue &value,
                              const std::optional<ado::FieldValue> &defaultValue = std::nullopt);

}  // namespace MainModule
