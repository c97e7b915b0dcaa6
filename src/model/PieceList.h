#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TPart.h"

class LoadObserver;
class UserAction;

namespace ado {
class Connection;
}

/// The queries of the main window: the part chooser's list, and the load of a piece list as one
/// user action that either gives the whole structure or reports why it cannot.
namespace PieceList {

/// The parts whose process plan has bill-of-materials lines, in the order PART000 stores them,
/// values as stored, Null as an empty entry: two whole-table reads that build no index (one
/// query when a plan column does not hold texts). Throws ado::Error when there is no open
/// connection or a read fails.
std::vector<std::string> PartList(const std::shared_ptr<ado::Connection> &connection);

/// The same parts handed to `part` one at a time in their order (each text valid during the
/// call), none of them kept: the list costs what the caller keeps of it. Throws as
/// PartList does; an exception from `part` ends the query and passes on.
void EachPart(const std::shared_ptr<ado::Connection> &connection,
              const std::function<void(const std::string &part)> &part);

/// Loads the piece list of `id` within `action`, on the action's connection: checks the
/// database file first (ado::Connection::Verify), creates the root part for `id` and loads
/// it, with operations when asked, then checks that no query of the action failed to read the
/// file (UserAction::Check). Throws ado::Error with the description of the first failure; no
/// object of the load is kept then. Without a connection the root part is loaded with lookups
/// that all yield their defaults. The action keeps no answers that only loading reads
/// (TPart::ForgetLoadAnswers): it goes on with texts and details, whose lookup indexes are
/// built before it returns (ado::Connection::BuildLookupIndexes), so that no click waits for
/// one; an index that cannot be built fails the click that needs it, not the load.
std::shared_ptr<TPart> Load(UserAction &action, const std::string &id, bool withOperations,
                            LoadObserver *observer = nullptr);

}  // namespace PieceList
