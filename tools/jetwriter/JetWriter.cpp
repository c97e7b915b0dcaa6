/*
 * Turns an SQL script or an SQLite file into a Jet file: both entry points open a SqliteSource,
 * and writeFrom passes its tables and row streams to JetFileWriter.
 */
#include "jetwriter/JetWriter.h"

#include <sys/stat.h>

#include "JetFileWriter.h"
#include "SqliteSource.h"

namespace jet {

namespace {

void writeFrom(const detail::SqliteSource &source, const std::string &mdbPath, Format format)
{
    const std::vector<detail::TableDefinition> tables = source.tables();
    detail::JetFileWriter writer(mdbPath, format);
    writer.write(tables, [&](std::size_t i) { return source.rows(tables[i]); });
}

}  // namespace

void WriteFromSqlScript(const std::string &sql, const std::string &mdbPath, Format format)
{
    writeFrom(detail::SqliteSource::fromScript(sql), mdbPath, format);
}

void WriteFromSqliteFile(const std::string &sqlitePath, const std::string &mdbPath, Format format)
{
    struct stat in
    {
    };
    struct stat out
    {
    };
    // Compares device and inode, so links and differently spelled paths to one file are caught
    // too. If either stat fails, as when the output does not exist yet, the check is skipped.
    if (::stat(sqlitePath.c_str(), &in) == 0 && ::stat(mdbPath.c_str(), &out) == 0 &&
        in.st_dev == out.st_dev && in.st_ino == out.st_ino) {
        throw WriteError(mdbPath + " is the input itself; it would be replaced");
    }
    writeFrom(detail::SqliteSource::openFile(sqlitePath), mdbPath, format);
}

}  // namespace jet
