/*
 * Answers questions about one job step by looking up its JOBSTEP000 row under the pair of plan and
 * step, anew at each read; the resource list is the exception, read when the pair is set and then
 * kept. The command texts are function statics passed by reference, because UserAction::Cache
 * finds a command's answers by the address of its text. An operation owns one hold on its
 * connection slot, which the factories take or are handed and the destructor gives back.
 */
#include "TProc.h"

#include <atomic>
#include <unordered_map>

#include "Lookup.h"
#include "schema/Schema.h"
#include "start/MainModule.h"

namespace {

std::atomic<long> s_liveCount{0};

namespace js = schema::jobstep000;

/// One column of the operation's JOBSTEP000 row.
std::string JobStepColumn(const char *column)
{
    return lookup::Select({column}, js::Table, {js::ProcPlanId, js::JsId}, true);
}

const std::string &DescriptionCommand()
{
    static const std::string command = JobStepColumn(js::Descr);
    return command;
}

const std::string &StepCommand()
{
    static const std::string command = JobStepColumn(js::StepExp);
    return command;
}

const std::string &NextCommand()
{
    static const std::string command = JobStepColumn(js::NextJsId);
    return command;
}

const std::string &TypeCommand()
{
    static const std::string command = JobStepColumn(js::Type);
    return command;
}

const std::string &ResourcesCommand()
{
    static const std::string command = lookup::Select(
        std::vector<std::string>(std::begin(js::ResourceColumns), std::end(js::ResourceColumns)),
        js::Table, {js::ProcPlanId, js::JsId}, true);
    return command;
}

/// The setup lookup of a job step type; one lasting text per type (at most 65,536).
const std::string &SetupCommand(std::int16_t type)
{
    // References into an unordered_map survive a rehash, so a text handed out earlier keeps its
    // address, and with it its cached answers, when another type is added. Type 7, say, gets a
    // text reading JS7VR000 at its first use and the same object afterwards.
    static std::unordered_map<std::int16_t, std::string> commands;
    auto found = commands.find(type);
    if (found == commands.end()) {
        found = commands
                    .emplace(type,
                             lookup::Select({schema::setup::StimExp}, schema::SetupTable(type),
                                            {schema::setup::ProcPlanId, schema::setup::JsId}, true))
                    .first;
    }
    return found->second;
}

// One empty list shared by operations without resources, so that m_resources is not null and
// Resources() can dereference it unchecked.
const std::shared_ptr<const std::vector<Ident>> &NoResources()
{
    static const auto none = std::make_shared<const std::vector<Ident>>();
    return none;
}

const std::string kNoNote;

}  // namespace

TProc::TProc(Key, ObjectConnections::Slot connection)
    : m_connection(connection), m_resources(NoResources())
{
    ++s_liveCount;
}

std::shared_ptr<TProc> TProc::Create(const std::shared_ptr<ado::Connection> &connection)
{
    return MakeHeld(ObjectConnections::Hold(connection));
}

std::shared_ptr<TProc> TProc::Create(const std::shared_ptr<ado::Connection> &connection, Ident plan,
                                     Ident id)
{
    return CreateHeld(ObjectConnections::Hold(connection), std::move(plan), std::move(id));
}

// Takes over the caller's hold. If construction throws, no destructor runs, so the catch gives the
// hold back; after success that falls to the destructor.
std::shared_ptr<TProc> TProc::MakeHeld(ObjectConnections::Slot held)
{
    try {
        return std::make_shared<TProc>(Key(), held);
    } catch (...) {
        ObjectConnections::Release(held);
        throw;
    }
}

std::shared_ptr<TProc> TProc::CreateHeld(ObjectConnections::Slot held, Ident plan, Ident id)
{
    std::shared_ptr<TProc> op = MakeHeld(held);
    op->m_id = std::move(id);
    op->m_procPlan = std::move(plan);
    // The operation owns the hold by now, so an exception from this lookup destroys it and its
    // destructor releases the slot. Filling both fields first needs one lookup where SetID and
    // SetProcPlan would make two.
    op->LoadResources();
    return op;
}

std::shared_ptr<TProc> TProc::CreateHeld(ObjectConnections::Slot held, Ident plan, Ident id,
                                         std::shared_ptr<const std::vector<Ident>> resources)
{
    std::shared_ptr<TProc> op = MakeHeld(held);
    op->m_id = std::move(id);
    op->m_procPlan = std::move(plan);
    if (resources)
        op->m_resources = std::move(resources);  // else the empty list it was made with
    return op;
}

Ident TProc::NextStep(ado::Connection *connection, const Ident &plan, const Ident &id)
{
    const std::string next = lookup::FirstText(connection, NextCommand(), {plan, id});
    return next.empty() ? Ident() : lookup::Intern(connection, next);
}

std::shared_ptr<const std::vector<Ident>> TProc::ResourcesOf(ado::Connection *connection,
                                                             const Ident &plan, const Ident &id)
{
    return lookup::FirstRowIdents(connection, ResourcesCommand(), {plan, id});
}

TProc::~TProc()
{
    m_resources.reset();
    ObjectConnections::Release(m_connection);
    --s_liveCount;
}

const std::string &TProc::LoopNote() const
{
    return m_loopNote ? *m_loopNote : kNoNote;
}

// An empty note frees the string, and LoopNote then refers to the lasting kNoNote. References that
// LoopNote gave to an earlier note end here.
void TProc::SetLoopNote(std::string note)
{
    if (note.empty())
        m_loopNote.reset();
    else
        m_loopNote = std::make_unique<std::string>(std::move(note));
}

long TProc::LiveCount()
{
    return s_liveCount;
}

// Names the same string objects that NextStep and ResourcesOf look up with; an equal text at
// another address would not match.
void TProc::ForgetChainAnswers(ado::Connection *connection)
{
    lookup::Forget(connection, NextCommand());
    lookup::Forget(connection, ResourcesCommand());
}

std::string TProc::Description() const
{
    return lookup::FirstText(Store(), DescriptionCommand(), {m_procPlan, m_id});
}

void TProc::SetID(const std::string &id)
{
    m_id = Ident(id);
    LoadResources();
}

std::shared_ptr<TProc> TProc::NextJS() const
{
    const Ident id = NextStep(Store(), m_procPlan, m_id);
    if (id.Empty()) {
        return nullptr;
    }
    // The new operation will release a hold of its own, so a second one is taken first; otherwise
    // two destructors would release one hold. At the end of the chain the method has already
    // returned, with nothing to give back.
    ObjectConnections::HoldAgain(m_connection);
    return CreateHeld(m_connection, m_procPlan, id);
}

void TProc::SetProcPlan(const std::string &plan)
{
    m_procPlan = Ident(plan);
    LoadResources();
}

std::int16_t TProc::ProcType() const
{
    return lookup::Int16(lookup::FirstValue(Store(), TypeCommand(), {m_procPlan, m_id}));
}

std::string TProc::Setup() const
{
    // A failed type lookup gives type 0, so such a step reads JS0VR000 like a step whose TYPE
    // is Null. The table name is formed from the number alone.
    const std::int16_t type = ProcType();
    return lookup::FirstText(Store(), SetupCommand(type), {m_procPlan, m_id});
}

std::string TProc::Step() const
{
    return lookup::FirstText(Store(), StepCommand(), {m_procPlan, m_id});
}

void TProc::LoadResources()
{
    // The list always describes the pair held now: the run after SetID (still without a plan)
    // must not leave another job step's resources behind, nor may a repeated assignment list
    // them twice.
    m_resources = ResourcesOf(Store(), m_procPlan, m_id);
}
