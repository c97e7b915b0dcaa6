#pragma once

#include <stdexcept>
#include <string>

/// Writes Jet database files (.mdb) from table data held in SQLite.
namespace jet {

enum class Format {
    Jet3,  // Access 97: 2 KiB pages, text in Windows-1252
    Jet4,  // Access 2000-2003: 4 KiB pages, UCS-2 text
};

/// A value that does not fit its column, an unsupported declared type, an unreadable input or
/// an unwritable output. The description names table, row and column where one is concerned.
class WriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Runs an SQL script (CREATE TABLE / INSERT) in a fresh in-memory SQLite database and writes
/// its tables to a new Jet file at mdbPath (replaced when it exists).
/// Declared types: TEXT(n)/VARCHAR(n) -> Text of n characters (1..255), SMALLINT -> Integer,
/// INTEGER -> Long Integer, DOUBLE/REAL -> Double. Throws WriteError; no file is left behind
/// on failure.
void WriteFromSqlScript(const std::string &sql, const std::string &mdbPath,
                        Format format = Format::Jet3);

/// The same from an existing SQLite database file.
void WriteFromSqliteFile(const std::string &sqlitePath, const std::string &mdbPath,
                         Format format = Format::Jet3);

}  // namespace jet
