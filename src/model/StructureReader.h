#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ado/Connection.h"
#include "ado/FieldValue.h"

/// One BOM000 line of a plan: the component (MATERIALID, trimmed) and the line's own QUANTITY
/// as stored (Null stays Null), so that two lines naming the same component keep their own.
struct PlanLine
{
    std::string material;
    ado::FieldValue quantity;
};

/// One BOM000 line seen from its component: the plan that uses it (PROCPLANID as stored, Null as
/// empty) and the line's QUANTITY as stored.
struct UsingLine
{
    std::string plan;
    ado::FieldValue quantity;
};

/// One JOBSTEP000 row of a plan, texts trimmed; `id` is JSID as stored, since the chain of job
/// steps compares it unchanged with the trimmed NEXTJSID of the step before.
struct JobStepRow
{
    std::string id;
    std::string description;
    std::string next;
    std::int16_t type = 0;
    std::string step;
    std::vector<std::string> resources;
};

/// The queries the reports need, each reading a whole plan (or the whole BOM000 once) in one
/// query with bound values, so that a report reads every plan once per action instead of
/// building a TPart per node.
///
/// No member throws: a query that fails (a missing table or column, a file that cannot be read)
/// gives an empty result, as the lookups of TPart and TProc do; a failure to read the file is
/// then reported by ado::Connection::CheckConsistentRead at the end of the report.
class StructureReader
{
public:
    /// Reads through `connection`, which must stay open while the reader is used.
    explicit StructureReader(std::shared_ptr<ado::Connection> connection);

    /// The BOM000 lines whose PROCPLANID equals `plan`, in the order delivered; lines whose
    /// MATERIALID is Null, empty or only spaces are left out.
    std::vector<PlanLine> PlanLines(const std::string &plan) const;

    /// Every BOM000 line, keyed by its trimmed MATERIALID (lines without one, or without a plan,
    /// left out), each key's lines in the order delivered. One query.
    std::unordered_map<std::string, std::vector<UsingLine>> AllUses() const;

    /// Every PROCPLANID of BOM000 that is a text, as stored: the plans that PlanLines can give
    /// lines for. One query.
    std::unordered_set<std::string> PlansWithLines() const;

    /// PROCPLN000.FIRSTJS of the plan, trimmed; empty when the plan has none.
    std::string FirstJobStep(const std::string &plan) const;

    /// Every JOBSTEP000 row of the plan, in the order delivered.
    std::vector<JobStepRow> PlanJobSteps(const std::string &plan) const;

    /// STIMEXP (trimmed) of the job step in the setup table of its type; the empty text when the
    /// table has no row for it; std::nullopt when the database has no such table. The first
    /// step of each type tells the reader whether the table is there; the others are looked up
    /// through the action's answers (a structure of many steps then reads the table in bulk).
    std::optional<std::string> SetupTime(std::int16_t type, const std::string &plan,
                                         const std::string &jobStep) const;

    /// As TPart::Description: PART000.DESCR, else MATL001.DESCR, else the
    /// identifier itself.
    std::string Description(const std::string &id) const;

    /// As TPart::QuantityOnHand: MATL001.QUONHAND; 0 when missing.
    double QuantityOnHand(const std::string &id) const;

    /// True when the identifier has BOM000 lines, a PART000 row or a MATL001 row.
    bool Knows(const std::string &id) const;

private:
    std::shared_ptr<ado::Recordset> Run(const std::string &command,
                                        const std::vector<std::string> &parameters) const;

    std::shared_ptr<ado::Connection> m_connection;
    // Whether the setup table of a job step type is there, once a step of the type was read.
    mutable std::unordered_map<std::int16_t, bool> m_setupTables;
};
