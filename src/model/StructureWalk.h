#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "FlatMap.h"

/// The rules of walking a product structure down from a top part, kept in one place so that
/// the load of a piece list (TPart::Load, whose structure the window's tree shows in the order
/// loaded) and the reports' explosion give the same nodes in the same order with the same
/// notes:
///
/// - Order: depth first. A part's lines in the order stored, a line without a part identifier
///   left out; each component's whole structure before the next line; after a part's lines,
///   the chain of its operations (when operations are walked), from the first job step on.
/// - Loops: a line naming a part that stands on the path from the top down to the line is
///   listed, marked with LoopNote() and not followed (Enter says so). A job step that brings
///   its plan's chain back to a step already in it is listed, marked with ChainLoopNote(), and
///   the chain ends there.
/// - Limit: every part line and every operation takes one of `limit` places (Take); the first
///   that finds none left is not listed and stops the whole walk, marked with LimitNote() on
///   the part whose line or operation it was.
///
/// The walk itself stays with its caller, which holds the objects or rows; this class holds the
/// path and the places left. The texts given to Enter are viewed, not copied: they must stay
/// alive and unchanged until their Leave. Used from one thread at a time.
class StructureWalk
{
public:
    /// A walk from `top` (on the path from the start), with `limit` places (at least 0).
    StructureWalk(std::string_view top, std::int64_t limit) : m_left(limit)
    {
        ++m_path.FindOrAdd(top, [] { return 0; });
    }

    /// Takes one place for the next part line or operation: false when none is left, and the
    /// walk is stopped from then on.
    bool Take()
    {
        if (m_left <= 0) {
            m_stopped = true;
            return false;
        }
        --m_left;
        return true;
    }
    /// Stops the walk as if no place were left (a load the user cancelled).
    void Stop() { m_stopped = true; }
    /// True once a place was refused or Stop was called: nothing more is listed.
    bool Stopped() const { return m_stopped; }

    /// A line reaches the part `id`: true when it is to be followed, and it stands on the path
    /// until Leave(id); false when it already stands on the path (a loop: listed, noted with
    /// LoopNote, not followed). Throws std::bad_alloc when the path cannot grow.
    bool Enter(std::string_view id)
    {
        std::int32_t &onPath = m_path.FindOrAdd(id, [] { return 0; });
        if (onPath != 0)
            return false;
        ++onPath;
        return true;
    }
    /// The part `id`, entered before, is done: it leaves the path.
    void Leave(std::string_view id)
    {
        if (std::int32_t *onPath = m_path.Find(id); onPath != nullptr && --*onPath == 0)
            m_path.Erase(id);
    }

    /// The note of a part that closes a loop.
    static std::string LoopNote(std::string_view id);
    /// The note of the job step `step` that brings the chain of plan `plan` back to itself.
    static std::string ChainLoopNote(std::string_view plan, std::string_view step);
    /// The note of the part where the walk from `top` stopped at `limit` places.
    static std::string LimitNote(std::string_view top, std::int64_t limit);
    /// The note of the part where the user stopped a load.
    static const std::string &CancelledNote();

private:
    FlatMap<std::string_view, std::int32_t, TextHash> m_path;
    std::int64_t m_left;
    bool m_stopped = false;
};
