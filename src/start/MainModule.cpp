/*
 * Turns a database path or connection text into an open connection and starts the main window on
 * it. Both Main overloads go through Start, which drops the old connection, builds the text, opens
 * it with OpenConnection and only then has the platform load the form; a throw on the way ends in
 * a message box and an empty gConnection. Two globals are shared: the platform pointer, which
 * SetPlatform must set before Main can do anything, and gConnection, which AppShutdown drops after
 * unloading the form.
 */
#include "MainModule.h"

#include <exception>
#include <filesystem>
#include <functional>

#include "ado/Error.h"
#include "ado/ProgramFile.h"
#include "schema/Schema.h"

namespace MainModule {

namespace {

// Not owned here. While it is null, Start returns false without a message, since there is nothing
// to show one with.
Platform *g_platform = nullptr;

constexpr const char *DatabaseName = "qedo.mdb";
constexpr const char *MainFormFailed = "Main form could not be opened";

/// A path is not configuration syntax: a value that the parser would split or trim is quoted.
std::string ConnectionValue(const std::string &value)
{
    // A semicolon would end the value early and outer blanks would be trimmed. The test for empty
    // comes first because front() and back() are undefined on an empty string.
    const bool needsQuotes = value.find_first_of(";\"'") != std::string::npos ||
                             (!value.empty() && (value.front() == ' ' || value.back() == ' ' ||
                                                 value.front() == '\t' || value.back() == '\t'));
    if (!needsQuotes) {
        return value;
    }
    std::string quoted = "\"";
    for (const char c : value) {
        quoted += c;
        // A quote inside the value is doubled so that it does not end the value: a"b becomes
        // "a""b".
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

}  // namespace

// Null after a failed start and after AppShutdown. A reset drops this reference only; whoever took
// a copy keeps the connection alive.
std::shared_ptr<ado::Connection> gConnection;

void SetPlatform(Platform *platform)
{
    g_platform = platform;
}

Platform *CurrentPlatform()
{
    return g_platform;
}

std::string ConnectionString(const std::string &appPath)
{
    std::string folder = appPath;
    // The root folder "/" already ends in a separator, so it gives /qedo.mdb rather than
    // //qedo.mdb.
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return ConnectionStringFor(folder + DatabaseName);
}

bool NamesServer(const std::string &text)
{
    return ado::Connection::NamesServer(text);
}

bool HoldsPassword(const std::string &text)
{
    return ado::Connection::HoldsPassword(text);
}

std::string ProgramFolder()
{
    return ado::ProgramFile::Folder();
}

std::vector<ado::LibraryInfo> DataAccessLibraries()
{
    return ado::Libraries();
}

bool IsConnectionText(const std::string &text)
{
    // Asked before the disk is looked at, so a server text counts as one even if a file of that
    // name exists.
    if (NamesServer(text)) {
        return true;
    }
    // With an error code, exists() returns false instead of throwing, so a text that looks like
    // connection text is taken for one when the disk cannot be asked.
    std::error_code ec;
    return ado::Connection::LooksLikeConnectionText(text) &&
           !std::filesystem::exists(std::filesystem::path(text), ec);
}

std::string ConnectionStringFor(const std::string &databaseFile)
{
    if (IsConnectionText(databaseFile)) {
        return databaseFile;  // a database server's connection text or URI, as it stands
    }
    return "Provider=Microsoft.Jet.OLEDB.3.51;Data Source=" + ConnectionValue(databaseFile) + ";";
}

std::string ConnectionString()
{
    return ConnectionString(g_platform ? g_platform->AppPath() : std::string());
}

std::string ConnectionStringForFile(const std::string &databasePath)
{
    if (IsConnectionText(databasePath)) {
        return databasePath;  // a server text is no path: never made absolute
    }
    std::string path = databasePath;
    try {
        // From /home/u, "../x/qedo.mdb" becomes /home/x/qedo.mdb. The absolute path still names
        // the same file if the current folder changes later.
        path = std::filesystem::absolute(databasePath).lexically_normal().string();
    } catch (const std::exception &) {
        // No current folder: the path goes as given, and the open names it as such.
    }
    return "Provider=Microsoft.Jet.OLEDB.3.51;Data Source=" + ConnectionValue(path) + ";";
}

std::string DefaultDatabasePath()
{
    std::string folder = g_platform ? g_platform->AppPath() : std::string();
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    // A bare path, neither quoted nor checked for existence. The slash rule is the same as in
    // ConnectionString(appPath); change both together, or the two name different files.
    return folder + DatabaseName;
}

std::string InstalledDemoDatabase(const std::string &appPath)
{
    try {
        // For /opt/v/bin this gives /opt/v/share/vantorel/demo/qedo.mdb. The ".." is resolved on
        // the text alone, so symbolic links are not followed here.
        const std::filesystem::path demo = (std::filesystem::absolute(appPath) / ".." / "share" /
                                            "vantorel" / "demo" / DatabaseName)
                                               .lexically_normal();
        return std::filesystem::is_regular_file(demo) ? demo.string() : std::string();
    } catch (const std::exception &) {
        return {};
    }
}

std::string MissingDefaultDatabaseHint(const std::string &appPath, const std::string &program)
{
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(appPath) / DatabaseName, ec)) {
        return {};
    }
    const std::string demo = InstalledDemoDatabase(appPath);
    if (demo.empty()) {
        return {};
    }
    const bool bom = program == "vantorel-bom";
    const std::string example =
        bom ? program + " --database " + demo + " parts" : program + " " + demo;
    return "The demo database is installed as " + demo + "; open it with\n    " + example +
           "\nor name your own database file or server connection text " +
           (bom ? "with --database" : "the same way") + " (" + program + " --help).";
}

std::shared_ptr<ado::Connection> OpenConnection(const std::string &connectionText)
{
    auto connection = ado::Connection::Create();
    connection->SetLookupIndexes(schema::LookupIndexes());
    connection->SetNeededTables(schema::Tables());
    connection->Open(connectionText, "", "", -1);
    // State 1 means open.
    if (connection->State() != 1) {
        throw ado::Error(MainFormFailed);
    }
    return connection;
}

namespace {

/// The start on the connection text that `connectionText` gives, opened by OpenConnection;
/// whatever either throws is reported in the message box, followed by what `hint` gives (when
/// set and not "") on its own lines.
bool Start(const std::function<std::string()> &connectionText,
           const std::function<std::string()> &hint = {})
{
    Platform *platform = g_platform;
    if (!platform) {
        return false;
    }
    try {
        // The old reference goes before the new text is built. connectionText() runs inside the
        // try, so a failure to find the program's folder is reported like a failed open.
        gConnection.reset();
        gConnection = OpenConnection(connectionText());
        // gConnection is already set here, so the form's load handler can use it.
        platform->LoadMainForm();
        return true;
    } catch (const std::exception &e) {
        // Dropped before the message box, which is modal and would otherwise keep the connection
        // held until the user answers.
        gConnection.reset();
        std::string text = e.what();
        if (hint) {
            // This runs inside a handler, so an exception from hint would leave Start uncaught; a
            // hint has to catch its own, as the one in Main() does.
            if (const std::string more = hint(); !more.empty()) {
                text += "\n\n" + more;
            }
        }
        platform->MsgBox(text, MsgBoxStyle::Critical);
        return false;
    } catch (...) {
        gConnection.reset();
        platform->MsgBox("An unknown error occurred.", MsgBoxStyle::Critical);
        return false;
    }
}

}  // namespace

bool Main()
{
    return Start([] { return ConnectionString(); },
                 [] {
                     try {
                         return MissingDefaultDatabaseHint(
                             g_platform ? g_platform->AppPath() : std::string(), "vantorel");
                     } catch (const std::exception &) {
                         return std::string();  // the folder's failure is the message already
                     }
                 });
}

bool Main(const std::string &databasePath)
{
    // Capturing by reference is sound because Start calls the function before it returns. No hint
    // is passed, as it concerns only the default database.
    return Start([&databasePath] { return ConnectionStringForFile(databasePath); });
}

void AppShutdown()
{
    // The form is unloaded while the connection still exists, and catching everything makes sure
    // that the reset below is reached.
    try {
        if (g_platform) {
            g_platform->UnloadMainForm();
        }
    } catch (...) {
        // The window is already unloading; nothing to report.
    }
    gConnection.reset();
}

ado::FieldValue NullToDefault(const ado::FieldValue &value,
                              const std::optional<ado::FieldValue> &defaultValue)
{
    if (!value.IsNull()) {
        return value;
    }
    // A Null default counts as none, so the result is not Null in either case.
    if (!defaultValue || defaultValue->IsNull()) {
        return ado::FieldValue::FromInt16(0);
    }
    return *defaultValue;
}

}  // namespace MainModule
