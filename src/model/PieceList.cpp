#include "PieceList.h"

#include <functional>
#include <iterator>
#include <unordered_set>

#include "Lookup.h"
#include "UserAction.h"
#include "ado/Connection.h"
#include "ado/Error.h"
#include "schema/Schema.h"
#include "start/MainModule.h"

namespace PieceList {

namespace {
const std::string &PartListCommand()
{
    using namespace schema;
    static const std::string command =
        std::string("SELECT ") + part000::PartId + " FROM " + part000::Table + " WHERE " +
        part000::ProcPlanId + " IN (SELECT " + bom000::ProcPlanId + " FROM " + bom000::Table + ")";
    return command;
}
/// The part list as PartListCommand gives it, from two whole-table reads, which need none of
/// the tables' lookup indexes (those are built at the first click that needs them): the parts in
/// the order stored whose plan identifier is a text equal to that of a line. False, with
/// nothing handed to `entry`, when the identifiers are not both columns of texts (the
/// command's comparison would follow other rules); errors pass as the command's would.
bool WholeTablePartList(ado::Connection &connection,
                        const std::function<void(const ado::FieldValue &)> &entry)
{
    using namespace schema;
    // The parts first, as the command names them first (a missing table is told as it would).
    std::vector<std::pair<ado::FieldValue, std::string>> parts;  // the ID, a plan's text
    const auto partTypes = [](const std::vector<std::string> &types) {
        return !types[0].empty() && types[1] == "JET_TEXT";
    };
    if (!connection.ReadWholeTable(part000::Table, {part000::PartId, part000::ProcPlanId},
                                   partTypes, [&](const std::vector<ado::FieldValue> &row) {
                                       if (row[1].IsText())
                                           parts.emplace_back(row[0], row[1].Text());
                                   }))
        return false;
    std::unordered_set<std::string> plans;
    const auto lineTypes = [](const std::vector<std::string> &types) {
        return types[0] == "JET_TEXT";
    };
    if (!connection.ReadWholeTable(bom000::Table, {bom000::ProcPlanId}, lineTypes,
                                   [&](const std::vector<ado::FieldValue> &row) {
                                       if (row[0].IsText())
                                           plans.insert(row[0].Text());
                                   }))
        return false;
    for (const auto &[id, plan] : parts) {
        if (plans.count(plan) != 0)
            entry(id);
    }
    return true;
}

/// The columns of the tables a load reads whole that its lookups and its nodes' texts read
/// in bulk (the rows of a table go once each of these has been read).
std::vector<ado::IndexSpec> LoadColumns()
{
    using namespace schema;
    std::vector<std::string> steps = {jobstep000::ProcPlanId, jobstep000::JsId, jobstep000::Descr,
                                      jobstep000::NextJsId};
    steps.insert(steps.end(), std::begin(jobstep000::ResourceColumns),
                 std::end(jobstep000::ResourceColumns));
    return {
        {bom000::Table, {bom000::ProcPlanId, bom000::MaterialId}},
        {part000::Table, {part000::PartId, part000::Descr}},
        {matl001::Table, {matl001::MaterialId, matl001::Descr}},
        {procpln000::Table, {procpln000::ProcPlanId, procpln000::FirstJs}},
        {jobstep000::Table, std::move(steps)},
    };
}
}  // namespace

void EachPart(const std::shared_ptr<ado::Connection> &connection,
              const std::function<void(const std::string &part)> &part)
{
    if (!connection || connection->State() != 1)
        throw ado::Error("The main window needs an open database connection.");
    const ado::FieldValue emptyText = ado::FieldValue::FromText(std::string());
    const auto entry = [&](const ado::FieldValue &id) {
        part(MainModule::NullToDefault(id, emptyText).ToText().value_or(std::string()));
    };
    {
        // Read as they stream, not copied into the working copy: the load that follows copies
        // them with its other tables and answers its reads from the rows kept on the way,
        // instead of selecting them back (and until then a query copies them as before).
        const std::vector<std::string> before = connection->TablesReadWithoutMirror();
        std::vector<std::string> streamed = before;
        streamed.insert(streamed.end(), {schema::part000::Table, schema::bom000::Table});
        connection->ReadWholeWithoutMirror(std::move(streamed));
        struct Restore
        {
            ado::Connection &connection;
            std::vector<std::string> tables;
            ~Restore() { connection.ReadWholeWithoutMirror(std::move(tables)); }
        } restore{*connection, before};
        if (WholeTablePartList(*connection, entry))
            return;
    }
    connection->ExecuteEach(PartListCommand(), {},
                            [&](const std::vector<ado::FieldValue> &row) { entry(row.at(0)); });
}

std::vector<std::string> PartList(const std::shared_ptr<ado::Connection> &connection)
{
    std::vector<std::string> entries;
    EachPart(connection, [&entries](const std::string &part) { entries.push_back(part); });
    return entries;
}

std::shared_ptr<TPart> Load(UserAction &action, const std::string &id, bool withOperations,
                            LoadObserver *observer)
{
    // Lookups that fail fall back to their defaults without a word, so a file deleted or
    // damaged since the last load would give a one-node tree as if all were well: checked
    // first, and every failure to read it during the load reported after.
    if (action.Connection()) {
        action.Connection()->Verify();
        // The load reads these tables whole: their answers are taken from the rows as they
        // are mirrored, not selected back from the mirror.
        action.Connection()->KeepMirroredRows(LoadColumns());
    }
    std::shared_ptr<TPart> root = TPart::Create(action.Connection());
    root->SetID(id);
    root->Load(withOperations, observer);
    action.Check();
    // The action goes on with the texts and details of what was loaded, which read other
    // answers: a large structure's bills of materials and chains take tens of megabytes.
    TPart::ForgetLoadAnswers(action.Connection().get());
    if (action.Connection()) {
        action.Connection()->ReleaseKeptRows({schema::bom000::Table, schema::procpln000::Table});
        // The clicks on the new tree read these tables by their lookup indexes: made here,
        // beside the window, not by the first click on the window's thread.
        action.Connection()->BuildLookupIndexes({schema::bom000::Table, schema::part000::Table,
                                                 schema::matl001::Table, schema::procpln000::Table,
                                                 schema::jobstep000::Table});
    }
    return root;
}

}  // namespace PieceList
