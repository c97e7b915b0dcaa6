#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Report.h"
#include "ReportOptions.h"
#include "ado/Connection.h"

namespace reports {

/// One step of a comparison row's path from the top part: a part line or an operation, by its
/// ID, and which of its parent's lines (or operations) of that ID it is (1 for the first).
struct PathStep
{
    bool operation = false;
    std::string id;
    int occurrence = 1;

    bool operator==(const PathStep &) const = default;
};

/// The text of a path, as the Path column holds it: the steps joined by '/', an operation's
/// step starting with '@', the second and later line of one ID under one parent ending in
/// "#<occurrence>"; '/', '#', '@' and '\' inside an ID are preceded by '\'. The top part is the
/// first step: "T/A#2/S/@10".
std::string PathText(const std::vector<PathStep> &steps);
/// The steps of a Path column's text; an empty vector for a text that is not one
/// (an empty text, a '\' at its end, an occurrence that is no number above 1).
std::vector<PathStep> ParsePath(const std::string &text);

/// Compares part `part` in `connection` (side X, "before") with part options.withPart (empty:
/// the same ID) in options.withConnection (nullptr: the same database; side Y, "after").
///
/// By line (the default): both structures are walked in the tree's order by the rules of the
/// piece list's load (StructureWalk: loops listed and not followed, the load limit), with the
/// operations when options.operations, and matched by their path from the top part (a part
/// used twice under one parent matched in stored order, see PathStep). Columns: Change, Level,
/// Kind, ID, Quantity, Description, Field, Before, After, Nodes, Path, Note. A node only in Y
/// is one row "added", only in X one row "removed", each with its line's quantity and
/// description and the number of nodes of its sub-tree (its top included) in Nodes, its
/// sub-tree not listed further. A node on both sides gives one row "changed" per field that
/// differs, with the values before and after: "Quantity" (the line's quantity, or what it holds
/// when that is no number), "Description", "Kind" (manufactured or purchased), "On hand",
/// "Note" (a loop or the load limit on one side only), and for operations "Description",
/// "Setup time", "Cycle time", "Resources" (compared as sets: another order is no change) and
/// "Note". Quantity, Description and Kind of a changed row are those after.
///
/// Summarized (options.summarized): the summarized totals of both sides for options.units units
/// (as Summarize counts them), one row per ID whose total or shortage differs. Columns: Change,
/// Kind, ID, Description, Before, After, Difference, Shortage before, Shortage after, Note;
/// materials first, then manufactured parts.
///
/// Change holds exactly "added", "removed" or "changed"; unchanged rows are left out, unless
/// options.all (their Change is empty). The title names both sides; the notes say what each
/// side is and what a loop or the load limit left out on it.
///
/// Reads each side within one consistent read of its own; throws ado::Error when a database
/// could not be read meanwhile, and passes on what options.progress throws.
Report Compare(const std::shared_ptr<ado::Connection> &connection, const std::string &part,
               const ReportOptions &options);

/// The name of a side in titles and messages: the file's name without its folder, or the
/// server's short name (ado::Connection::ServerName; never a password).
std::string SideName(const ado::Connection &connection);

/// "Comparison of <part> in <X> with <otherPart> in <Y>", the sides named by SideName.
std::string ComparisonTitle(const ado::Connection &x, const std::string &part,
                            const ado::Connection &y, const std::string &otherPart);

/// True when a comparison report has a row whose Change is not empty.
bool ComparisonDiffers(const Report &report);

/// The comparison for people: the title, one line per row with '+' (added), '-' (removed), '~'
/// (changed) or ' ' (unchanged) before the row, indented two blanks per level, then the notes
/// and a count of the changes. Throws what CheckNumbers throws, before writing.
void WriteComparisonText(const Report &report, std::ostream &out);

}  // namespace reports
