#include "ReportKind.h"

#include "ReportCatalogue.h"
#include "ado/Connection.h"
#include "model/PieceList.h"
#include "model/StructureReader.h"
#include "model/UserAction.h"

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
    const bool known = StructureReader(connection).Knows(part);
    read.Check();
    return known;
}

}  // namespace reports
