#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FlatMap.h"
#include "Ident.h"
#include "UserAction.h"

namespace ado {
class Connection;
}
class StructureWalk;

/// What one load of a piece list reads of the parts it walks (TPart::Load): per part its
/// lines (the identifiers of its BOM000 rows, in the order stored) and, step by step, the chain
/// of its job steps with each step's resources; and the path from the top, to find the lines
/// that close a loop.
///
/// Within a user action whose lookups are kept, a part is known by its identifier's number in
/// the action (Ident::Number, see UserAction::Cache::Own): what it reads is read for the first
/// use of the part and kept for every other, and the path is a mark per number, so that a use
/// costs no lookup and no text is hashed. Without kept lookups every use reads its own, exactly
/// as each lookup reaches the store then, and the path is the walk's (StructureWalk::Enter).
/// Either way the lookups run in the order of the first uses, and the objects made of the
/// answers are the same. A lookup that fails gives its default, as every lookup's does;
/// std::bad_alloc goes to the caller. One thread, within the action it was made in.
class LoadPlans
{
public:
    /// One step of a chain as the load makes its operations of it.
    struct Step
    {
        Ident id;
        std::shared_ptr<const std::vector<Ident>> resources;
        // The step brings the chain back to a step before it: listed, marked, the chain ends.
        bool closesLoop = false;
    };
    /// What is read of one part's plan: its lines, and its chain as far as read.
    struct Plan
    {
        std::shared_ptr<const std::vector<Ident>> lines;
        std::size_t nonEmptyLines = 0;
        std::vector<Step> steps;
        bool chainEnded = false;
        // While the chain is read: the steps' identifiers so far (views of their texts).
        std::unique_ptr<FlatMap<std::string_view, bool, TextHash>> seen;
    };
    /// A part while the walk is below it: what its plan gives the walk.
    struct Use
    {
        const std::vector<Ident> *lines = nullptr;
        std::size_t nonEmptyLines = 0;
        std::uint32_t number = 0;   // the part's in the action; 0 without kept lookups
        Plan *plan = nullptr;       // nullptr: nothing of the chain read yet
        std::unique_ptr<Plan> own;  // without kept lookups: this use's own reads
    };

    /// The lookup of a part's lines (BOM000.MATERIALID by PROCPLANID, every row).
    static const std::string &LinesCommand();

    /// For a load from the part `top` on `connection` (nullptr: every lookup gives its
    /// default), within the action on it if any; `top` stands on the path from the start.
    LoadPlans(ado::Connection *connection, const Ident &top);
    ~LoadPlans();
    LoadPlans(const LoadPlans &) = delete;
    LoadPlans &operator=(const LoadPlans &) = delete;

    /// The use of the top part (on the path already): its lines read.
    Use Top(const Ident &top);
    /// A line reaches the part `id`: its use with its lines read, and true, when it is to be
    /// followed (it stands on the path until Leave); false when it stands on the path already
    /// (a loop, see StructureWalk::Enter), and nothing is read.
    bool Enter(const Ident &id, StructureWalk &walk, Use &use);
    /// The part of `use`, `id`, is done: it leaves the path.
    void Leave(const Ident &id, StructureWalk &walk, const Use &use);
    /// Step `k` (0: the first) of the chain of the part `id` of `use`, read when no use read it
    /// before; nullptr past the chain's end (after a step that closes a loop, too). Valid until
    /// the next call.
    const Step *StepAt(const Ident &id, Use &use, std::size_t k);
    /// The steps of the part's chain read so far, for room to be made for them.
    std::size_t StepsKnown(const Use &use) const;

private:
    // Per number: the flags below, and in the other bits 1 + the index of the part's plan in
    // m_plans (0: none, no lines and no steps).
    using Known = std::uint32_t;
    /// What is known of one number, beside the shared text of the action's identifier of it
    /// (Ident::Key, in two halves): 12 bytes per identifier of the action.
    struct Place
    {
        std::uint32_t keyLow = 0;
        std::uint32_t keyHigh = 0;
        Known known = 0;
        bool Holds(const void *key) const;
        void Set(const void *key);
    };
    enum Flag : std::uint32_t { OnPath = 1, LinesRead = 2, ChainRead = 4, FlagBits = 3 };
    static std::uint32_t PlanIndex(Known known) { return known >> FlagBits; }
    /// The entry of the action's identifier for `id`, made when new; its number in `number`.
    /// Valid until the next call.
    Known &KnownOf(const Ident &id, std::uint32_t &number);
    /// Reads the lines of the part `id` into `use` (kept for the part's number when kept).
    void ReadLines(const Ident &id, Use &use);
    Plan &PlanOf(Use &use);
    static void EndChain(Plan &plan);
    /// The bits of the plan just added to m_plans; throws std::length_error beyond 2^29 - 1.
    Known PlanBits() const;

    ado::Connection *m_connection;
    UserAction::Cache *m_cache;  // nullptr: lookups not kept, nothing kept here either
    std::vector<Place> m_known;  // by number - 1
    std::deque<Plan> m_plans;    // never moved: uses point into it
};
