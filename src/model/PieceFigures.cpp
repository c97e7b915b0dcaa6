/*
 * Answers from two maps, plans and stock, that fill as questions come and empty when full or at
 * Forget. LineQuantity asks for the plan the part came from, Manufactured for the plan under the
 * part's own ID; both go through PlanOf and so share one reading of a plan's lines.
 */
#include "PieceFigures.h"

#include <cmath>

#include "StructureReader.h"
#include "TPart.h"

namespace {

// What the figures of one painted screen need many times over; past that many plans or parts
// the answers are read again rather than kept for a whole large tree.
constexpr std::size_t MaxKept = 20000;

std::optional<double> Counted(const ado::FieldValue &stored)
{
    if (stored.IsNull() || stored.IsEmpty())
        return std::nullopt;
    const std::optional<double> number = stored.ToDouble();
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    return number;
}

}  // namespace

PieceFigures::Plan &PieceFigures::PlanOf(const TPart &part, const std::string &plan)
{
    const auto found = m_plans.find(plan);
    if (found != m_plans.end())
        return found->second;
    // Clearing ends the Plan references handed out before, so a caller must be done with one
    // before PlanOf runs again.
    if (m_plans.size() >= MaxKept)
        m_plans.clear();
    Plan read;
    const StructureReader reader(part.Connection());
    // An unusable quantity keeps its place as std::nullopt, so ordinals stay aligned: 2, Null, 5
    // gives 5 for ordinal 2.
    for (const PlanLine &line : reader.PlanLines(plan))
        read.quantities.push_back(Counted(line.quantity));
    return m_plans.emplace(plan, std::move(read)).first->second;
}

std::optional<double> PieceFigures::LineQuantity(const TPart &part, std::int32_t ordinal)
{
    if (ordinal < 0 || part.ProcPlan().empty())
        return std::nullopt;
    const Plan &plan = PlanOf(part, part.ProcPlan());
    if (std::size_t(ordinal) >= plan.quantities.size())
        return std::nullopt;
    return plan.quantities[std::size_t(ordinal)];
}

double PieceFigures::OnHand(const TPart &part)
{
    const auto found = m_onHand.find(part.ID());
    if (found != m_onHand.end())
        return found->second;
    if (m_onHand.size() >= MaxKept)
        m_onHand.clear();
    const double onHand = part.QuantityOnHand();
    m_onHand.emplace(part.ID(), onHand);
    return onHand;
}

bool PieceFigures::Manufactured(const TPart &part, bool withOperations)
{
    Plan &plan = PlanOf(part, part.ID());
    if (!plan.quantities.empty())
        return true;
    if (!withOperations)
        return false;
    // Reached only for a plan without lines; the answer, false included, is kept with the plan.
    if (!plan.hasFirstStep) {
        const StructureReader reader(part.Connection());
        plan.hasFirstStep = !reader.FirstJobStep(part.ID()).empty();
    }
    return *plan.hasFirstStep;
}

// The keys name no connection, so this has to come before questions about another database's
// parts.
void PieceFigures::Forget()
{
    m_plans.clear();
    m_onHand.clear();
}
