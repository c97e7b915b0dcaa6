/*
 * Reads the part, material, BOM, plan and job step tables, looks for stored data that lookups
 * would miss or reports would miscount, and returns the findings as a report of five text columns.
 * CheckDatabase opens the read, lets a Checker run, then turns its findings into rows and totals.
 * Checker::Run loads the main tables into members, builds sets of known keys from them and calls
 * the single checks, which share those members and file findings by kind. The key sets must be
 * filled before the checks, and SetupTables must precede the steps that use its tables. Findings
 * leave in the order of CheckKinds().
 */
#include "DatabaseCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "LineQuantity.h"
#include "ReportCatalogue.h"
#include "TimeText.h"
#include "ado/Translatable.h"
#include "model/Lookup.h"
#include "model/TableScan.h"
#include "model/UserAction.h"
#include "schema/Schema.h"

namespace reports {

namespace {

// Indexes into a report row's cells, so the order must match report.columns in CheckDatabase;
// ColumnCount stays last because it sizes the row.
enum CheckColumn { Severity, Kind, Table, Rows, Meaning, ColumnCount };

/// The severities of a finding, worst first: the Severity column's words.
const std::string Severities[] = {VANTOREL_TEXT("Reports", "error"),
                                  VANTOREL_TEXT("Reports", "warning"),
                                  VANTOREL_TEXT("Reports", "note")};

/// The most rows one finding lists; the rest are counted.
constexpr std::size_t kListedRows = 20;

// One row of the report before it has cells. All members are finished texts, so a finding does not
// depend on the table rows it was made from.
struct Finding
{
    // One of the words in Severities; CheckDatabase finds its total by comparing this text.
    std::string severity;
    // Must be spelled exactly as in CheckKinds(), which Run uses to collect the findings.
    std::string kind;
    std::string table;
    // The keys of the rows concerned, already formatted by Quoted, RowKeys or Listed; empty for a
    // missing table.
    std::string rows;
    std::string meaning;
};

/// A value as stored: a text in single quotes, Null bare, a number in its text form.
std::string Quoted(const ado::FieldValue &value)
{
    if (value.IsNull() || value.IsEmpty()) {
        return "Null";
    }
    // A value without a text form becomes an empty text instead of failing the whole check.
    const std::string text = value.ToText().value_or(std::string());
    return value.IsText() ? "'" + text + "'" : text;
}

// For texts already taken out of a field, mostly trimmed ones. An empty text gives '' here, while
// a Null field gives the bare word Null in the other overload.
std::string Quoted(const std::string &text)
{
    return "'" + text + "'";
}

/// The values of one row's keys: "('T', ' M1 ')", or "'T'" for one key.
std::string RowKeys(const std::vector<std::string> &quoted)
{
    if (quoted.size() == 1) {
        return quoted.front();
    }
    std::string keys;
    for (const std::string &key : quoted) {
        keys += (keys.empty() ? "(" : ", ") + key;
    }
    return keys + ")";
}

/// The text a lookup binds for a stored key: a text as stored, Null as empty, another value in
/// its text form.
std::string StoredText(const ado::FieldValue &value)
{
    // Null and an empty text become the same key here. Checks that must tell them apart, or must
    // leave out numbers, ask IsText() on the field itself.
    if (value.IsNull() || value.IsEmpty()) {
        return {};
    }
    return value.ToText().value_or(std::string());
}

// The form in which materials, first steps, next steps, times and resources are compared. Plan IDs
// and JSIDs are looked up through StoredText instead, so blanks around those keep them from
// matching.
std::string Trimmed(const ado::FieldValue &value)
{
    return lookup::TrimSpaces(StoredText(value));
}

std::string Lower(const std::string &text)
{
    std::string lower = text;
    for (char &c : lower) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which a plain char above 127 can have.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

/// A list of rows, at most kListedRows of them, then "and N more".
std::string Listed(const std::vector<std::string> &rows)
{
    std::string text;
    for (std::size_t i = 0; i < rows.size() && i < kListedRows; ++i) {
        text += (i == 0 ? "" : "; ") + rows[i];
    }
    // With 23 rows the text holds the first 20 and ends in "; and 3 more". Entries past the limit
    // are counted but not read, which SetupTables relies on.
    if (rows.size() > kListedRows) {
        text += "; and " + std::to_string(rows.size() - kListedRows) + " more";
    }
    return text;
}

// Adds a plain "s" unless the count is 1: "0 lines", "1 line", "2 lines". It suits only words with
// a regular plural.
std::string Plural(std::size_t count, const std::string &word)
{
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

/// The key of a pair of texts in one map.
std::string PairKey(const std::string &a, const std::string &b)
{
    // The NUL between the texts keeps pairs apart that would join to the same text: ("A", "BC")
    // and ("AB", "C") give different keys.
    return a + '\0' + b;
}

/// A table as read, or nothing when the database has no such table (or lacks a column).
struct ReadTable
{
    std::string name;
    std::vector<std::string> columns;
    std::optional<TableScan::Rows> rows;

    // Lets the checks loop over a table that was not found as if it had no rows. Where absence
    // must be told from emptiness, test `rows` itself, as Parts, SetupTables and Run do.
    const TableScan::Rows &All() const
    {
        // Static, because the function returns a reference that must outlive the call.
        static const TableScan::Rows none;
        return rows ? *rows : none;
    }
};

// Holds the tables and key sets for one check of one database. It keeps references to the
// connection and the options, so both must outlive it, and it is meant for a single Run, which
// moves the findings out.
class Checker
{
public:
    Checker(ado::Connection &connection, const ReportOptions &options)
        : m_connection(connection), m_options(options)
    {
    }

    std::vector<Finding> Run();

private:
    ReadTable Read(const std::string &table, const std::vector<std::string> &columns);
    void Add(const char *severity, const char *kind, const std::string &table,
             const std::string &rows, const std::string &meaning)
    {
        // Findings of one kind keep the order in which they were added, which for most checks is
        // the order of the rows in the table.
        m_findings[kind].push_back({severity, kind, table, rows, meaning});
    }
    void KeysWithBlanks(const ReadTable &table, std::size_t column, const char *severity,
                        const std::string &meaning);
    void CaseTwins(const ReadTable &table, std::size_t column, bool trimmed);
    void Parts();
    void Lines();
    void Loops();
    void Chains();
    void SetupTables();
    void Resources();
    void Unused();

    ado::Connection &m_connection;
    const ReportOptions &m_options;
    // Rows read so far over all tables; this running sum is what the progress callback receives.
    std::int64_t m_steps = 0;
    // Findings by kind. The map sorts by the kind's text, which is not the report's order; Run
    // takes that from CheckKinds().
    std::map<std::string, std::vector<Finding>> m_findings;

    // Columns by index: 0 PARTID, 1 PROCPLANID.
    ReadTable m_parts;
    ReadTable m_materials;
    // Columns by index: 0 PROCPLANID, 1 MATERIALID, 2 QUANTITY.
    ReadTable m_lines;
    // Columns by index: 0 PROCPLANID, 1 FIRSTJS.
    ReadTable m_plans;
    // Columns by index: 0 PROCPLANID, 1 JSID, 2 NEXTJSID, 3 the type, 4 STEPEXP, and from 5 on the
    // resource columns. The checks use these bare numbers, so a change to the list in Run must be
    // carried through to them.
    ReadTable m_jobSteps;
    // The setup tables that were found, each with its job step type. Filled by SetupTables; Run
    // and Resources read it afterwards.
    std::vector<std::pair<std::int16_t, ReadTable>> m_setupTables;

    // The three sets from here hold texts as stored, blanks included, so a trimmed material
    // matches only a key that was stored without outer blanks.
    std::unordered_set<std::string> m_partIds;
    std::unordered_set<std::string> m_materialIds;
    std::unordered_set<std::string> m_plansWithLines;
    // Trimmed materials of all BOM lines, unlike the sets above. Lines without a material add an
    // empty text; Unused skips blank IDs before it looks here.
    std::unordered_set<std::string> m_usedMaterials;
    /// (plan, JSID as stored) to the first JOBSTEP000 row of the pair.
    std::unordered_map<std::string, std::size_t> m_stepRows;
};

// Reads one table and reports progress. A missing table adds no rows but still triggers the
// callback, and whatever the callback throws ends the check. Tables of 100 and 40 rows report 100,
// then 140.
ReadTable Checker::Read(const std::string &table, const std::vector<std::string> &columns)
{
    ReadTable read{table, columns, TableScan::Read(m_connection, table, columns)};
    if (read.rows) {
        m_steps += static_cast<std::int64_t>(read.rows->size());
    }
    if (m_options.progress) {
        m_options.progress(m_steps);
    }
    return read;
}

// Adds one finding for each row whose text key has outer blanks, such as ' M1 ' beside its trimmed
// form 'M1'. Rows sharing such a key each get their own finding.
void Checker::KeysWithBlanks(const ReadTable &table, std::size_t column, const char *severity,
                             const std::string &meaning)
{
    for (const auto &row : table.All()) {
        const ado::FieldValue &value = row[column];
        // Null and numbers cannot carry blanks, so they are passed over.
        if (!value.IsText()) {
            continue;
        }
        const std::string trimmed = lookup::TrimSpaces(value.Text());
        // A key of blanks alone is not reported here, since it has no trimmed form to name.
        if (!trimmed.empty() && trimmed != value.Text()) {
            std::string text = meaning;
            const std::size_t at = text.find("%1");
            // A meaning without the placeholder, such as the one for PROCPLANID in PART000, is
            // used unchanged.
            if (at != std::string::npos) {
                text.replace(at, 2, Quoted(trimmed));
            }
            Add(severity, "key with blanks", table.name + "." + table.columns[column],
                Quoted(value), text);
        }
    }
}

// Finds identifiers that are equal once case is ignored. `trimmed` says whether the column's texts
// are taken without their outer blanks, as for the materials of BOM lines, or as stored.
void Checker::CaseTwins(const ReadTable &table, std::size_t column, bool trimmed)
{
    // Each identifier by its lower case: the first text seen, and the others only when a key
    // has more than one (rare), so that a large table costs one entry per distinct key.
    std::unordered_map<std::string, std::size_t> groups;
    // The distinct texts of each key; `groups` maps the lower-case key to an index here. Walking
    // this vector instead of the hash map keeps the findings in the order of the table.
    std::vector<std::vector<std::string>> forms;
    for (const auto &row : table.All()) {
        const ado::FieldValue &value = row[column];
        if (!value.IsText()) {
            continue;
        }
        const std::string text = trimmed ? lookup::TrimSpaces(value.Text()) : value.Text();
        const std::string bare = lookup::TrimSpaces(text);
        if (bare.empty()) {
            continue;
        }
        // forms.size() is the index the new entry will get, so the push_back below must follow
        // directly whenever a key was added.
        const auto [group, added] = groups.try_emplace(Lower(bare), forms.size());
        if (added) {
            forms.push_back({text});
        } else if (std::find(forms[group->second].begin(), forms[group->second].end(), text) ==
                   forms[group->second].end()) {
            forms[group->second].push_back(text);
        }
    }
    for (const std::vector<std::string> &texts : forms) {
        if (texts.size() < 2) {
            continue;
        }
        // Texts that differ only in their blanks are keys with blanks, not case twins.
        std::set<std::string> distinct;
        for (const std::string &text : texts) {
            distinct.insert(lookup::TrimSpaces(text));
        }
        // 'M1' and ' M1 ' trim to one text and are skipped; 'M1' and 'm1' stay two and are
        // reported.
        if (distinct.size() < 2) {
            continue;
        }
        std::vector<std::string> quoted;
        quoted.reserve(texts.size());
        for (const std::string &text : texts) {
            quoted.push_back(Quoted(text));
        }
        Add("warning", "keys differing in case", table.name + "." + table.columns[column],
            Listed(quoted),
            "The viewer compares identifiers with their case: these are " +
                std::to_string(quoted.size()) + " different identifiers to it.");
    }
}

// Checks each part's ID and plan ID against each other, the BOM lines and the plan rows. Needs
// m_plansWithLines, and collects the lines of deviating plans first so that a finding can show
// what each side would load.
void Checker::Parts()
{
    // The lines each side of a part whose plan is not its ID would show, read in one more pass
    // over BOM000 for those plans only.
    std::unordered_map<std::string, std::vector<std::string>> shownLines;
    for (const auto &row : m_parts.All()) {
        const std::string id = StoredText(row[0]);
        const std::string plan = StoredText(row[1]);
        // The comparison is exact: a plan ID that differs from the part's ID only by a blank
        // counts as different.
        if (!lookup::TrimSpaces(id).empty() && !lookup::TrimSpaces(plan).empty() && plan != id) {
            // The empty entries serve as a filter: the pass over BOM000 below keeps materials only
            // for plans already present as keys.
            shownLines.try_emplace(id);
            shownLines.try_emplace(plan);
        }
    }
    if (!shownLines.empty()) {
        for (const auto &row : m_lines.All()) {
            const auto found = shownLines.find(StoredText(row[0]));
            // Only text plan IDs count, the same rule by which Run fills m_plansWithLines, so the
            // line lists and the wording of the finding agree.
            if (found != shownLines.end() && row[0].IsText()) {
                found->second.push_back(Quoted(row[1]));
            }
        }
    }
    // Describes a plan's lines, such as "2 lines: 'A'; 'B'". It is called only for IDs entered in
    // the first pass, so the [] lookup adds no entries.
    auto lines = [&shownLines](const std::string &plan) {
        const std::vector<std::string> &materials = shownLines[plan];
        return materials.empty() ? std::string("no lines")
                                 : Plural(materials.size(), "line") + ": " + Listed(materials);
    };
    for (const auto &row : m_parts.All()) {
        const std::string id = StoredText(row[0]);
        const std::string plan = StoredText(row[1]);
        // A part with a blank ID gets this one finding and skips the comparison with its plan; its
        // plan row is still checked by the last loop.
        if (lookup::TrimSpaces(id).empty()) {
            Add("warning", "part without ID", "PART000 (PARTID, PROCPLANID)",
                RowKeys({Quoted(row[0]), Quoted(row[1])}),
                m_plansWithLines.count(plan) != 0
                    ? "The chooser lists an empty entry for it, which loads nothing."
                    : "The part cannot be chosen or reached by any line.");
            continue;
        }
        // Without a plan ID there is nothing to compare, and the chooser wording below would have
        // no plan to name.
        if (lookup::TrimSpaces(plan).empty()) {
            continue;
        }
        if (plan != id) {
            Add("error", "plan ID not the part's ID", "PART000 (PARTID, PROCPLANID)",
                RowKeys({Quoted(row[0]), Quoted(row[1])}),
                std::string(m_plansWithLines.count(plan) != 0
                                ? "The chooser lists it for the lines of plan "
                                : "The chooser does not list it, as plan ") +
                    Quoted(plan) + " (" + lines(plan) +
                    "); loading it reads the lines of its own ID " + Quoted(id) + " (" + lines(id) +
                    ").");
        }
    }
    std::unordered_set<std::string> planRows;
    for (const auto &row : m_plans.All()) {
        planRows.insert(StoredText(row[0]));
    }
    // When PROCPLN000 could not be read, Run has already reported the table; going on would add a
    // note for each part with a plan.
    if (!m_plans.rows) {
        return;
    }
    for (const auto &row : m_parts.All()) {
        const std::string plan = StoredText(row[1]);
        if (!lookup::TrimSpaces(plan).empty() && planRows.count(plan) == 0) {
            Add("note", "no plan row", "PART000 (PARTID, PROCPLANID)",
                RowKeys({Quoted(row[0]), Quoted(row[1])}),
                "PROCPLN000 has no row for plan " + Quoted(plan) +
                    ": the part is shown without operations.");
        }
    }
}

// Checks each BOM line for its material and its quantity, then reports pairs of plan and material
// that occur more than once. One line can get a finding from each of the three checks.
void Checker::Lines()
{
    // Row indexes of each plan and material pair. The plan is taken as stored and the material
    // trimmed, so 'M1' and ' M1 ' under one plan are the same component.
    std::unordered_map<std::string, std::vector<std::size_t>> byPair;
    std::vector<std::string> pairOrder;
    const TableScan::Rows &rows = m_lines.All();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto &row = rows[i];
        // The texts of a finding are made only for the rows that have one.
        auto keys = [&row] { return RowKeys({Quoted(row[0]), Quoted(row[1])}); };
        const std::string plan = StoredText(row[0]);
        const std::string material = Trimmed(row[1]);
        if (material.empty()) {
            Add("error", "line without material", "BOM000 (PROCPLANID, MATERIALID)", keys(),
                "The line names no material: the piece list and the reports leave it out.");
        } else {
            // A material is known if any one of the three sets has it: as a part, as a material or
            // as a plan with lines of its own.
            if (m_partIds.count(material) == 0 && m_materialIds.count(material) == 0 &&
                m_plansWithLines.count(material) == 0) {
                Add("warning", "unknown material", "BOM000 (PROCPLANID, MATERIALID)", keys(),
                    "Neither PART000 nor MATL001 holds " + Quoted(material) +
                        " and it has no lines: it is shown with its ID as description and 0 "
                        "on hand.");
            }
            if (!plan.empty()) {
                auto [entry, added] = byPair.try_emplace(PairKey(plan, material));
                if (added) {
                    // Keeps the pairs in order of first appearance, since the hash map has no
                    // stable order to report them in.
                    pairOrder.push_back(entry->first);
                }
                entry->second.push_back(i);
            }
        }
        const LineQuantity quantity = LineQuantity::From(row[2]);
        auto quantityKeys = [&row] {
            return RowKeys({Quoted(row[0]), Quoted(row[1]), Quoted(row[2])});
        };
        // A quantity that could not be used has no value but a problem text. This test must come
        // first, because the branches after it dereference the value.
        if (!quantity.value) {
            Add("error", "quantity", "BOM000 (PROCPLANID, MATERIALID, QUANTITY)", quantityKeys(),
                "The " + quantity.problem + " is counted as 0 by every report.");
        } else if (*quantity.value == 0) {
            Add("warning", "quantity", "BOM000 (PROCPLANID, MATERIALID, QUANTITY)", quantityKeys(),
                "A quantity of 0: the component is shown but counts for nothing.");
        } else if (*quantity.value < 0) {
            Add("warning", "quantity", "BOM000 (PROCPLANID, MATERIALID, QUANTITY)", quantityKeys(),
                "A negative quantity lowers every total it is counted in.");
        }
    }
    for (const std::string &key : pairOrder) {
        const std::vector<std::size_t> &lines = byPair[key];
        // Two lines for one pair give one finding that lists both with their quantities, not one
        // finding per line.
        if (lines.size() < 2) {
            continue;
        }
        std::vector<std::string> listed;
        listed.reserve(lines.size());
        for (const std::size_t i : lines) {
            listed.push_back(RowKeys({Quoted(rows[i][0]), Quoted(rows[i][1]), Quoted(rows[i][2])}));
        }
        Add("warning", "duplicate line", "BOM000 (PROCPLANID, MATERIALID, QUANTITY)",
            Listed(listed),
            "The component is shown " + std::to_string(lines.size()) +
                " times; the details of each show the quantity of the first line.");
    }
}

// Builds a graph of plans from the BOM lines and walks it depth first to find parts that contain
// themselves. Uses m_plansWithLines, so Run must have filled it.
void Checker::Loops()
{
    // The structure as the load follows it: a plan's lines lead to the plans of their trimmed
    // materials that have lines of their own.
    std::vector<std::string> names;
    std::unordered_map<std::string, std::size_t> index;
    // Gives each plan name a number on first use, so the walk can use vectors instead of hashing
    // texts.
    auto node = [&](const std::string &name) {
        auto [entry, added] = index.try_emplace(name, names.size());
        if (added) {
            names.push_back(name);
        }
        return entry->second;
    };
    std::vector<std::vector<std::size_t>> edges;
    for (const auto &row : m_lines.All()) {
        if (!row[0].IsText()) {
            continue;
        }
        const std::string material = Trimmed(row[1]);
        // A material without lines leads nowhere and cannot be part of a loop, so it does not
        // enter the graph.
        if (material.empty() || m_plansWithLines.count(material) == 0) {
            continue;
        }
        const std::size_t from = node(row[0].Text());
        const std::size_t to = node(material);
        // Either call to node may have added a name, so the edge lists must grow before
        // edges[from] is touched.
        edges.resize(names.size());
        // Duplicate lines give a single edge; otherwise the same loop would be reported once per
        // duplicate.
        if (std::find(edges[from].begin(), edges[from].end(), to) == edges[from].end()) {
            edges[from].push_back(to);
        }
    }
    edges.resize(names.size());
    const std::size_t count = names.size();

    // A depth-first walk without recursion, from each plan in the order first stored: every
    // line leading back to a plan on the walk's path closes one loop, listed from that plan.
    // Every loop holds such a line, and each such line is listed once.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::uint8_t> state(count, 0);  // 0 not seen, 1 on the path, 2 done
    // A plan's index on the current path. It is meaningful only while the plan's state is 1;
    // values of finished plans are left behind and not read.
    std::vector<std::size_t> position(count, kNone);
    std::vector<std::size_t> path;
    // Runs parallel to `path`: for each plan on it, the next edge to take. Both must be pushed and
    // popped together.
    std::vector<std::size_t> nextEdge;
    for (std::size_t start = 0; start < count; ++start) {
        if (state[start] != 0) {
            continue;
        }
        state[start] = 1;
        position[start] = 0;
        path.assign(1, start);
        nextEdge.assign(1, 0);
        while (!path.empty()) {
            const std::size_t at = path.back();
            if (nextEdge.back() < edges[at].size()) {
                // The edge is marked as taken before anything is pushed, so the walk resumes with
                // the following edge when it returns to this plan.
                const std::size_t to = edges[at][nextEdge.back()++];
                if (state[to] == 0) {
                    state[to] = 1;
                    // Set before the push, when the path's size is exactly the index the plan will
                    // have.
                    position[to] = path.size();
                    path.push_back(to);
                    nextEdge.push_back(0);
                } else if (state[to] == 1) {
                    std::string text;
                    // Starting at the plan returned to leaves out the way that led there: on the
                    // path A, B, C a line from C to B has position 1 and gives 'B' -> 'C' -> 'B'.
                    for (std::size_t i = position[to]; i < path.size(); ++i) {
                        text += Quoted(names[path[i]]) + " -> ";
                    }
                    text += Quoted(names[to]);
                    Add("error", "BOM loop", "BOM000 (PROCPLANID, MATERIALID)", text,
                        "A part stands above itself: the piece list stops there and marks it, "
                        "the reports count the structure place by place without following it.");
                }
                continue;
            }
            // A finished plan is not entered again. It is no longer on the path, so later lines to
            // it close no loop, and shared sub-assemblies are walked once.
            state[at] = 2;
            path.pop_back();
            nextEdge.pop_back();
        }
    }
}

// Follows the chain of job steps of each plan from its first step and reports missing steps, loops
// and rows that no chain reaches. The rows reached are marked on the way, so the last loop must
// come after all plans.
void Checker::Chains()
{
    const TableScan::Rows &steps = m_jobSteps.All();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // try_emplace keeps the first row when a pair occurs twice, so a later row of the same
        // pair is not marked as reached.
        m_stepRows.try_emplace(PairKey(StoredText(steps[i][0]), StoredText(steps[i][1])), i);
    }
    std::vector<bool> reached(steps.size(), false);
    std::unordered_set<std::string> walked;
    for (const auto &row : m_plans.All()) {
        const std::string plan = StoredText(row[0]);
        const std::string first = Trimmed(row[1]);
        auto keys = [&row] { return RowKeys({Quoted(row[0]), Quoted(row[1])}); };
        if (!walked.insert(plan).second) {
            continue;  // a lookup reads the plan's first row only
        }
        if (first.empty()) {
            Add("warning", "no first step", "PROCPLN000 (PROCPLANID, FIRSTJS)", keys(),
                "The plan names no first job step: its part is shown without operations.");
            continue;
        }
        // Besides giving a finding of its own, this guarantees that the loop below finds its first
        // step, so `chain` is not empty when its last step is named.
        if (m_stepRows.count(PairKey(plan, first)) == 0) {
            Add("error", "first step missing", "PROCPLN000 (PROCPLANID, FIRSTJS)", keys(),
                "JOBSTEP000 has no step " + Quoted(first) + " of plan " + Quoted(plan) +
                    ": the piece list shows an operation without description or times.");
            continue;
        }
        std::vector<std::string> chain;
        std::unordered_set<std::string> seen;
        std::string current = first;
        while (!current.empty()) {
            // The next step was trimmed but JSID is compared as stored: a row with JSID ' 20 '
            // does not answer to the next step 20.
            const auto found = m_stepRows.find(PairKey(plan, current));
            if (found == m_stepRows.end()) {
                Add("error", "step chain break", "JOBSTEP000 (PROCPLANID, JSID, NEXTJSID)",
                    RowKeys({Quoted(plan), Quoted(chain.back()), Quoted(current)}),
                    "Step " + Quoted(chain.back()) + " names the next step " + Quoted(current) +
                        ", which plan " + Quoted(plan) +
                        " does not have: the piece list shows an operation without "
                        "description or times and the chain ends there.");
                break;
            }
            // A step seen before would make the walk endless. For the steps 10, 20, 30 with 30
            // leading back to 20, the text ends in '10' -> '20' -> '30' -> '20'.
            if (!seen.insert(current).second) {
                std::string text = Quoted(plan) + ": ";
                for (const std::string &step : chain) {
                    text += Quoted(step) + " -> ";
                }
                text += Quoted(current);
                Add("error", "step chain loop", "JOBSTEP000 (PROCPLANID, JSID, NEXTJSID)", text,
                    "Step " + Quoted(chain.back()) + " leads back to step " + Quoted(current) +
                        ": the chain is shown up to there and the step that comes back is "
                        "marked; the routing leaves it out.");
                break;
            }
            chain.push_back(current);
            reached[found->second] = true;
            // An empty next step is the regular end of a chain and ends the loop without a
            // finding.
            current = Trimmed(steps[found->second][2]);
        }
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        auto keys = [&] { return RowKeys({Quoted(steps[i][0]), Quoted(steps[i][1])}); };
        // Tested first, so a row without a plan gets this finding and not also the one for an
        // unreached step.
        if (Trimmed(steps[i][0]).empty()) {
            Add("error", "step without plan", "JOBSTEP000 (PROCPLANID, JSID)", keys(),
                "The job step belongs to no plan: it is never shown.");
        } else if (!reached[i]) {
            Add("warning", "step not reached", "JOBSTEP000 (PROCPLANID, JSID)", keys(),
                "No chain of job steps from its plan's first step reaches this row: it is "
                "never shown.");
        }
    }
}

// Reads one setup table for each job step type that occurs and reports types whose table is
// missing. The tables found are kept for the checks that Run calls afterwards.
void Checker::SetupTables()
{
    namespace s = schema::setup;
    // The types in order of first appearance; the map beside it would give them in numeric order.
    std::vector<std::int16_t> types;
    std::map<std::int16_t, std::vector<std::size_t>> stepsOfType;
    const TableScan::Rows &steps = m_jobSteps.All();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Steps without a plan have been reported by Chains and do not call for a setup table.
        if (Trimmed(steps[i][0]).empty()) {
            continue;
        }
        const std::int16_t type = lookup::Int16(steps[i][3]);
        auto [entry, added] = stepsOfType.try_emplace(type);
        if (added) {
            types.push_back(type);
        }
        entry->second.push_back(i);
    }
    for (const std::int16_t type : types) {
        const std::string name = schema::SetupTable(type);
        ReadTable table = Read(name, {s::ProcPlanId, s::JsId, s::StimExp});
        // Also true when the table exists but lacks one of the three columns.
        if (!table.rows) {
            std::vector<std::string> listed;
            for (const std::size_t i : stepsOfType[type]) {
                if (listed.size() > kListedRows) {
                    break;  // Listed counts the rest from the size alone
                }
                listed.push_back(RowKeys({Quoted(steps[i][0]), Quoted(steps[i][1])}));
            }
            // Pads the list with empty texts up to the real count. With 50 steps, 21 texts are
            // made and 29 added; Listed prints 20 and ends in "and 30 more".
            listed.resize(stepsOfType[type].size());
            Add("error", "no setup table", name + " for JOBSTEP000 (PROCPLANID, JSID)",
                Listed(listed),
                "The database has no setup table " + name + " for job steps of type " +
                    std::to_string(type) + ": the setup time of " +
                    Plural(stepsOfType[type].size(), "job step") +
                    " is not shown and not counted.");
            continue;
        }
        // Only tables that were read get here, so later loops over m_setupTables need no test for
        // missing rows.
        m_setupTables.emplace_back(type, std::move(table));
    }
}

// Checks that the cycle and setup times can be read, then looks for resources named a single time.
// Must run after SetupTables, whose tables supply the setup times.
void Checker::Resources()
{
    namespace t = schema::jobstep000;
    const TimeUnit unit = m_options.bareUnit;
    for (const auto &row : m_jobSteps.All()) {
        const std::string step = Trimmed(row[4]);
        // Only the kind Invalid is reported; other results of the parser pass without a finding.
        if (TimeText::Parse(step, unit).kind() == TimeText::Kind::Invalid) {
            Add("error", "time not parsed", "JOBSTEP000 (PROCPLANID, JSID, STEPEXP)",
                RowKeys({Quoted(row[0]), Quoted(row[1]), Quoted(row[4])}),
                "The cycle time is no time: the reports note it and count it as 0.");
        }
    }
    for (const auto &[type, table] : m_setupTables) {
        // Starts anew for each table, since the same plan and step may stand in more than one
        // setup table.
        std::unordered_set<std::string> seen;
        for (const auto &row : table.All()) {
            if (!seen.insert(PairKey(StoredText(row[0]), StoredText(row[1]))).second) {
                continue;  // a lookup reads the first row of a pair only
            }
            if (TimeText::Parse(Trimmed(row[2]), unit).kind() == TimeText::Kind::Invalid) {
                Add("error", "time not parsed", table.name + " (PROCPLANID, JSID, STIMEXP)",
                    RowKeys({Quoted(row[0]), Quoted(row[1]), Quoted(row[2])}),
                    "The setup time is no time: the reports note it and count it as 0.");
            }
        }
    }
    std::vector<std::string> order;
    // For each resource, the number of cells naming it and the place of its first use.
    std::unordered_map<std::string, std::pair<std::size_t, std::string>> uses;
    for (const auto &row : m_jobSteps.All()) {
        for (std::size_t c = 0; c < std::size(t::ResourceColumns); ++c) {
            // The resource columns follow the five fixed columns in the list built by Run, so
            // column c of ResourceColumns is at 5 + c.
            const std::string resource = Trimmed(row[5 + c]);
            if (resource.empty()) {
                continue;
            }
            auto [entry, added] = uses.try_emplace(resource, 0, std::string());
            // The place is written down at the first use only; later uses just raise the count,
            // and a resource with more than one is not listed.
            if (added) {
                order.push_back(resource);
                entry->second.second =
                    RowKeys({Quoted(row[0]), Quoted(row[1]), Quoted(row[5 + c])}) + " in " +
                    t::ResourceColumns[c];
            }
            ++entry->second.first;
        }
    }
    // One finding for all of them: a real database names many a fixture once.
    std::vector<std::string> once;
    for (const std::string &resource : order) {
        if (uses[resource].first == 1) {
            once.push_back(uses[resource].second);
        }
    }
    if (!once.empty()) {
        Add("note", "resource used once", "JOBSTEP000 (PROCPLANID, JSID, RESID1..RESID6)",
            Listed(once),
            Plural(once.size(), "resource") +
                " named by one job step only in the whole database: misspellings of others?");
    }
}

// Notes materials and parts that nothing leads to. Needs m_usedMaterials and m_plansWithLines.
void Checker::Unused()
{
    for (const auto &row : m_materials.All()) {
        const std::string id = StoredText(row[0]);
        // The ID is compared as stored with the trimmed materials of the lines, so an ID with
        // outer blanks counts as not used even if a line names its trimmed form.
        if (!lookup::TrimSpaces(id).empty() && m_usedMaterials.count(id) == 0) {
            Add("note", "material not used", "MATL001 (MATERIALID)", Quoted(row[0]),
                "No BOM line uses this material.");
        }
    }
    for (const auto &row : m_parts.All()) {
        const std::string id = StoredText(row[0]);
        if (lookup::TrimSpaces(id).empty()) {
            continue;
        }
        // Both ways must be closed: a part whose plan has lines is listed by the chooser, and one
        // named by a line is reached from its parent.
        if (m_plansWithLines.count(StoredText(row[1])) == 0 && m_usedMaterials.count(id) == 0) {
            Add("note", "part not reached", "PART000 (PARTID, PROCPLANID)",
                RowKeys({Quoted(row[0]), Quoted(row[1])}),
                "The chooser does not list the part (its plan has no lines) and no BOM line uses "
                "it: it is never shown.");
        }
    }
}

// Reads the tables, fills the key sets, runs the checks and returns the findings sorted by kind.
// It moves the findings out of m_findings and adds to the members, so it is to be called once per
// Checker.
std::vector<Finding> Checker::Run()
{
    namespace p = schema::part000;
    namespace m = schema::matl001;
    namespace b = schema::bom000;
    namespace pp = schema::procpln000;
    namespace j = schema::jobstep000;
    m_parts = Read(p::Table, {p::PartId, p::ProcPlanId});
    m_materials = Read(m::Table, {m::MaterialId});
    m_lines = Read(b::Table, {b::ProcPlanId, b::MaterialId, b::Quantity});
    m_plans = Read(pp::Table, {pp::ProcPlanId, pp::FirstJs});
    std::vector<std::string> stepColumns = {j::ProcPlanId, j::JsId, j::NextJsId, j::Type,
                                            j::StepExp};
    // Appended after the five fixed columns; Resources counts on the first of them being at index
    // 5.
    for (const char *resource : j::ResourceColumns) {
        stepColumns.emplace_back(resource);
    }
    m_jobSteps = Read(j::Table, stepColumns);

    // A missing table gives a finding but does not stop the check, since ReadTable::All() then has
    // no rows. Setup tables are reported by SetupTables instead.
    for (const ReadTable *table : {&m_parts, &m_materials, &m_lines, &m_plans, &m_jobSteps}) {
        if (!table->rows) {
            std::string columns;
            for (const std::string &column : table->columns) {
                columns += (columns.empty() ? "" : ", ") + column;
            }
            Add("error", "missing table", table->name, "",
                "The database has no table " + table->name + " with the columns " + columns +
                    ": the viewer reads nothing from it.");
        }
    }
    for (const auto &row : m_parts.All()) {
        if (row[0].IsText()) {
            m_partIds.insert(row[0].Text());
        }
    }
    for (const auto &row : m_materials.All()) {
        if (row[0].IsText()) {
            m_materialIds.insert(row[0].Text());
        }
    }
    for (const auto &row : m_lines.All()) {
        // Only text keys enter the three sets of stored IDs; a numeric or Null key is left out.
        if (row[0].IsText()) {
            m_plansWithLines.insert(row[0].Text());
        }
        m_usedMaterials.insert(Trimmed(row[1]));
    }

    // In these texts %1 stands for the trimmed key that KeysWithBlanks puts in.
    const std::string exact =
        "Lookups compare this key as stored: %1 as the viewer names it does not find this row.";
    const std::string trimmedKey = "The viewer trims this key: it is shown as %1.";
    // The severity follows the use of the column: error where a lookup compares the key as stored,
    // note where the viewer trims it before use.
    KeysWithBlanks(m_parts, 0, "error", exact);
    KeysWithBlanks(m_parts, 1, "warning",
                   "The chooser compares the plan ID as stored with BOM000's plan IDs.");
    KeysWithBlanks(m_lines, 0, "error", "Loading part %1 reads the lines of plan %1, not these.");
    KeysWithBlanks(m_lines, 1, "note", trimmedKey);
    KeysWithBlanks(m_materials, 0, "error",
                   "Lookups compare this key as stored: material %1 gets no description and 0 on "
                   "hand from this row.");
    KeysWithBlanks(m_plans, 0, "error",
                   "Lookups compare this key as stored: part %1 gets no operations from it.");
    KeysWithBlanks(m_plans, 1, "note", trimmedKey);
    KeysWithBlanks(m_jobSteps, 0, "error",
                   "Lookups compare this key as stored: plan %1 does not find this step.");
    KeysWithBlanks(m_jobSteps, 1, "error",
                   "The chain compares JSID as stored with the trimmed next step: no chain "
                   "reaches %1 through this row.");
    KeysWithBlanks(m_jobSteps, 2, "note", trimmedKey);

    CaseTwins(m_parts, 0, false);
    CaseTwins(m_materials, 0, false);
    CaseTwins(m_lines, 0, false);
    // Materials of lines are the one column compared trimmed, as the other checks do with them;
    // the rest are compared as stored.
    CaseTwins(m_lines, 1, true);
    CaseTwins(m_plans, 0, false);
    CaseTwins(m_jobSteps, 0, false);

    Parts();
    Lines();
    Loops();
    Chains();
    // Has to run before the loop below and before Resources, both of which go through
    // m_setupTables.
    SetupTables();
    for (const auto &[type, table] : m_setupTables) {
        KeysWithBlanks(table, 0, "error",
                       "Lookups compare this key as stored: the setup time of plan %1 is not "
                       "found in this row.");
        KeysWithBlanks(table, 1, "error",
                       "Lookups compare this key as stored: the setup time of step %1 is not "
                       "found in this row.");
    }
    Resources();
    Unused();

    std::vector<Finding> findings;
    // Sets the order of the report: by kind as listed in CheckKinds(), and within a kind as added.
    // A kind missing from that list would be dropped here without a message.
    for (const std::string &kind : CheckKinds()) {
        const auto found = m_findings.find(kind);
        if (found != m_findings.end()) {
            for (Finding &finding : found->second) {
                findings.push_back(std::move(finding));
            }
        }
    }
    return findings;
}

}  // namespace

// The kinds of finding in the order of the report. A new kind passed to Checker::Add has to be
// entered here too, word for word.
const std::vector<std::string> &CheckKinds()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> kinds = {
        VANTOREL_TEXT("Reports", "missing table"),
        VANTOREL_TEXT("Reports", "key with blanks"),
        VANTOREL_TEXT("Reports", "keys differing in case"),
        VANTOREL_TEXT("Reports", "part without ID"),
        VANTOREL_TEXT("Reports", "plan ID not the part's ID"),
        VANTOREL_TEXT("Reports", "no plan row"),
        VANTOREL_TEXT("Reports", "line without material"),
        VANTOREL_TEXT("Reports", "unknown material"),
        VANTOREL_TEXT("Reports", "duplicate line"),
        VANTOREL_TEXT("Reports", "quantity"),
        VANTOREL_TEXT("Reports", "BOM loop"),
        VANTOREL_TEXT("Reports", "no first step"),
        VANTOREL_TEXT("Reports", "first step missing"),
        VANTOREL_TEXT("Reports", "step chain loop"),
        VANTOREL_TEXT("Reports", "step chain break"),
        VANTOREL_TEXT("Reports", "step without plan"),
        VANTOREL_TEXT("Reports", "step not reached"),
        VANTOREL_TEXT("Reports", "no setup table"),
        VANTOREL_TEXT("Reports", "time not parsed"),
        VANTOREL_TEXT("Reports", "resource used once"),
        VANTOREL_TEXT("Reports", "material not used"),
        VANTOREL_TEXT("Reports", "part not reached")};
    return kinds;
}

// Runs the check and lays the findings out as a report. The part ID is not used, as the check
// covers the whole database.
Report CheckDatabase(const std::shared_ptr<ado::Connection> &connection, const std::string &,
                     const ReportOptions &options)
{
    // Created before the first table is read and kept until after the last, so that one object
    // spans all reads; its Check() is called at the end.
    const UserAction read(connection);
    Report report;
    report.name = ReportName(ReportKind::Check);
    report.title = ReportTitle(ReportKind::Check, std::string());
    report.units = options.units;
    // In the order of CheckColumn, by which the cells are filled below.
    report.columns = {{VANTOREL_TEXT("Reports", "Severity"), false},
                      {VANTOREL_TEXT("Reports", "Kind"), false},
                      {VANTOREL_TEXT("Reports", "Table"), false},
                      {VANTOREL_TEXT("Reports", "Rows"), false},
                      {VANTOREL_TEXT("Reports", "Meaning"), false}};
    std::vector<Finding> findings;
    if (connection) {
        findings = Checker(*connection, options).Run();
    }
    std::size_t counts[3] = {0, 0, 0};
    for (Finding &finding : findings) {
        // The search stops before the last word, so a severity that is neither "error" nor
        // "warning" yields index 2 and the index stays within the three counts. It must come
        // before the severity is moved into the row.
        counts[std::find(std::begin(Severities), std::end(Severities) - 1, finding.severity) -
               std::begin(Severities)] += 1;
        Row row;
        // Creates all five cells at once, so they can be set by their CheckColumn index.
        row.cells.resize(ColumnCount);
        row.cells[Severity] = std::move(finding.severity);
        row.cells[Kind] = std::move(finding.kind);
        row.cells[Table] = std::move(finding.table);
        row.cells[Rows] = std::move(finding.rows);
        row.cells[Meaning] = std::move(finding.meaning);
        report.rows.push_back(std::move(row));
    }
    report.notes.push_back(
        findings.empty()
            ? std::string(VANTOREL_TEXT("Reports", "No findings: the database checks clean."))
            : Plural(findings.size(), "finding") + ": " + Plural(counts[0], "error") + ", " +
                  Plural(counts[1], "warning") + ", " + Plural(counts[2], "note") + ".");
    report.notes.push_back(
        "Each table was read once, in one consistent read. Keys are given as stored, in single "
        "quotes so that blanks show; Null without quotes. A finding lists at most " +
        std::to_string(kListedRows) + " rows and counts the rest.");
    report.notes.push_back(std::string("Times are read by the reports' rules; a number without "
                                       "a unit is taken as ") +
                           TimeText::UnitWord(options.bareUnit) + ".");
    // Comes after the last read and before the report is handed out, so if it throws, the caller
    // gets no report.
    read.Check();
    return report;
}

}  // namespace reports
