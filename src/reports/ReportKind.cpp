#include "ReportKind.h"

#include "Explosion.h"
#include "Routing.h"
#include "Summary.h"
#include "WhereUsed.h"
#include "model/PieceList.h"
#include "model/StructureReader.h"
#include "model/UserAction.h"

namespace reports {

const char *ReportName(ReportKind kind)
{
    switch (kind) {
        case ReportKind::Explode:
            return "explode";
        case ReportKind::Summary:
            return "summary";
        case ReportKind::WhereUsed:
            return "where-used";
        case ReportKind::Routing:
            break;
    }
    return "routing";
}

std::optional<ReportKind> ReportKindNamed(const std::string &name)
{
    for (const ReportKind kind :
         {ReportKind::Explode, ReportKind::Summary, ReportKind::WhereUsed, ReportKind::Routing}) {
        if (name == ReportName(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

Report RunReport(ReportKind kind, const std::shared_ptr<ado::Connection> &connection,
                 const std::string &part, const ReportOptions &options)
{
    switch (kind) {
        case ReportKind::Explode:
            return Explode(connection, part, options);
        case ReportKind::Summary:
            return Summarize(connection, part, options);
        case ReportKind::WhereUsed:
            return WhereUsed(connection, part, options);
        case ReportKind::Routing:
            break;
    }
    return Routing(connection, part, options);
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
