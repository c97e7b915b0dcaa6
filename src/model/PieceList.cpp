#include "PieceList.h"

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
}  // namespace

void EachPart(const std::shared_ptr<ado::Connection> &connection,
              const std::function<void(const std::string &part)> &part)
{
    if (!connection || connection->State() != 1)
        throw ado::Error("The main window needs an open database connection.");
    const ado::FieldValue emptyText = ado::FieldValue::FromText(std::string());
    connection->ExecuteEach(PartListCommand(), {}, [&](const std::vector<ado::FieldValue> &row) {
        const ado::FieldValue value = MainModule::NullToDefault(row.at(0), emptyText);
        part(value.ToText().value_or(std::string()));
    });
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
    if (action.Connection())
        action.Connection()->Verify();
    std::shared_ptr<TPart> root = TPart::Create(action.Connection());
    root->SetID(id);
    root->Load(withOperations, observer);
    action.Check();
    // The action goes on with the texts and details of what was loaded, which read other
    // answers: a large structure's bills of materials and chains take tens of megabytes.
    TPart::ForgetLoadAnswers(action.Connection().get());
    return root;
}

}  // namespace PieceList
