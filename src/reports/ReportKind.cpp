#include "ReportKind.h"

#include <exception>
#include <optional>

#include "ReportCatalogue.h"
#include "ado/Connection.h"
#include "model/PieceList.h"
#include "model/StructureReader.h"
#include "model/UserAction.h"
#include "schema/Schema.h"

namespace reports {

namespace {

/// The database as Report::source names it: a server's short name, else the file's name.
std::string SourceName(const ado::Connection &connection)
{
    if (!connection.ServerName().empty()) {
        return connection.ServerName();
    }
    const std::string &path = connection.DataSource();
    return path.substr(path.find_last_of('/') + 1);
}

/// Ends a whole-table read at the row it looks for.
struct Found
{
};

/// Whether `column` of `table` holds the text `id` as "... WHERE column = ?" finds it, told
/// from the table's stream when the connection reads it from the file without copying it
/// (ado::Connection::ReadWholeWithoutMirror): a query would copy the whole table into the
/// working copy just to find one row. std::nullopt when only a query tells (the table is
/// copied already, is not read so, or the column holds no texts); false when the table or
/// column is missing or cannot be read, as the query's failure is (the read's check reports
/// a file that could not be read).
std::optional<bool> HoldsWithoutQuery(ado::Connection &connection, const std::string &table,
                                      const std::string &column, const std::string &id)
{
    if (!connection.ReadsWhole(table) || connection.Mirrored(table)) {
        return std::nullopt;
    }
    bool texts = true;
    try {
        const bool read = connection.ReadWholeTable(
            table, {column},
            [&](const std::vector<std::string> &types) {
                texts = types.front() == "JET_TEXT";
                return texts;
            },
            [&](const std::vector<ado::FieldValue> &row) {
                if (row.front().IsText() && row.front().Text() == id) {
                    throw Found();
                }
            });
        if (!read) {
            return std::nullopt;
        }
    } catch (const Found &) {
        return true;
    } catch (const std::exception &) {
        return false;
    }
    return false;
}

}  // namespace

const char *ReportName(ReportKind kind)
{
    return CatalogueEntry(kind).name;
}

std::optional<ReportKind> ReportKindNamed(const std::string &name)
{
    if (const ReportEntry *entry = CatalogueEntryNamed(name)) {
        return entry->kind;
    }
    return std::nullopt;
}

Report RunReport(ReportKind kind, const std::shared_ptr<ado::Connection> &connection,
                 const std::string &part, const ReportOptions &options)
{
    Report report = CatalogueEntry(kind).compute(connection, part, options);
    report.source = SourceName(*connection);
    return report;
}

Report PartList(const std::shared_ptr<ado::Connection> &connection)
{
    const UserAction read(connection);
    Report report;
    report.name = "parts";
    report.title = "Manufactured parts";
    report.columns = {{"Part ID", false}};
    for (std::string &id : PieceList::PartList(connection)) {
        Row row;
        row.cells.emplace_back(std::move(id));
        report.rows.push_back(std::move(row));
    }
    read.Check();
    return report;
}

bool PartKnown(const std::shared_ptr<ado::Connection> &connection, const std::string &part)
{
    const UserAction read(connection);
    std::optional<bool> known = false;
    for (const auto &[table, column] :
         {std::pair{schema::bom000::Table, schema::bom000::ProcPlanId},
          std::pair{schema::part000::Table, schema::part000::PartId},
          std::pair{schema::matl001::Table, schema::matl001::MaterialId}}) {
        known = HoldsWithoutQuery(*connection, table, column, part);
        if (!known || *known) {
            break;
        }
    }
    if (!known) {
        known = StructureReader(connection).Knows(part);
    }
    read.Check();
    return *known;
}

}  // namespace reports
