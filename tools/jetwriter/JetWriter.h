#pragma once

#include <stdexcept>
#include <string>

/// Writes Jet database files (.mdb) and Access 2007 files (.accdb) from table data held in SQLite.
namespace jet {

enum class Format {
    Jet3,   // Access 97: 2 KiB pages, text in Windows-1252
    Jet4,   // Access 2000-2003: 4 KiB pages, UCS-2 text
    Ace12,  // Access 2007 (.accdb): Jet 4's pages under the ACE signature and version 2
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
///
/// Tables are written in creation order, rows in rowid order; names (1..64 characters) and
/// values are UTF-8 in SQLite. Refused with WriteError: any other declared type; a value that
/// does not fit its column (text longer than n characters, an integer out of range, a text or
/// fraction in a numeric column, a character outside Windows-1252 (Jet 3) or UCS-2 (Jet 4), a
/// NUL character, malformed UTF-8); a row longer than a page; a name a system table has; a
/// file larger than Jet opens (1 GB Jet 3, 2 GB Jet 4). The output is written under a
/// temporary name beside mdbPath and renamed into place only when complete, so an existing
/// file at mdbPath stays as it was on failure. Jet 4 text is stored compressed where it can be.
void WriteFromSqlScript(const std::string &sql, const std::string &mdbPath,
                        Format format = Format::Jet3);

/// The same from an existing SQLite database file, opened read-only. A missing, empty or
/// foreign file, a damaged database, or an output path naming the input itself is a
/// WriteError.
void WriteFromSqliteFile(const std::string &sqlitePath, const std::string &mdbPath,
                         Format format = Format::Jet3);

}  // namespace jet
