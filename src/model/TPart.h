#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "BomItem.h"
#include "ado/Connection.h"

/// A part or material of the product structure, identified by its part identifier.
///
/// Keeps only ID, ProcPlan (the plan of the parent in whose bill of materials it was found),
/// PartType, Tag, TreeIndex and its BOM; every other attribute is queried again at each read.
/// No member reports an error: a failed lookup yields the member's default.
class TPart
{
public:
    /// A new part holding its own reference to MainModule::gConnection.
    static std::shared_ptr<TPart> Create();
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

    const std::string &ID() const { return m_id; }
    void SetID(const std::string &id) { m_id = id; }
    const std::string &ProcPlan() const { return m_procPlan; }
    void SetProcPlan(const std::string &plan) { m_procPlan = plan; }

    /// "Purchased" until Load put at least one item into BOM, then "Manufactured".
    const std::string &PartType() const { return m_partType; }
    /// BOM000.QUANTITY of the line joining this part to its parent's plan; 0 when missing.
    double Quantity() const;
    /// MATL001.QUONHAND; 0 when missing.
    double QuantityOnHand() const;
    /// 2 (purchased) until Load put at least one item into BOM, then 1 (manufactured).
    std::int32_t Tag() const { return m_tag; }

    /// Loads the whole structure below this part, depth first: its components (each loaded in
    /// turn) and, with loadOperations, the chain of operations of every process plan.
    /// Reports nothing. Stops at loops in the data, marking the object that closes one. First
    /// reads every table that the load and the descriptions and details of its parts need
    /// (ado::Connection::MirrorTables), so that within a consistent read all of it comes from
    /// one state of the file or the read's check reports the failure.
    void Load(bool loadOperations);

    /// Non-empty when this part closes a loop: it already stands above itself on its path
    /// from the root, so it was not loaded further. Says so in a sentence for the user.
    const std::string &LoopNote() const { return m_loopNote; }

    /// True when the last Load stopped at MaxObjectsPerLoad() objects below this part, so that
    /// a structure whose shared sub-assemblies multiply beyond any memory (each level naming the
    /// next twice doubles it) cannot exhaust the machine. The part where loading stopped says
    /// so in its LoopNote().
    bool LoadIncomplete() const { return m_loadIncomplete; }

    /// The most parts and operations one Load creates below its part (1,000,000 unless set).
    static std::int64_t MaxObjectsPerLoad();
    /// Sets that limit (at least 1); for tests, which cannot afford a million objects.
    static void SetMaxObjectsPerLoad(std::int64_t limit);

    /// Number of TPart objects alive in this process.
    static long LiveCount();

private:
    TPart();
    // Loading; see Load.
    void MirrorTablesOfLoad(bool loadOperations) const;
    std::shared_ptr<TProc> FirstJS() const;
    /// Loads the components of this part and, below them, every part down to the leaves
    /// (each with its operations when asked), depth first without recursion.
    struct LoadBudget;
    void LoadBOM(bool loadOperations, LoadBudget &budget);
    void LoadOperationChain(LoadBudget &budget);
    void StopLoading(LoadBudget &budget);
    /// Runs this part's BOM000 query; nullptr when it fails.
    std::shared_ptr<ado::Recordset> QueryBomLines() const;
    /// "Manufactured" and 1 when BOM holds at least one item.
    void SetTypeFromBom();

    std::int32_t m_treeIndex = -1;
    std::shared_ptr<ado::Connection> m_connection;
    BomCollection m_bom;
    std::string m_id;
    std::string m_procPlan;
    std::string m_partType = "Purchased";
    std::int32_t m_tag = 2;
    std::string m_loopNote;
    bool m_loadIncomplete = false;
};
