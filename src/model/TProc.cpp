#include "TProc.h"

#include <atomic>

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

}  // namespace

TProc::TProc() : m_connection(MainModule::gConnection)
{
    ++s_liveCount;
}

std::shared_ptr<TProc> TProc::Create()
{
    return std::shared_ptr<TProc>(new TProc());
}

TProc::~TProc()
{
    m_connection.reset();
    m_resources.clear();
    --s_liveCount;
}

long TProc::LiveCount()
{
    return s_liveCount;
}

std::string TProc::Description() const
{
    return lookup::FirstText(m_connection.get(), DescriptionCommand(), {m_procPlan, m_id});
}

void TProc::SetID(const std::string &id)
{
    m_id = id;
    LoadResources();
}

std::shared_ptr<TProc> TProc::NextJS() const
{
    const std::string next =
        lookup::FirstText(m_connection.get(), NextCommand(), {m_procPlan, m_id});
    if (next.empty()) {
        return nullptr;
    }
    std::shared_ptr<TProc> op = Create();
    op->SetID(next);
    op->SetProcPlan(m_procPlan);
    return op;
}

void TProc::SetProcPlan(const std::string &plan)
{
    m_procPlan = plan;
    LoadResources();
}

std::int16_t TProc::ProcType() const
{
    const std::shared_ptr<ado::Recordset> result =
        lookup::Run(m_connection.get(), TypeCommand(), {m_procPlan, m_id});
    return lookup::Int16(lookup::Value(result.get()));
}

std::string TProc::Setup() const
{
    // A failed type lookup gives type 0, so such a step reads JS0VR000 like a step whose TYPE
    // is Null. The table name is formed from the number alone.
    const std::int16_t type = ProcType();
    const std::string command =
        lookup::Select({schema::setup::StimExp}, schema::SetupTable(type),
                       {schema::setup::ProcPlanId, schema::setup::JsId}, true);
    return lookup::FirstText(m_connection.get(), command, {m_procPlan, m_id});
}

std::string TProc::Step() const
{
    return lookup::FirstText(m_connection.get(), StepCommand(), {m_procPlan, m_id});
}

void TProc::LoadResources()
{
    // The list always describes the pair held now: the run after SetID (still without a plan)
    // must not leave another job step's resources behind, nor may a repeated assignment list
    // them twice.
    m_resources.clear();
    const std::shared_ptr<ado::Recordset> result =
        lookup::Run(m_connection.get(), ResourcesCommand(), {m_procPlan, m_id});
    if (result == nullptr || result->Eof()) {
        return;
    }
    for (int column = 0; column < result->ColumnCount(); ++column) {
        std::string resource = lookup::TrimmedText(lookup::Value(result.get(), column));
        if (!resource.empty()) {
            m_resources.push_back(std::move(resource));
        }
    }
}
