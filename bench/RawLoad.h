#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bench {

/// The reference for a piece-list load: the same sequence of queries that loading a part with
/// its operations, building its tree and showing the root's details runs, as raw prepared
/// SQLite statements on a copy of the tables, with no objects, no tree and no widgets.
///
/// Per part: its BOM000 lines, its FIRSTJS; per operation: its resource row, its NEXTJSID. Then per
/// node its Description (a part: PART000, and MATL001 when that gives nothing; an operation:
/// JOBSTEP000). Then the root's details: Description, Quantity and QuantityOnHand.
class RawLoad
{
public:
    /// Prepares the statements on `db`, which must hold the tables and outlive this object.
    /// Throws std::runtime_error when a statement cannot be prepared.
    explicit RawLoad(sqlite3 *db);
    ~RawLoad();
    RawLoad(const RawLoad &) = delete;
    RawLoad &operator=(const RawLoad &) = delete;

    /// Runs the sequence for the part `root`. Returns the number of nodes of its piece list.
    /// Throws std::runtime_error when a structure is deeper than maxDepth levels (a loop).
    std::int64_t Run(const std::string &root);

    /// Queries run by all Run calls so far.
    std::uint64_t Queries() const { return m_queries; }

    /// One single-value lookup: BOM000.QUANTITY of a component in a plan (as TPart::Quantity).
    double Quantity(const std::string &part, const std::string &plan);
    /// One single-value lookup: JOBSTEP000.DESCR of a job step, trimmed (as TProc::Description).
    std::string StepDescription(const std::string &plan, const std::string &step);

private:
    struct Item
    {
        std::string plan;  // operations: their plan; parts: empty
        std::string id;
        bool operation;
    };
    void LoadPart(const std::string &id, int depth);
    void LoadChain(const std::string &plan);
    void Resources(const std::string &plan, const std::string &id);
    std::string Description(const Item &item);
    /// Runs `st` bound to the given texts and returns its first column in its first row,
    /// trimmed of spaces; empty for no row or Null.
    std::string First(sqlite3_stmt *st, const std::string &a, const std::string *b = nullptr);
    static std::string Trim(const unsigned char *text, int bytes);

    static constexpr int maxDepth = 1000;

    sqlite3 *m_db;
    sqlite3_stmt *m_bomLines = nullptr;
    sqlite3_stmt *m_firstJs = nullptr;
    sqlite3_stmt *m_resources = nullptr;
    sqlite3_stmt *m_nextJs = nullptr;
    sqlite3_stmt *m_partDescr = nullptr;
    sqlite3_stmt *m_matlDescr = nullptr;
    sqlite3_stmt *m_stepDescr = nullptr;
    sqlite3_stmt *m_quantity = nullptr;
    sqlite3_stmt *m_onHand = nullptr;
    std::vector<Item> m_items;  // the piece list in tree order
    std::uint64_t m_queries = 0;
};

}  // namespace bench
