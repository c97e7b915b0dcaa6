#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BomCollection.h"
#include "Ident.h"
#include "LoadPlans.h"
#include "ObjectConnections.h"
#include "ado/Connection.h"

class LoadObserver;

/// A part or material of the product structure, identified by its part identifier.
///
/// Keeps only ID, ProcPlan (the plan of the parent in whose bill of materials it was found),
/// PartType, Tag, TreeIndex and its BOM; every other attribute is queried again at each read.
/// No member reports an error: a failed lookup yields the member's default. Kept lean (56 bytes
/// with its shared reference): identifiers are shared with the other objects that name them,
/// the part type follows from Tag, the connection is held by its number (ObjectConnections).
class TPart
{
    struct Key
    {
        explicit Key() = default;
    };

public:
    /// A new part whose queries run on `connection` (it keeps its own reference; nullptr gives
    /// a part whose lookups all yield their defaults). The parts and operations its Load
    /// creates run on the same connection.
    static std::shared_ptr<TPart> Create(const std::shared_ptr<ado::Connection> &connection);
    TPart(Key, ObjectConnections::Slot connection);
    ~TPart();
    TPart(const TPart &) = delete;
    TPart &operator=(const TPart &) = delete;

    std::int32_t TreeIndex() const { return m_treeIndex; }
    void SetTreeIndex(std::int32_t index) { m_treeIndex = index; }

    /// The part's own child collection (not a copy).
    BomCollection &BOM() { return m_bom; }
    const BomCollection &BOM() const { return m_bom; }

    /// PART000.DESCR, else MATL001.DESCR, else the part identifier; trimmed. One or two queries.
    std::string Description() const;

    const std::string &ID() const { return m_id.Text(); }
    void SetID(const std::string &id) { m_id = Ident(id); }
    const std::string &ProcPlan() const { return m_procPlan.Text(); }
    void SetProcPlan(const std::string &plan) { m_procPlan = Ident(plan); }
    /// The identifiers as kept, shared with the other objects that name the same part.
    const Ident &IDKey() const { return m_id; }
    const Ident &ProcPlanKey() const { return m_procPlan; }

    /// "Purchased" until Load put at least one item into BOM, then "Manufactured".
    const std::string &PartType() const;
    /// BOM000.QUANTITY of the line joining this part to its parent's plan: the first line, in
    /// the order stored, whose MATERIALID without surrounding spaces is ID() (as the load made
    /// the part of it); 0 when missing.
    double Quantity() const;
    /// MATL001.QUONHAND; 0 when missing.
    double QuantityOnHand() const;
    /// 2 (purchased) until Load put at least one item into BOM, then 1 (manufactured).
    std::int32_t Tag() const { return m_tag; }

    /// The connection this part's queries run on.
    const std::shared_ptr<ado::Connection> &Connection() const
    {
        return ObjectConnections::Of(m_connection);
    }

    /// Loads the whole structure below this part, depth first: its components (each loaded in
    /// turn) and, with loadOperations, the chain of operations of every process plan.
    /// Reports nothing. Stops at loops in the data, marking the object that closes one. First
    /// reads every table that the load and the descriptions and details of its parts need
    /// (ado::Connection::MirrorTables), so that within a consistent read all of it comes from
    /// one state of the file or the read's check reports the failure. An observer, when given,
    /// hears of every object created and may stop the load (see LoadCancelled).
    void Load(bool loadOperations, LoadObserver *observer = nullptr);

    /// Lets the user action on `connection` go of the answers that only loading reads (bills
    /// of materials, first and next job steps, the resources of new operations), for an
    /// action that loads no more; see lookup::Forget.
    static void ForgetLoadAnswers(ado::Connection *connection);

    /// Non-empty when this part closes a loop: it already stands above itself on its path
    /// from the root, so it was not loaded further, or when loading stopped here. Says so in a
    /// sentence for the user.
    const std::string &LoopNote() const;
    /// Marks this part as the place where loading or showing stopped, with the note given.
    void SetLoopNote(std::string note);

    /// True when the observer stopped the last Load: the structure holds what was loaded up to
    /// then, and the part where it stopped says "Loading stopped here: cancelled".
    bool LoadCancelled() const { return m_loadCancelled; }

    /// True when the last Load stopped at MaxObjectsPerLoad() objects below this part, so that
    /// a structure whose shared sub-assemblies multiply beyond any memory (each level naming the
    /// next twice doubles it) cannot exhaust the machine. The part where loading stopped says
    /// so in its LoopNote().
    bool LoadIncomplete() const { return m_loadIncomplete; }

    /// The most parts and operations one Load creates below its part: unless set, the limit
    /// that follows this machine's physical memory (MemoryMaxObjectsPerLoad).
    static std::int64_t MaxObjectsPerLoad();
    /// Sets that limit (at least 1); for tests, which cannot afford a million objects.
    static void SetMaxObjectsPerLoad(std::int64_t limit);
    /// Goes back to the limit that follows the physical memory.
    static void ResetMaxObjectsPerLoad();
    /// The bytes a loaded object costs, shown in the window, about (its object, its node and
    /// its row of the view).
    static constexpr std::int64_t BytesPerLoadedObject = 250;
    /// The fewest objects the limit allows, whatever the memory.
    static constexpr std::int64_t MinObjectsPerLoad = 10'000'000;
    /// The limit for a machine of `physicalBytes` of memory: the objects that fit in a quarter
    /// of it at BytesPerLoadedObject each, and at least MinObjectsPerLoad (also when the memory
    /// is unknown, 0).
    static std::int64_t MemoryMaxObjectsPerLoad(std::uint64_t physicalBytes);

    /// Number of TPart objects alive in this process.
    static long LiveCount();

private:
    // Loading; see Load.
    void MirrorTablesOfLoad(bool loadOperations) const;
    /// Loads the components of this part and, below them, every part down to the leaves
    /// (each with its operations when asked), depth first without recursion.
    struct LoadBudget;
    void LoadBOM(bool loadOperations, LoadBudget &budget);
    void LoadOperationChain(LoadBudget &budget, LoadPlans::Use &use);
    void StopLoading(LoadBudget &budget);
    bool Budgeted(LoadBudget &budget);
    /// A new part on the connection `held`, for which one hold was taken for it (given back
    /// when the part cannot be made).
    static std::shared_ptr<TPart> CreateHeld(ObjectConnections::Slot held);
    ado::Connection *Store() const { return ObjectConnections::Of(m_connection).get(); }
    /// "Manufactured" and 1 when BOM holds at least one item.
    void SetTypeFromBom();

    std::int32_t m_treeIndex = -1;
    std::uint8_t m_tag = 2;
    bool m_loadIncomplete = false;
    bool m_loadCancelled = false;
    ObjectConnections::Slot m_connection;  // held as long as the part lives
    BomCollection m_bom;
    Ident m_id;
    Ident m_procPlan;
    std::unique_ptr<std::string> m_loopNote;  // rare: kept apart
};
