/*
 * Reads whole databases into one common form, tables of optional texts, from an SQL script, an
 * SQLite file or a Jet file by way of two different external readers. Numbers from each source
 * pass through NumberText, so equal values end up as equal texts whichever reader delivered them.
 * The SQLite sources share the Database class, and the Jet sources share RunProgram, which
 * collects a child's output in temporary files. Failures surface as exceptions that carry the
 * reader's own message.
 */
#include "TableSet.h"

#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

// The environment of this process, from which RunProgram builds the child's.
extern char **environ;

namespace productgen::test {

// Compares names exactly, case included, and gives the first match.
std::size_t Table::Column(const std::string &name) const
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == name) {
            return i;
        }
    }
    throw std::out_of_range("no column " + name);
}

const Table &TableSet::Get(const std::string &name) const
{
    const auto found = tables.find(name);
    if (found == tables.end()) {
        throw std::out_of_range("no table " + name);
    }
    return found->second;
}

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream text;
    // For an empty file this insertion sets failbit on the stringstream, which str() ignores, so
    // the result is an empty string.
    text << in.rdbuf();
    return text.str();
}

namespace {

// Owns one SQLite connection from constructor to destructor. Copying is deleted because two owners
// would close the same handle twice.
class Database
{
public:
    explicit Database(const std::string &path)
    {
        if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails, and the message belongs
            // to it, so it is copied before the close. The handle is null only when memory ran
            // out.
            const std::string message = m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory";
            // The destructor does not run for an object whose constructor throws, so the handle is
            // closed here.
            sqlite3_close(m_db);
            throw std::runtime_error("SQLite: " + message);
        }
    }
    ~Database() { sqlite3_close(m_db); }
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void Execute(const std::string &sql)
    {
        char *error = nullptr;
        // Runs each statement of the script in turn and stops at the first error. The message is
        // allocated by SQLite and has to be released with sqlite3_free once copied.
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error != nullptr ? error : "error";
            sqlite3_free(error);
            throw std::runtime_error("SQLite: " + message);
        }
    }

    TableSet ReadAll()
    {
        TableSet set;
        // The names are collected completely before the first table is read, so no two statements
        // are open at once.
        for (const auto &name : Column("SELECT name FROM sqlite_master WHERE type = 'table' "
                                       "ORDER BY name")) {
            Table &table = set.tables[name];
            sqlite3_stmt *statement = nullptr;
            // Names come from sqlite_master of our own fixtures; quoted all the same.
            const std::string sql = "SELECT * FROM \"" + name + "\" ORDER BY rowid";
            if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
                throw std::runtime_error("SQLite: " + std::string(sqlite3_errmsg(m_db)));
            }
            const int count = sqlite3_column_count(statement);
            for (int i = 0; i < count; ++i) {
                table.columns.emplace_back(sqlite3_column_name(statement, i));
                // The type as written in CREATE TABLE, such as "TEXT(20)" or "DOUBLE"; null when
                // none was declared, which makes the column a text column. The comparison below is
                // exact, so a new numeric type in a fixture has to be added there.
                const char *declared = sqlite3_column_decltype(statement, i);
                const std::string type = declared != nullptr ? declared : "";
                table.numeric.push_back(type == "SMALLINT" || type == "INTEGER" ||
                                        type == "DOUBLE" || type == "REAL");
            }
            while (sqlite3_step(statement) == SQLITE_ROW) {
                auto &row = table.rows.emplace_back();
                for (int i = 0; i < count; ++i) {
                    // Asked before the value is fetched: sqlite3_column_double gives 0 for Null,
                    // which would then look like a real zero.
                    if (sqlite3_column_type(statement, i) == SQLITE_NULL) {
                        row.emplace_back();
                    } else if (table.numeric[static_cast<std::size_t>(i)]) {
                        // Integers take the way through double too, so 12 becomes "12" just as it
                        // does from the other readers.
                        row.emplace_back(NumberText(sqlite3_column_double(statement, i)));
                    } else {
                        row.emplace_back(
                            reinterpret_cast<const char *>(sqlite3_column_text(statement, i)));
                    }
                }
            }
            // sqlite3_close refuses to close a connection that still has unfinalized statements.
            sqlite3_finalize(statement);
        }
        return set;
    }

private:
    // Gives the first result column of each row as text.
    std::vector<std::string> Column(const std::string &sql)
    {
        std::vector<std::string> values;
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error("SQLite: " + std::string(sqlite3_errmsg(m_db)));
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            values.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        return values;
    }

    sqlite3 *m_db = nullptr;
};

/// Splits mdb-export's CSV: texts in double quotes (a quote inside doubled), numbers bare,
/// Null as the bare marker.
std::vector<std::vector<std::optional<std::string>>> ParseCsv(const std::string &text,
                                                              const std::string &nullMarker,
                                                              std::vector<bool> &bare)
{
    // The first record is the header line; the caller takes it off.
    std::vector<std::vector<std::optional<std::string>>> rows;
    std::size_t at = 0;
    while (at < text.size()) {
        auto &row = rows.emplace_back();
        while (true) {
            std::string value;
            // Remembers the quotes, which are gone from value, since they tell a text from a
            // number and from the Null marker.
            bool quoted = false;
            if (at < text.size() && text[at] == '"') {
                quoted = true;
                ++at;
                while (at < text.size()) {
                    // A doubled quote stands for one and the field goes on; a single one closes
                    // it. So "a""b" in quotes is read as a"b, and commas and line breaks inside
                    // the quotes belong to the value.
                    if (text[at] == '"') {
                        if (at + 1 < text.size() && text[at + 1] == '"') {
                            value += '"';
                            at += 2;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    value += text[at++];
                }
            } else {
                while (at < text.size() && text[at] != ',' && text[at] != '\n') {
                    value += text[at++];
                }
            }
            // row.size() is the index of the field about to be added, so bare grows to the widest
            // record.
            if (bare.size() < row.size() + 1) {
                bare.resize(row.size() + 1, false);
            }
            if (!quoted && value == nullMarker) {
                row.emplace_back();
            } else {
                // The header is left out, as column names that come bare would mark text columns
                // as numeric. One bare value is enough to mark a column; a column of nothing but
                // Nulls stays unmarked.
                if (!quoted && rows.size() > 1) {
                    bare[row.size()] = true;
                }
                row.emplace_back(value);
            }
            // Stepping over the line break reaches the end of the text after the last record, so a
            // final line break adds no empty row. After a comma the loop always reads one more
            // field, even an empty one.
            if (at >= text.size() || text[at] == '\n') {
                ++at;
                break;
            }
            ++at;  // the comma
        }
    }
    return rows;
}

}  // namespace

TableSet TableSet::FromSqlScript(const std::string &sql)
{
    Database db(":memory:");
    db.Execute(sql);
    return db.ReadAll();
}

TableSet TableSet::FromSqliteFile(const std::string &path)
{
    // Needed because Database opens with SQLITE_OPEN_CREATE: a wrong path would otherwise yield a
    // new, empty database instead of an error.
    if (!std::filesystem::exists(path)) {
        throw std::runtime_error("no file " + path);
    }
    Database db(path);
    return db.ReadAll();
}

TableSet TableSet::FromMdb(const std::string &path)
{
    // The -1 option prints one table name per line, as the getline loop below expects.
    const ProgramResult list = RunProgram({"mdb-tables", "-1", path});
    if (list.status != 0) {
        throw std::runtime_error("mdb-tables " + path + " failed (" + std::to_string(list.status) +
                                 "): " + list.err);
    }
    TableSet set;
    std::istringstream names(list.out);
    std::string name;
    // A control character, so that ordinary bare values are not mistaken for Null.
    const std::string nullMarker = "\x01";
    while (std::getline(names, name)) {
        if (name.empty()) {
            continue;
        }
        const ProgramResult exported = RunProgram({"mdb-export", "-0", nullMarker, path, name});
        if (exported.status != 0) {
            throw std::runtime_error("mdb-export " + path + " " + name + " failed (" +
                                     std::to_string(exported.status) + "): " + exported.err);
        }
        std::vector<bool> bare;
        auto rows = ParseCsv(exported.out, nullMarker, bare);
        Table &table = set.tables[name];
        // Without any output the table is still entered, with neither columns nor rows.
        if (!rows.empty()) {
            for (const auto &column : rows.front()) {
                table.columns.push_back(column.value_or(""));
            }
            rows.erase(rows.begin());
        }
        // Cuts off flags that come from records longer than the header, so numeric has exactly one
        // entry per column.
        bare.resize(table.columns.size(), false);
        // mdb-export writes numbers bare, texts quoted.
        table.numeric = bare;
        for (auto &row : rows) {
            for (std::size_t i = 0; i < row.size() && i < bare.size(); ++i) {
                if (bare[i] && row[i]) {
                    double value = 0;
                    const std::string &text = *row[i];
                    const auto parsed =
                        std::from_chars(text.data(), text.data() + text.size(), value);
                    // The whole text must be a number: "12abc" parses as 12 but stops at the "a",
                    // and so is refused.
                    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) {
                        throw std::runtime_error("mdb-export gave no number in " + name + ": " +
                                                 text);
                    }
                    // Rewrites the reader's notation, for example "2.50" to "2.5", so that texts
                    // can be compared across readers.
                    row[i] = NumberText(value);
                }
            }
        }
        table.rows = std::move(rows);
    }
    return set;
}

// Expects JSON with an object "tables" that maps each name to "columns" (objects with name and
// type) and "rows" (arrays of cells in column order).
TableSet TableSet::FromMdbReader(const std::string &path, const std::string &dumpScript)
{
    const ProgramResult dump = RunProgram({"node", dumpScript, path});
    if (dump.status != 0) {
        throw std::runtime_error("mdb-reader could not read " + path + ": " + dump.err);
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(dump.out.data(), static_cast<qsizetype>(dump.out.size())), &error);
    if (document.isNull()) {
        throw std::runtime_error("mdb-reader output is no JSON: " +
                                 error.errorString().toStdString());
    }
    TableSet set;
    // Kept in a local because begin() and end() must come from the same object.
    const QJsonObject tables = document.object().value("tables").toObject();
    for (auto entry = tables.begin(); entry != tables.end(); ++entry) {
        Table &table = set.tables[entry.key().toStdString()];
        const QJsonObject object = entry.value().toObject();
        for (const auto column : object.value("columns").toArray()) {
            const QString type = column.toObject().value("type").toString();
            table.columns.push_back(column.toObject().value("name").toString().toStdString());
            // Anything but text and memo counts as numeric, dates and flags included.
            table.numeric.push_back(type != "text" && type != "memo");
        }
        for (const auto rowValue : object.value("rows").toArray()) {
            auto &row = table.rows.emplace_back();
            for (const auto cell : rowValue.toArray()) {
                if (cell.isNull()) {
                    row.emplace_back();
                } else if (cell.isObject() && cell.toObject().contains("double")) {
                    // A double arrives as the hexadecimal digits of its 64 bits and is copied back
                    // bit by bit, so no decimal conversion can round it: "4004000000000000" is
                    // 2.5.
                    const auto bits =
                        cell.toObject().value("double").toString().toULongLong(nullptr, 16);
                    double value = 0;
                    std::memcpy(&value, &bits, sizeof value);
                    row.emplace_back(NumberText(value));
                } else if (cell.isDouble()) {
                    row.emplace_back(NumberText(cell.toDouble()));
                } else {
                    row.emplace_back(cell.toString().toStdString());
                }
            }
        }
    }
    return set;
}

// Without a format, to_chars gives the shortest text that reads back exactly, in fixed or
// scientific notation, whichever is shorter: 100000 becomes "1e+05". At most 24 characters are
// needed, so the buffer suffices. No terminating zero is written, hence the end pointer.
std::string NumberText(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Sends both output streams to temporary files and reads them after the child has ended. With
// files there is no pipe that could fill up and block the child while the parent waits.
ProgramResult RunProgram(const std::vector<std::string> &arguments)
{
    ProgramResult result;
    std::string outPath = (std::filesystem::temp_directory_path() / "pgtest-out-XXXXXX").string();
    std::string errPath = (std::filesystem::temp_directory_path() / "pgtest-err-XXXXXX").string();
    // mkstemp replaces the XXXXXX in the string itself, so outPath and errPath hold the real names
    // from here on.
    const int outFd = mkstemp(outPath.data());
    const int errFd = mkstemp(errPath.data());
    if (outFd < 0 || errFd < 0) {
        throw std::runtime_error("cannot create temporary files");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    std::vector<char *> argv;
    for (const auto &argument : arguments) {
        // The pointers borrow from arguments, which outlives the call; the cast only fits the
        // signature of posix_spawnp, which does not change the strings.
        argv.push_back(const_cast<char *>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // Readers print numbers in the C locale whatever the test's environment says.
    std::vector<std::string> environment;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "LC_", 3) != 0 && std::strncmp(*entry, "LANG=", 5) != 0) {
            environment.emplace_back(*entry);
        }
    }
    environment.emplace_back("LC_ALL=C.UTF-8");
    std::vector<char *> envp;
    // Taken only once environment is complete, because adding a string could move the others and
    // leave these pointers dangling.
    for (auto &entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    pid_t pid = 0;
    // Searches PATH, and returns an error number instead of setting errno.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own duplicates; the results are read by path below.
    close(outFd);
    close(errFd);
    if (spawned == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal has no exit status and gives -1, as does a program that could
        // not be started.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    } else {
        result.err = "cannot start " + arguments.front();
    }
    result.out = ReadFile(outPath);
    // Appended, so that the "cannot start" message is kept.
    result.err += ReadFile(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return result;
}

}  // namespace productgen::test
