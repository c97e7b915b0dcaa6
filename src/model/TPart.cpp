#include "TPart.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#if __has_include(<unistd.h>)
#include <unistd.h>
#endif

#include "FlatMap.h"
#include "LoadObserver.h"
#include "LoadPlans.h"
#include "Lookup.h"
#include "PartCommands.h"
#include "StructureWalk.h"
#include "TProc.h"
#include "ado/Recordset.h"
#include "schema/Schema.h"
#include "start/MainModule.h"

namespace {

std::atomic<long> s_liveCount{0};

const std::string &QuantityCommand()
{
    namespace t = schema::bom000;
    // The load makes the part of a line's material identifier trimmed: the line is found
    // by its identifier so trimmed (for the first row, the order stored: see BulkRead).
    static const std::string command = lookup::Select(
        {t::Quantity}, t::Table, {lookup::Trimmed(t::MaterialId), t::ProcPlanId}, true);
    return command;
}

/// A part whose bill of materials is being read: its plan's use (its lines, read once, kept
/// while the components of its rows are loaded) and the next line to take.
struct LoadFrame
{
    TPart *part;
    LoadPlans::Use use;
    std::size_t next = 0;
};

// 0 while the limit follows the physical memory.
std::int64_t s_maxObjectsPerLoad = 0;

/// This machine's physical memory in bytes; 0 when it cannot be told.
std::uint64_t PhysicalMemoryBytes()
{
#if defined(_SC_PHYS_PAGES) && defined(_SC_PAGESIZE)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return std::uint64_t(pages) * std::uint64_t(pageSize);
#endif
    return 0;
}

const std::string kPurchased = "Purchased";
const std::string kManufactured = "Manufactured";
const std::string kNoNote;

}  // namespace

/// What one Load may still create, and where it stopped when that ran out.
struct TPart::LoadBudget
{
    // The path and the places left, by the rules the explosion follows too.
    StructureWalk walk;
    // What is read of each part's plan, once per part within an action that keeps lookups.
    LoadPlans plans;
    const TPart *root;
    LoadObserver *observer;
    std::int64_t created = 0;
    bool cancelled = false;
    // The operations of the chain being walked, before they join their part's BOM: gathered
    // first, so that the BOM grows once, to its final size.
    std::vector<std::shared_ptr<TProc>> operations;
};

std::int64_t TPart::MaxObjectsPerLoad()
{
    if (s_maxObjectsPerLoad > 0)
        return s_maxObjectsPerLoad;
    static const std::int64_t byMemory = MemoryMaxObjectsPerLoad(PhysicalMemoryBytes());
    return byMemory;
}

void TPart::SetMaxObjectsPerLoad(std::int64_t limit)
{
    s_maxObjectsPerLoad = limit < 1 ? 1 : limit;
}

void TPart::ResetMaxObjectsPerLoad()
{
    s_maxObjectsPerLoad = 0;
}

std::int64_t TPart::MemoryMaxObjectsPerLoad(std::uint64_t physicalBytes)
{
    const std::uint64_t fit = physicalBytes / 4 / std::uint64_t(BytesPerLoadedObject);
    return fit > std::uint64_t(MinObjectsPerLoad)
               ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                     fit, std::uint64_t(std::numeric_limits<std::int64_t>::max())))
               : MinObjectsPerLoad;
}

void TPart::StopLoading(LoadBudget &budget)
{
    if (budget.cancelled) {
        budget.walk.Stop();
        SetLoopNote(StructureWalk::CancelledNote());
    } else {
        SetLoopNote(StructureWalk::LimitNote(budget.root->ID(), MaxObjectsPerLoad()));
    }
}

bool TPart::Budgeted(LoadBudget &budget)
{
    if (budget.observer != nullptr && !budget.observer->KeepLoading(budget.created)) {
        budget.cancelled = true;
        StopLoading(budget);
        return false;
    }
    if (!budget.walk.Take()) {
        StopLoading(budget);
        return false;
    }
    ++budget.created;
    return true;
}

TPart::TPart(Key, ObjectConnections::Slot connection) : m_connection(connection)
{
    ++s_liveCount;
}

std::shared_ptr<TPart> TPart::Create(const std::shared_ptr<ado::Connection> &connection)
{
    return CreateHeld(ObjectConnections::Hold(connection));
}

std::shared_ptr<TPart> TPart::CreateHeld(ObjectConnections::Slot held)
{
    try {
        return std::make_shared<TPart>(Key(), held);
    } catch (...) {
        ObjectConnections::Release(held);
        throw;
    }
}

const std::string &TPart::PartType() const
{
    return m_tag == 1 ? kManufactured : kPurchased;
}

const std::string &TPart::LoopNote() const
{
    return m_loopNote ? *m_loopNote : kNoNote;
}

void TPart::SetLoopNote(std::string note)
{
    if (note.empty())
        m_loopNote.reset();
    else
        m_loopNote = std::make_unique<std::string>(std::move(note));
}

TPart::~TPart()
{
    m_loopNote.reset();
    // A structure can be 100,000 levels deep: releasing it child by child through nested
    // destructors would overflow the stack. Children that only this structure holds hand their
    // own collections over to this worklist before they go, so each dies with an empty BOM.
    BomCollection pending = std::move(m_bom);
    m_bom.clear();
    while (!pending.empty()) {
        BomItem item = std::move(pending.back());
        pending.pop_back();
        TPart *child = item.PartObject();
        if (child && item.UseCount() == 1) {
            for (BomItem &grandChild : child->m_bom) {
                pending.push_back(std::move(grandChild));
            }
            child->m_bom.clear();
        }
    }
    ObjectConnections::Release(m_connection);
    --s_liveCount;
}

long TPart::LiveCount()
{
    return s_liveCount;
}

std::string TPart::Description() const
{
    std::string description = lookup::FirstText(Store(), part_commands::PartDescription(), {m_id});
    if (description.empty()) {
        description = lookup::FirstText(Store(), part_commands::MaterialDescription(), {m_id});
    }
    if (description.empty()) {
        description = ID();
    }
    return description;
}

double TPart::Quantity() const
{
    return lookup::Number(lookup::FirstValue(Store(), QuantityCommand(), {m_id, m_procPlan}));
}

double TPart::QuantityOnHand() const
{
    return lookup::Number(lookup::FirstValue(Store(), part_commands::QuantityOnHand(), {m_id}));
}

void TPart::Load(bool loadOperations, LoadObserver *observer)
{
    MirrorTablesOfLoad(loadOperations);
    LoadBudget budget{StructureWalk(ID(), MaxObjectsPerLoad()),
                      LoadPlans(Store(), m_id),
                      this,
                      observer,
                      0,
                      false,
                      {}};
    LoadBOM(loadOperations, budget);
    m_loadIncomplete = budget.walk.Stopped() && !budget.cancelled;
    m_loadCancelled = budget.cancelled;
}

void TPart::ForgetLoadAnswers(ado::Connection *connection)
{
    lookup::Forget(connection, LoadPlans::LinesCommand());
    lookup::Forget(connection, part_commands::FirstJobStep());
    TProc::ForgetChainAnswers(connection);
}

void TPart::MirrorTablesOfLoad(bool loadOperations) const
{
    ado::Connection *const connection = Store();
    if (connection == nullptr) {
        return;
    }
    // Every table that the load and the texts and details of what it loads read, before the
    // first object is made, so that all of it comes from one state of the file.
    std::vector<std::string> tables = {schema::bom000::Table, schema::part000::Table,
                                       schema::matl001::Table};
    if (loadOperations) {
        tables.push_back(schema::procpln000::Table);
        tables.push_back(schema::jobstep000::Table);
    }
    try {
        connection->MirrorTables(tables);
    } catch (const std::exception &) {
        // As for every lookup: the load goes on with defaults. Within a consistent read the
        // failure is kept for the action to report (ado::Connection::CheckConsistentRead).
    }
}

void TPart::LoadBOM(bool loadOperations, LoadBudget &budget)
{
    // Depth first with an explicit stack instead of recursion, so that the depth of the data
    // cannot exhaust the call stack. The order of objects is that of the recursive walk, and
    // so is the order of the lookups of each part's first use: a child is loaded completely
    // (its lines, its children, then its operations) before the next line of its parent is
    // read.
    //
    // The path holds the parts from this one down to the part being read, to find a line that
    // names one of them again: loading it would never end (see LoadPlans::Enter).
    StructureWalk &walk = budget.walk;
    LoadPlans &plans = budget.plans;
    std::vector<LoadFrame> stack;
    stack.push_back({this, plans.Top(m_id)});
    m_bom.reserve(m_bom.size() + stack.back().use.nonEmptyLines);

    while (!stack.empty()) {
        LoadFrame &frame = stack.back();
        if (frame.next == frame.use.lines->size() || walk.Stopped()) {
            LoadFrame done = std::move(frame);
            stack.pop_back();
            plans.Leave(done.part->m_id, walk, done.use);
            if (loadOperations && !walk.Stopped()) {
                done.part->LoadOperationChain(budget, done.use);
            }
            done.part->SetTypeFromBom();
            // A million parts' collections without the room left by their growing.
            done.part->m_bom.shrink_to_fit();
            continue;
        }

        TPart *parent = frame.part;
        const Ident &id = (*frame.use.lines)[frame.next++];
        // The next line's text is read for its place and held by its part: asked for while
        // this one is made.
        if (frame.next < frame.use.lines->size())
            (*frame.use.lines)[frame.next].Prefetch();
        if (id.Empty()) {
            continue;
        }
        if (!parent->Budgeted(budget)) {
            continue;
        }
        ObjectConnections::HoldAgain(m_connection);
        std::shared_ptr<TPart> child = CreateHeld(m_connection);
        child->m_id = id;
        child->m_procPlan = parent->m_id;
        parent->m_bom.emplace_back(child);
        LoadPlans::Use use;
        if (!plans.Enter(child->m_id, walk, use)) {
            child->SetLoopNote(StructureWalk::LoopNote(child->ID()));
            continue;
        }
        // Room for the components and the steps known so far: most collections never grow.
        child->m_bom.reserve(use.nonEmptyLines + (loadOperations ? plans.StepsKnown(use) : 0));
        stack.push_back({child.get(), std::move(use)});  // invalidates `frame`
    }
}

void TPart::LoadOperationChain(LoadBudget &budget, LoadPlans::Use &use)
{
    // A chain whose NEXTJSID leads back to a step already in it would never end; the step that
    // comes back is appended, marked, and the walk stops there (LoadPlans::StepAt).
    std::vector<std::shared_ptr<TProc>> &chain = budget.operations;
    chain.clear();
    for (std::size_t k = 0;; ++k) {
        const LoadPlans::Step *step = budget.plans.StepAt(m_id, use, k);
        if (step == nullptr || !Budgeted(budget)) {
            break;
        }
        ObjectConnections::HoldAgain(m_connection);
        chain.push_back(TProc::CreateHeld(m_connection, m_id, step->id, step->resources));
        if (step->closesLoop) {
            chain.back()->SetLoopNote(StructureWalk::ChainLoopNote(ID(), step->id.Text()));
            break;
        }
    }
    if (chain.empty()) {
        return;
    }
    // The room taken here is the room needed; the room a child's components left is given back
    // when LoadBOM is done with the child.
    m_bom.reserve(m_bom.size() + chain.size());
    for (std::shared_ptr<TProc> &step : chain) {
        m_bom.emplace_back(std::move(step));
    }
    chain.clear();
}

void TPart::SetTypeFromBom()
{
    if (!m_bom.empty()) {
        m_tag = 1;
    }
}
