#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace productgen::test {

/// One table as a reader delivers it: column names and rows of values, a missing value for
/// a database Null. Numbers are held in the reader's text form.
struct Table
{
    std::vector<std::string> columns;
    /// Per column: true for numbers, whose values are compared as numbers.
    std::vector<bool> numeric;
    std::vector<std::vector<std::optional<std::string>>> rows;

    /// Position of a column; throws std::out_of_range naming it when the table lacks it.
    std::size_t Column(const std::string &name) const;
};

/// All user tables of a database, read by an independent reader: SQLite for the SQL sources,
/// mdbtools' command-line programs for Jet files. The product generator's own code is not used.
class TableSet
{
public:
    /// Runs an SQL script in a fresh in-memory SQLite database and reads every table back in
    /// rowid order. Throws std::runtime_error with SQLite's message.
    static TableSet FromSqlScript(const std::string &sql);

    /// Reads an SQLite database file. Throws std::runtime_error with SQLite's message.
    static TableSet FromSqliteFile(const std::string &path);

    /// Reads a Jet file with mdb-tables and mdb-export, in the order the file holds the rows.
    /// mdb-export cannot tell a Null from an empty text; both come back as a missing value.
    /// Throws std::runtime_error with the program's exit status and error output.
    static TableSet FromMdb(const std::string &path);

    /// Reads a Jet file with mdb-reader through the dump script (node). Tells Null from empty
    /// text; doubles come back exactly, as the shortest text that reads back as the same value.
    /// Throws std::runtime_error with the script's error output.
    static TableSet FromMdbReader(const std::string &path, const std::string &dumpScript);

    const Table &Get(const std::string &name) const;
    bool Has(const std::string &name) const { return tables.count(name) != 0; }

    std::map<std::string, Table> tables;
};

/// The shortest text that reads back as the same double ("2.5", "12").
std::string NumberText(double value);

/// Reads a whole file; throws std::runtime_error when it cannot be read.
std::string ReadFile(const std::string &path);

/// Result of running a program without a shell.
struct ProgramResult
{
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

/// Runs a program found on PATH with the given arguments and collects its output.
ProgramResult RunProgram(const std::vector<std::string> &arguments);

}  // namespace productgen::test
