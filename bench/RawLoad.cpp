/*
 * Replays a piece-list load as bare SQLite lookups and counts them. The constructor prepares each
 * statement once; Run first collects the nodes into m_items through LoadPart and LoadChain, then
 * looks up a description for each, then the root's details. The statements are shared by all
 * methods, so each use must bind, step, copy what it needs and reset before the next use.
 */
#include "RawLoad.h"

#include <sqlite3.h>

#include <stdexcept>

namespace bench {

namespace {

// The persistent flag tells SQLite that the statement will be kept and reused many times.
sqlite3_stmt *Prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql);
    return st;
}

// SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the text must stay alive and
// unchanged until the statement has been stepped.
void Bind(sqlite3_stmt *st, int index, const std::string &text)
{
    sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

RawLoad::RawLoad(sqlite3 *db) : m_db(db)
{
    // The statements of the model's lookups, column for column.
    m_bomLines = Prepare(db, "SELECT MATERIALID FROM \"BOM000\" WHERE PROCPLANID = ?");
    m_firstJs = Prepare(db, "SELECT FIRSTJS FROM \"PROCPLN000\" WHERE PROCPLANID = ? LIMIT 1");
    m_resources = Prepare(db,
                          "SELECT RESID1, RESID2, RESID3, RESID4, RESID5, RESID6 FROM "
                          "\"JOBSTEP000\" WHERE PROCPLANID = ? AND JSID = ? LIMIT 1");
    m_nextJs = Prepare(
        db, "SELECT NEXTJSID FROM \"JOBSTEP000\" WHERE PROCPLANID = ? AND JSID = ? LIMIT 1");
    m_partDescr = Prepare(db, "SELECT DESCR FROM \"PART000\" WHERE PARTID = ? LIMIT 1");
    m_matlDescr = Prepare(db, "SELECT DESCR FROM \"MATL001\" WHERE MATERIALID = ? LIMIT 1");
    m_stepDescr =
        Prepare(db, "SELECT DESCR FROM \"JOBSTEP000\" WHERE PROCPLANID = ? AND JSID = ? LIMIT 1");
    m_quantity = Prepare(
        db, "SELECT QUANTITY FROM \"BOM000\" WHERE MATERIALID = ? AND PROCPLANID = ? LIMIT 1");
    m_onHand = Prepare(db, "SELECT QUONHAND FROM \"MATL001\" WHERE MATERIALID = ? LIMIT 1");
}

// The statements must go before the connection is closed. Finalizing a null pointer does nothing.
RawLoad::~RawLoad()
{
    for (sqlite3_stmt *st : {m_bomLines, m_firstJs, m_resources, m_nextJs, m_partDescr, m_matlDescr,
                             m_stepDescr, m_quantity, m_onHand})
        sqlite3_finalize(st);
}

// Narrows a half-open range from both ends, removing spaces only. For two spaces, AB and one
// space, the range 0 to 5 shrinks to 2 to 4; a text of spaces alone ends up empty.
std::string RawLoad::Trim(const unsigned char *text, int bytes)
{
    if (!text)
        return {};
    int first = 0, last = bytes;
    while (first < last && text[first] == ' ')
        ++first;
    while (last > first && text[last - 1] == ' ')
        --last;
    return std::string(reinterpret_cast<const char *>(text) + first,
                       static_cast<std::size_t>(last - first));
}

// The second text is bound only when given, so it must be passed for statements with two
// parameters. The value is copied before the reset, which invalidates the column's memory.
std::string RawLoad::First(sqlite3_stmt *st, const std::string &a, const std::string *b)
{
    ++m_queries;
    Bind(st, 1, a);
    if (b)
        Bind(st, 2, *b);
    std::string value;
    if (sqlite3_step(st) == SQLITE_ROW)
        value = Trim(sqlite3_column_text(st, 0), sqlite3_column_bytes(st, 0));
    sqlite3_reset(st);
    return value;
}

// Counts as one query whether or not the row exists. The non-empty columns are gathered and then
// dropped on return.
void RawLoad::Resources(const std::string &plan, const std::string &id)
{
    ++m_queries;
    Bind(m_resources, 1, plan);
    Bind(m_resources, 2, id);
    std::vector<std::string> list;
    if (sqlite3_step(m_resources) == SQLITE_ROW) {
        for (int c = 0; c < 6; ++c) {
            std::string r =
                Trim(sqlite3_column_text(m_resources, c), sqlite3_column_bytes(m_resources, c));
            if (!r.empty())
                list.push_back(std::move(r));
        }
    }
    sqlite3_reset(m_resources);
}

// Follows the operations from the plan's first step to an empty or absent next step.
void RawLoad::LoadChain(const std::string &plan)
{
    std::string step = First(m_firstJs, plan);
    while (!step.empty()) {
        Resources(plan, step);
        m_items.push_back({plan, step, true});
        // The bound text points into step itself; the lookup has finished and reset before the
        // assignment replaces it.
        step = First(m_nextJs, plan, &step);
    }
}

// Adds the part, then each component with everything below it, then the part's own operations. The
// part's id also serves as its plan id. The root is at depth 0, so depth 1000 still passes and
// 1001 throws.
void RawLoad::LoadPart(const std::string &id, int depth)
{
    if (depth > maxDepth)
        throw std::runtime_error("the structure below " + id + " is too deep (a loop?)");
    m_items.push_back({{}, id, false});
    // The lines are read first: the statement is needed again by the components.
    ++m_queries;
    Bind(m_bomLines, 1, id);
    std::vector<std::string> components;
    while (sqlite3_step(m_bomLines) == SQLITE_ROW) {
        std::string c =
            Trim(sqlite3_column_text(m_bomLines, 0), sqlite3_column_bytes(m_bomLines, 0));
        if (!c.empty())
            components.push_back(std::move(c));
    }
    sqlite3_reset(m_bomLines);
    for (const std::string &c : components)
        LoadPart(c, depth + 1);
    LoadChain(id);
}

// A part falls back from PART000 to MATL001 and finally to its own id, so a second query runs only
// when the first gives nothing. An operation has no fallback and may return empty.
std::string RawLoad::Description(const Item &item)
{
    if (item.operation)
        return First(m_stepDescr, item.plan, &item.id);
    std::string d = First(m_partDescr, item.id);
    if (d.empty())
        d = First(m_matlDescr, item.id);
    return d.empty() ? item.id : d;
}

// No row and Null both give 0.
double RawLoad::Quantity(const std::string &part, const std::string &plan)
{
    ++m_queries;
    Bind(m_quantity, 1, part);
    Bind(m_quantity, 2, plan);
    double q = 0;
    if (sqlite3_step(m_quantity) == SQLITE_ROW)
        q = sqlite3_column_double(m_quantity, 0);
    sqlite3_reset(m_quantity);
    return q;
}

std::string RawLoad::StepDescription(const std::string &plan, const std::string &step)
{
    return First(m_stepDescr, plan, &step);
}

// Clears the nodes of the previous run, while the query count carries on. A part with a
// description in PART000 but no lines or operations costs 6 queries: lines, first step,
// description, and three for the root's details.
std::int64_t RawLoad::Run(const std::string &root)
{
    m_items.clear();
    LoadPart(root, 0);
    // The tree: every node's text needs its Description.
    std::size_t textBytes = 0;
    // The 2 stands for the comma and space between id and description: P1 with Bolt adds 8.
    for (const Item &item : m_items)
        textBytes += item.id.size() + 2 + Description(item).size();
    // The root's details: Description, Quantity (no parent plan), QuantityOnHand.
    textBytes += Description(m_items.front()).size();
    Quantity(root, std::string());
    ++m_queries;
    Bind(m_onHand, 1, root);
    if (sqlite3_step(m_onHand) == SQLITE_ROW)
        textBytes += static_cast<std::size_t>(sqlite3_column_double(m_onHand, 0) != 0);
    sqlite3_reset(m_onHand);
    // The root alone adds at least 2 bytes, so the sum is above zero and the node count is
    // returned.
    return textBytes ? static_cast<std::int64_t>(m_items.size()) : 0;
}

}  // namespace bench
