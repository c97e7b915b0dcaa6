#include "MainModule.h"

#include <exception>

#include "ado/Error.h"
#include "schema/Schema.h"

namespace MainModule {

namespace {

Platform *g_platform = nullptr;

constexpr const char *DatabaseName = "qedo.mdb";
constexpr const char *MainFormFailed = "Main form could not be opened";

/// A path is not configuration syntax: a value that the parser would split or trim is quoted.
std::string ConnectionValue(const std::string &value)
{
    const bool needsQuotes = value.find_first_of(";\"'") != std::string::npos ||
                             (!value.empty() && (value.front() == ' ' || value.back() == ' ' ||
                                                 value.front() == '\t' || value.back() == '\t'));
    if (!needsQuotes) {
        return value;
    }
    std::string quoted = "\"";
    for (const char c : value) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

}  // namespace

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
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return ConnectionStringFor(folder + DatabaseName);
}

std::string ConnectionStringFor(const std::string &databaseFile)
{
    if (ado::Connection::NamesServer(databaseFile)) {
        return databaseFile;  // a database server's connection text or URI, as it stands
    }
    return "Provider=Microsoft.Jet.OLEDB.3.51;Data Source=" + ConnectionValue(databaseFile) + ";";
}

std::string ConnectionString()
{
    return ConnectionString(g_platform ? g_platform->AppPath() : std::string());
}

bool Main()
{
    Platform *platform = g_platform;
    if (!platform) {
        return false;
    }
    try {
        gConnection = ado::Connection::Create();
        gConnection->SetLookupIndexes(schema::LookupIndexes());
        gConnection->Open(ConnectionString(), "", "", -1);
        if (gConnection->State() == 1) {
            platform->LoadMainForm();
            return true;
        }
        gConnection.reset();
        platform->MsgBox(MainFormFailed, MsgBoxStyle::Critical);
        return false;
    } catch (const std::exception &e) {
        gConnection.reset();
        platform->MsgBox(e.what(), MsgBoxStyle::Critical);
        return false;
    } catch (...) {
        gConnection.reset();
        platform->MsgBox("An unknown error occurred.", MsgBoxStyle::Critical);
        return false;
    }
}

void AppShutdown()
{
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
    if (!defaultValue || defaultValue->IsNull()) {
        return ado::FieldValue::FromInt16(0);
    }
    return *defaultValue;
}

}  // namespace MainModule
