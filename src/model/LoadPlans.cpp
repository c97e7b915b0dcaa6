#include "LoadPlans.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "Lookup.h"
#include "LookupCache.h"
#include "PartCommands.h"
#include "StructureWalk.h"
#include "TProc.h"
#include "schema/Schema.h"

namespace {

const std::vector<Ident> kNoLines;

std::size_t NonEmpty(const std::vector<Ident> &lines)
{
    return std::size_t(
        std::count_if(lines.begin(), lines.end(), [](const Ident &line) { return !line.Empty(); }));
}

}  // namespace

const std::string &LoadPlans::LinesCommand()
{
    namespace t = schema::bom000;
    static const std::string command =
        lookup::Select({t::MaterialId}, t::Table, {t::ProcPlanId}, false);
    return command;
}

LoadPlans::LoadPlans(ado::Connection *connection, const Ident &top)
    : m_connection(connection), m_cache(UserAction::ActiveCache(connection))
{
    if (m_cache != nullptr && !top.Empty()) {
        std::uint32_t number = 0;
        KnownOf(top, number) |= OnPath;
    }
}

LoadPlans::~LoadPlans() = default;

bool LoadPlans::Place::Holds(const void *key) const
{
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    return keyLow == static_cast<std::uint32_t>(bits) &&
           keyHigh == static_cast<std::uint32_t>(bits >> 32);
}

void LoadPlans::Place::Set(const void *key)
{
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    keyLow = static_cast<std::uint32_t>(bits);
    keyHigh = static_cast<std::uint32_t>(bits >> 32);
}

LoadPlans::Known &LoadPlans::KnownOf(const Ident &id, std::uint32_t &number)
{
    // The lines name the action's own identifiers: the place of the number, holding the same
    // shared text, finds the part in one read. Any other identifier is known by the action's
    // identifier of its text.
    number = id.Number();
    if (number != 0 && number <= m_known.size() && m_known[number - 1].Holds(id.Key()))
        return m_known[number - 1].known;
    const Ident &own = m_cache->Own(id);
    number = own.Number();
    if (number > m_known.size()) {
        // As many as the action has numbered, and room to grow: the action numbers more as it
        // reads more answers.
        m_known.resize(
            std::max<std::size_t>({number, m_cache->IdentCount(), m_known.size() * 3 / 2}));
    }
    // The action has one identifier per number: the place holds it or nothing yet.
    m_known[number - 1].Set(own.Key());
    return m_known[number - 1].known;
}

LoadPlans::Use LoadPlans::Top(const Ident &top)
{
    Use use;
    if (m_cache != nullptr && !top.Empty())
        KnownOf(top, use.number);
    ReadLines(top, use);
    return use;
}

bool LoadPlans::Enter(const Ident &id, StructureWalk &walk, Use &use)
{
    if (m_cache == nullptr) {
        if (!walk.Enter(id.Text()))
            return false;
    } else {
        Known &known = KnownOf(id, use.number);
        if ((known & OnPath) != 0)
            return false;
        known |= OnPath;
    }
    ReadLines(id, use);
    return true;
}

void LoadPlans::Leave(const Ident &id, StructureWalk &walk, const Use &use)
{
    if (m_cache == nullptr)
        walk.Leave(id.Text());
    else if (use.number != 0)
        m_known[use.number - 1].known &= ~Known(OnPath);
}

void LoadPlans::ReadLines(const Ident &id, Use &use)
{
    if (use.number == 0) {
        // Every use its own reads.
        use.own = std::make_unique<Plan>();
        use.plan = use.own.get();
        use.plan->lines = lookup::ColumnIdents(m_connection, LinesCommand(), {id});
        use.lines = use.plan->lines.get();
        use.nonEmptyLines = NonEmpty(*use.lines);
        return;
    }
    Known &known = m_known[use.number - 1].known;
    if ((known & LinesRead) == 0) {
        std::shared_ptr<const std::vector<Ident>> lines =
            lookup::ColumnIdents(m_connection, LinesCommand(), {id});
        if (!lines->empty()) {
            m_plans.emplace_back();
            Plan &plan = m_plans.back();
            plan.lines = std::move(lines);
            plan.nonEmptyLines = NonEmpty(*plan.lines);
            // m_known is not grown between KnownOf and here: `known` is still valid.
            known |= PlanBits();
        }
        known |= LinesRead;
    }
    use.plan = PlanIndex(known) != 0 ? &m_plans[PlanIndex(known) - 1] : nullptr;
    // A plan made for the steps of a part without lines has none.
    use.lines = use.plan != nullptr && use.plan->lines ? use.plan->lines.get() : &kNoLines;
    use.nonEmptyLines = use.plan != nullptr ? use.plan->nonEmptyLines : 0;
}

LoadPlans::Known LoadPlans::PlanBits() const
{
    if (m_plans.size() >= (std::size_t(1) << (32 - FlagBits)))
        throw std::length_error("The load reads more plans than it can number.");
    return static_cast<Known>(m_plans.size() << FlagBits);
}

LoadPlans::Plan &LoadPlans::PlanOf(Use &use)
{
    if (use.plan == nullptr) {
        m_plans.emplace_back();
        m_known[use.number - 1].known |= PlanBits();
        use.plan = &m_plans.back();
    }
    return *use.plan;
}

void LoadPlans::EndChain(Plan &plan)
{
    plan.chainEnded = true;
    plan.seen.reset();
    // Kept for the rest of the load: without the room left by growing.
    plan.steps.shrink_to_fit();
}

std::size_t LoadPlans::StepsKnown(const Use &use) const
{
    return use.plan != nullptr ? use.plan->steps.size() : 0;
}

const LoadPlans::Step *LoadPlans::StepAt(const Ident &id, Use &use, std::size_t k)
{
    if (use.plan != nullptr && k < use.plan->steps.size())
        return &use.plan->steps[k];
    if (use.plan != nullptr ? use.plan->chainEnded
                            : (m_known[use.number - 1].known & ChainRead) != 0)
        return nullptr;
    // The steps are read one by one, as far as the walk takes them: a chain cut short by the
    // limit reads no further than each use would have.
    Ident step;
    if (k == 0) {
        const std::string first =
            lookup::FirstText(m_connection, part_commands::FirstJobStep(), {id});
        if (!first.empty())
            step = lookup::Intern(m_connection, first);
    } else {
        step = TProc::NextStep(m_connection, id, use.plan->steps[k - 1].id);
    }
    if (step.Empty()) {
        if (use.plan != nullptr) {
            EndChain(*use.plan);
        } else {
            m_known[use.number - 1].known |= ChainRead;  // no steps: no plan needed
        }
        return nullptr;
    }
    Plan &plan = PlanOf(use);
    std::shared_ptr<const std::vector<Ident>> resources =
        TProc::ResourcesOf(m_connection, id, step);
    if (!plan.seen)
        plan.seen = std::make_unique<FlatMap<std::string_view, bool, TextHash>>();
    plan.steps.push_back(Step{std::move(step), std::move(resources), false});
    Step &added = plan.steps.back();
    // The views are of the identifiers' shared texts, which stay where they are when the
    // steps move.
    if (std::exchange(plan.seen->FindOrAdd(added.id.Text(), [] { return false; }), true)) {
        added.closesLoop = true;
        EndChain(plan);
        return &plan.steps.back();
    }
    return &added;
}
