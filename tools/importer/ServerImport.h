#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace importer {

/// What one table's import copied.
struct ImportedTable
{
    std::string name;
    std::uint64_t rows = 0;
};

/// Copies every user table of a Jet file into a PostgreSQL schema, in one transaction.
///
/// The file is read through the same isolated helper as the viewer's (vantorel-jetreader).
/// Column types keep the values exactly: Jet Boolean (0 / -1), Byte and Integer become
/// smallint, Long Integer integer, Large
/// Number bigint, Single, Double, Currency and Numeric double precision, Text
/// and Memo text (trailing blanks and the difference between Null and the empty text kept),
/// Date/Time the text "YYYY-MM-DD HH:MM:SS" the viewer shows; other types (OLE, binary) bytea,
/// Null as the viewer reads them. Rows go in with COPY FROM STDIN. The tables of an earlier
/// import into the schema (listed with their oids in "vantorel!tables", a name no Jet table can
/// have) are dropped in the same transaction, so a re-import replaces them all at once or, on any
/// failure, not at all; their GRANTs are granted again on the new tables. Nothing else is ever
/// dropped: a table of a name the file has that no import made stops the import. The tables to
/// drop are locked first, in the order of their names (the readers' order), in turns shorter than
/// the server's deadlock check, so that a reader is never deadlocked. The lookup indexes of
/// schema::LookupIndexes are created, and the change counter vantorel_changes with its
/// statement-level triggers: every statement that changes a product table raises it, and each
/// import gives it a new import id, so that a viewer can tell with one query whether anything
/// changed. The triggers' function runs as the importing role but only that role may execute
/// (attach) it, and it raises this schema's counter alone. A source file that changes while it
/// is read is refused. Identifiers are quoted with PQescapeIdentifier, values bound.
class ServerImport
{
public:
    /// `file`: the Jet file; `server`: a postgresql:// URI or "Provider=PostgreSQL;..." text
    /// (no password; see ado::ServerText); `schema`: created when missing.
    ServerImport(std::string file, std::string server, std::string schema);

    /// Runs the import; `progress` receives each table when it has been copied. Throws
    /// ado::Error with a message naming the file, table or server and the cause (a file changed
    /// while read, a table in the way that no import made, a name kept for the bookkeeping,
    /// tables held by other sessions for longer than 60 s); nothing is changed on the server then.
    std::vector<ImportedTable> Run(const std::function<void(const ImportedTable &)> &progress);

    /// The server as messages name it (never with a password).
    std::string ServerDescription() const;

private:
    std::string m_file;
    std::string m_server;
    std::string m_schema;
};

}  // namespace importer
