#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Ident.h"
#include "ObjectConnections.h"
#include "ado/Connection.h"

/// An operation (job step) of a process plan, identified by the pair ProcPlan, ID.
///
/// Keeps only the pair, TreeIndex and its resource list; every other attribute is queried
/// again at each read. No member reports an error: a failed lookup yields its default.
class TProc
{
    struct Key
    {
        explicit Key() = default;
    };

public:
    /// A new operation whose queries run on `connection` (it keeps its own reference; nullptr
    /// gives an operation whose lookups all yield their defaults).
    static std::shared_ptr<TProc> Create(const std::shared_ptr<ado::Connection> &connection);
    /// A new operation for the job step `id` of plan `plan`, its resources loaded once: what
    /// assigning ID and then ProcPlan gives, without the lookup for the step under an empty
    /// plan that the second assignment replaces.
    static std::shared_ptr<TProc> Create(const std::shared_ptr<ado::Connection> &connection,
                                         Ident plan, Ident id);
    /// The same on the connection `held`, for which one hold was taken for it (given back when
    /// the operation cannot be made): for an operation made on another object's connection.
    static std::shared_ptr<TProc> CreateHeld(ObjectConnections::Slot held, Ident plan, Ident id);
    /// The same with the resource list given, as ResourcesOf read it for the pair: for a load
    /// that reads each step of a plan once for all the operations made of it.
    static std::shared_ptr<TProc> CreateHeld(ObjectConnections::Slot held, Ident plan, Ident id,
                                             std::shared_ptr<const std::vector<Ident>> resources);

    /// The identifier of the job step after `id` in plan `plan` on `connection` (what NextJS
    /// makes its operation of); the empty identifier at the end of the chain.
    static Ident NextStep(ado::Connection *connection, const Ident &plan, const Ident &id);
    /// The resource list of the job step `id` of plan `plan`, as an operation of the pair
    /// keeps it (see Resources). Never nullptr.
    static std::shared_ptr<const std::vector<Ident>> ResourcesOf(ado::Connection *connection,
                                                                 const Ident &plan,
                                                                 const Ident &id);
    TProc(Key, ObjectConnections::Slot connection);
    ~TProc();
    TProc(const TProc &) = delete;
    TProc &operator=(const TProc &) = delete;

    std::int32_t TreeIndex() const { return m_treeIndex; }
    void SetTreeIndex(std::int32_t index) { m_treeIndex = index; }

    /// JOBSTEP000.DESCR, trimmed; empty when missing.
    std::string Description() const;

    const std::string &ID() const { return m_id.Text(); }
    /// Stores the identifier, then reloads the resource list.
    void SetID(const std::string &id);

    /// A new operation for the next job step of the same plan; nullptr at the end of the chain.
    std::shared_ptr<TProc> NextJS() const;

    const std::string &ProcPlan() const { return m_procPlan.Text(); }
    /// The identifiers as kept, shared with the other objects that name the same step or plan.
    const Ident &IDKey() const { return m_id; }
    const Ident &ProcPlanKey() const { return m_procPlan; }
    /// Stores the plan identifier, then reloads the resource list.
    void SetProcPlan(const std::string &plan);

    /// JOBSTEP000.TYPE as a 16-bit integer; 0 when missing or not convertible.
    std::int16_t ProcType() const;
    /// The resource identifiers of the job step, in column order (the list itself).
    const std::vector<Ident> &Resources() const { return *m_resources; }
    /// STIMEXP from the setup table of the job step's type (JS<type>VR000); empty when missing.
    std::string Setup() const;
    /// JOBSTEP000.STEPEXP, trimmed; empty when missing.
    std::string Step() const;
    /// Always 3.
    std::int32_t Tag() const { return 3; }

    /// Non-empty when this operation closes a loop in its plan's chain of job steps.
    const std::string &LoopNote() const;
    void SetLoopNote(std::string note);

    /// The connection this operation's queries run on.
    const std::shared_ptr<ado::Connection> &Connection() const
    {
        return ObjectConnections::Of(m_connection);
    }

    /// Number of TProc objects alive in this process.
    static long LiveCount();

    /// Lets the user action on `connection` go of the answers that only walking chains of job
    /// steps reads (the next step, the resources of a new operation); see lookup::Forget.
    static void ForgetChainAnswers(ado::Connection *connection);

private:
    /// A new operation on the connection `held`, for which one hold was taken (given back when
    /// the operation cannot be made).
    static std::shared_ptr<TProc> MakeHeld(ObjectConnections::Slot held);
    void LoadResources();
    ado::Connection *Store() const { return ObjectConnections::Of(m_connection).get(); }

    std::int32_t m_treeIndex = -1;
    ObjectConnections::Slot m_connection;  // held as long as the operation lives
    // Shared by the operations of one step within a user action (see lookup::FirstRowIdents).
    std::shared_ptr<const std::vector<Ident>> m_resources;
    Ident m_id;
    Ident m_procPlan;
    std::unique_ptr<std::string> m_loopNote;  // rare: kept apart
};
