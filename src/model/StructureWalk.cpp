/*
 * Words the notes that tell a reader why a walk went no deeper at some place; the caller attaches
 * them, and no walk state is read.
 */
#include "StructureWalk.h"

std::string StructureWalk::LoopNote(std::string_view id)
{
    return "Loop: " + std::string(id) +
           " is already used above this place in its own bill of materials.";
}

std::string StructureWalk::ChainLoopNote(std::string_view plan, std::string_view step)
{
    return "Loop: the chain of job steps of plan " + std::string(plan) + " comes back to " +
           std::string(step) + " here.";
}

std::string StructureWalk::LimitNote(std::string_view top, std::int64_t limit)
{
    // With a limit of 3, the fourth Take is refused, hence "more than".
    return "Loading stopped here: the piece list of " + std::string(top) + " has more than " +
           std::to_string(limit) + " parts and operations.";
}

const std::string &StructureWalk::CancelledNote()
{
    // Static, so the returned reference outlives the call.
    static const std::string note = "Loading stopped here: cancelled";
    return note;
}
