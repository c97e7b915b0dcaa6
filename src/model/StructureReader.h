#pragma once

#include <cstdint>
#include <functional>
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

    /// The two halves of Description: PART000.DESCR, and MATL001.DESCR, of the identifier,
    /// trimmed; empty when there is no row (or the text is empty).
    std::string PartDescription(const std::string &id) const;
    std::string MaterialDescription(const std::string &id) const;

    /// True when the identifier has BOM000 lines, a PART000 row or a MATL001 row.
    bool Knows(const std::string &id) const;

    /// The whole-table forms of the lookups above, for a walk over a large share of the plans:
    /// each reads its table once (ado::Connection::ReadWholeTable, without a query per key and
    /// without the table's lookup indexes) and hands `row` every row that a lookup by key can
    /// find, in the order stored, with its key as stored and the answer turned as the lookup
    /// turns it. A lookup that gives one row gives its key's first; so does a chain's step of
    /// a duplicate JSID. That holds only where a bound text matches exactly the equal texts:
    /// the key columns (and JSID) must be declared JET_TEXT, and rows whose key is not a text
    /// are left out, since no text parameter matches them.
    ///
    /// Each returns false, having read nothing or part of the table (the caller drops what
    /// `row` kept), when a key column is not declared JET_TEXT, a column or the table is
    /// missing, or the read fails; a failure to read the file then counts for the consistent
    /// read as any query's does. The lookups by key then give the answers, as before. Passes
    /// on std::bad_alloc.

    /// BOM000: each line PlanLines gives, with its plan.
    bool ReadAllPlanLines(
        const std::function<void(const std::string &plan, PlanLine &&line)> &row) const;
    /// PROCPLN000: each plan's FIRSTJS, trimmed, as FirstJobStep gives it from the row.
    bool ReadAllFirstJobSteps(
        const std::function<void(const std::string &plan, std::string &&first)> &row) const;
    /// JOBSTEP000: each row as PlanJobSteps gives it, with its plan.
    bool ReadAllJobSteps(
        const std::function<void(const std::string &plan, JobStepRow &&step)> &row) const;
    /// The setup table of `type`: STIMEXP trimmed, as SetupTime gives it from the row; true
    /// also means that the table is there (SetupTime gives no std::nullopt for the type).
    bool ReadAllSetupTimes(
        std::int16_t type,
        const std::function<void(const std::string &plan, const std::string &jobStep,
                                 std::string &&setup)> &row) const;
    /// PART000: PartDescription from the row.
    bool ReadAllPartDescriptions(
        const std::function<void(const std::string &id, std::string &&description)> &row) const;
    /// MATL001: MaterialDescription and QuantityOnHand from the row.
    bool ReadAllMaterials(const std::function<void(const std::string &id, std::string &&description,
                                                   double onHand)> &row) const;

private:
    /// ReadWholeTable of `columns` of `table`, the first `keys` of them declared JET_TEXT, each
    /// row whose keys are texts handed to `row`; false as the ReadAll members say.
    bool ReadWhole(const std::string &table, const std::vector<std::string> &columns,
                   std::size_t keys,
                   const std::function<void(const std::vector<ado::FieldValue> &row)> &row) const;
    std::shared_ptr<ado::Recordset> Run(const std::string &command,
                                        const std::vector<std::string> &parameters) const;

    std::shared_ptr<ado::Connection> m_connection;
    // Whether the setup table of a job step type is there, once a step of the type was read.
    mutable std::unordered_map<std::int16_t, bool> m_setupTables;
};
