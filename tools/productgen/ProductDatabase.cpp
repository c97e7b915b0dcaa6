/*
 * Generates a synthetic product structure in memory and writes it to an SQLite file. Generate
 * validates the options and lets Builder fill the item list recursively, components before the
 * part that uses them. Names, times and resources are not stored: WriteTables and Counts derive
 * them again from the seed and an item's index, so that index must stay the same once the
 * structure is built. WriteSqlite owns the connection and removes the file if writing fails.
 */
#include "productgen/ProductDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_set>

#include "productgen/Random.h"

namespace productgen {

namespace {

constexpr int IdLength = 20;
constexpr int JsIdLength = 10;
constexpr int ResourceLength = 12;
constexpr int TimeLength = 20;

// Repeated entries act as weights, since Quantity picks an index evenly: 1 comes up in 5 of 16
// cases and 2 in 3 of 16. The fractions are exact in binary.
constexpr std::array<double, 16> Quantities = {1, 1, 1, 1, 1,   2,    2,   2,
                                               3, 4, 6, 8, 0.5, 0.25, 1.5, 2.5};

constexpr std::array<const char *, 36> Nouns = {
    "Gehäuse",  "Welle",  "Flansch", "Lager",    "Deckel",  "Rotor",   "Stator",  "Platine",
    "Bügel",    "Träger", "Rahmen",  "Hülse",    "Buchse",  "Zahnrad", "Ritzel",  "Kupplung",
    "Dichtung", "Stößel", "plaque",  "écrou",    "support", "levier",  "ressort", "bride",
    "arbre",    "carter", "poulie",  "rondelle", "housing", "bracket", "shaft",   "cover",
    "spring",   "bolt",   "gear",    "bushing"};

constexpr std::array<const char *, 16> Attributes = {
    "gefräst",  "geschliffen", "gehärtet", "verzinkt", "gedreht",  "geschweißt",
    "usiné",    "trempé",      "poli",     "soudé",    "rectifié", "brut",
    "machined", "ground",      "painted",  "welded"};

constexpr std::array<const char *, 14> Verbs = {
    "Drehen",    "Fräsen",  "Bohren",  "Sägen",  "Schweißen", "Montieren", "Prüfen",
    "Entgraten", "Tourner", "Fraiser", "Percer", "Assembler", "Contrôler", "Ébavurer"};

/// Characters, not bytes, of a UTF-8 text.
std::size_t CharacterCount(const std::string &text)
{
    // Skips UTF-8 continuation bytes (10xxxxxx), so "écrou" counts as 5 characters although it
    // takes 6 bytes.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

/// Words drawn from the lists until the text would pass maxLength characters; at least one
/// word, cut at a character boundary when even that is too long.
std::string Description(Random &random, bool operation, int maxLength)
{
    std::string text;
    const auto limit = static_cast<std::size_t>(maxLength);
    // Picks a length goal from three fifths of the limit upwards, so that texts vary in length. A
    // limit of 40 gives 24 to 44, and the loop caps the goal at 40.
    const std::size_t wanted =
        std::max<std::size_t>(1, limit * 3 / 5 + random.Next() % (limit / 2 + 1));
    for (int word = 0;; ++word) {
        std::string next;
        if (word == 0) {
            next = operation ? Verbs[random.Next() % Verbs.size()]
                             : Nouns[random.Next() % Nouns.size()];
        } else if (word % 3 == 2) {
            // Words at index 2, 5, 8 and so on are a diameter, the ones before them an attribute,
            // and the others after the first a noun.
            next = "Ø " + std::to_string(random.Between(4, 400));
        } else {
            next = word % 3 == 1 ? Attributes[random.Next() % Attributes.size()]
                                 : Nouns[random.Next() % Nouns.size()];
        }
        const std::string candidate = text.empty() ? next : text + " " + next;
        if (CharacterCount(candidate) > std::min(wanted, limit)) {
            break;
        }
        text = candidate;
    }
    // Reached when the first drawn word was already too long. The first list entry is cut instead
    // of the drawn one: with a limit of 4, "Gehäuse" becomes "Gehä" with both bytes of the "ä",
    // because the count only grows at the start of a character.
    if (text.empty()) {
        const std::string first = operation ? Verbs[0] : Nouns[0];
        std::size_t characters = 0;
        for (const char c : first) {
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++characters > limit) {
                break;
            }
            text += c;
        }
    }
    return text;
}

/// A time as stored in STEPEXP and STIMEXP: tenths written as "12.5", whole numbers without
/// decimals. Built by hand so that no locale can change the decimal separator.
std::string TimeText(std::int64_t tenths)
{
    // 125 tenths become "12.5" and 120 become "12". Callers pass no negative values, so the
    // remainder is a single digit.
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text += '.';
        text += static_cast<char>('0' + tenths % 10);
    }
    return text;
}

// Pads with zeros on the left: prefix "ASM-", number 42 and width 7 give "ASM-0000042". A number
// wider than the width is kept whole, so distinct numbers give distinct texts.
std::string Numbered(const char *prefix, std::uint32_t number, int width)
{
    std::string digits = std::to_string(number);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return prefix + digits;
}

std::string JsId(int step)
{
    // Steps 0, 1 and 2 become "0010", "0020" and "0030". With at most 101 steps the last is
    // "1010", so four digits suffice and text order equals step order.
    return Numbered("", static_cast<std::uint32_t>((step + 1) * 10), 4);
}

/// The attributes of one item or job step are drawn from a stream of their own, so that they
/// depend only on the seed and the item's place, not on the order in which tables are written.
Random StreamFor(std::uint64_t seed, std::uint64_t item, std::uint64_t salt)
{
    // The salt fills the top byte: 0 stands for the item itself and step + 1 for a job step, which
    // stays below 256. For item 0 and salt 0 this leaves the plain seed, which Builder also uses,
    // so the new stream is seeded from the second output instead.
    Random mix(seed ^ (item * 0x9E3779B97F4A7C15ULL) ^ (salt << 56));
    mix.Next();
    return Random(mix.Next());
}

/// Fan-out that makes a structure with `levels` levels below the top hold `target` nodes when
/// every manufactured part has `steps` job steps.
double FanoutFor(std::int64_t target, int levels, int steps)
{
    auto size = [&](double fanout) {
        double nodes = 1.0;
        for (int level = 0; level < levels; ++level) {
            nodes = 1.0 + steps + fanout * nodes;
            // With a fan-out of at least 1 the count only grows, and targets are far below 1e18,
            // so stopping here does not change the comparison. It keeps deep structures from
            // running on to infinity.
            if (nodes > 1e18) {
                break;
            }
        }
        return nodes;
    };
    const auto wanted = static_cast<double>(target);
    if (size(1.0) >= wanted) {
        return 1.0;
    }
    double low = 1.0;
    double high = static_cast<double>(MaxFanout);
    // Bisection works because size grows with the fan-out. For target 169, 3 levels and 4 steps it
    // closes in on 4. If even MaxFanout gives too few nodes, high stays put and MaxFanout is
    // returned.
    for (int i = 0; i < 60; ++i) {
        const double middle = (low + high) / 2.0;
        (size(middle) < wanted ? low : high) = middle;
    }
    return high;
}

// Owns one prepared statement, for repeated use: bind the parameters, numbered from 1, then call
// Run. It must be destroyed before its connection is closed, which holds in WriteTables because
// the statements are locals there.
class Statement
{
public:
    Statement(sqlite3 *db, const std::string &sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error("SQLite: " + std::string(sqlite3_errmsg(db)));
        }
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void Text(int column, const std::string &value)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so temporaries such as the
        // result of IdOf can be bound.
        sqlite3_bind_text(m_statement, column, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
    }
    void Null(int column) { sqlite3_bind_null(m_statement, column); }
    void Integer(int column, std::int64_t value) { sqlite3_bind_int64(m_statement, column, value); }
    void Double(int column, double value) { sqlite3_bind_double(m_statement, column, value); }

    void Run()
    {
        if (sqlite3_step(m_statement) != SQLITE_DONE) {
            throw std::runtime_error("SQLite: " + std::string(sqlite3_errmsg(m_db)));
        }
        // The statement must be reset before it can be bound and run again. Clearing the bindings
        // turns them to NULL, so a column that is not bound for the next row cannot keep this
        // row's value.
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

void Execute(sqlite3 *db, const std::string &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied before sqlite3_free releases SQLite's buffer.
        const std::string message = error != nullptr ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("SQLite: " + message);
    }
}

std::string TextType(int length)
{
    // The leading space lets callers append the type directly to a column name.
    return " TEXT(" + std::to_string(length) + ")";
}

/// One JOBSTEP000 row and its setup row, drawn from the step's own stream.
struct StepRow
{
    int type = 1;
    std::string description;
    std::string cycleTime;
    std::optional<std::string> setupTime;  // none: the setup table has no row for the step
    std::vector<std::string> resources;    // 0 to 6
    bool blankAsNull = true;               // unused resource columns and the last NEXTJSID
};

// Gives the same row whenever the seed, item, step and options are equal, which lets Counts and
// WriteTables call it separately and agree. The draws share one stream, so adding or moving one
// changes the values drawn after it.
StepRow MakeStep(const Options &options, std::uint64_t item, int step)
{
    Random random = StreamFor(options.seed, item, static_cast<std::uint64_t>(step) + 1);
    StepRow row;
    row.type = static_cast<int>(random.Between(1, options.types));
    if (random.Chance(0.9)) {
        row.setupTime = TimeText(random.Between(0, 900));
    }
    row.description = Description(random, true, options.textLength);
    row.cycleTime = TimeText(random.Between(1, 600));
    const auto resources = random.Between(0, 6);
    for (std::int64_t i = 0; i < resources; ++i) {
        row.resources.push_back(
            Numbered("RES-", static_cast<std::uint32_t>(random.Between(1, 500)), 4));
    }
    row.blankAsNull = random.Chance(0.5);
    return row;
}

}  // namespace

/// Builds products top down against a node budget: each manufactured part spends one node on
/// itself and one per job step, and shares the rest out among its components; the last level
/// of manufactured parts takes exactly as many materials as its budget has left. Sharing reuses
/// a part of the same level whose piece list fits the budget, which keeps the structure free of
/// cycles (a part only ever contains parts of deeper levels).
class ProductDatabase::Builder
{
public:
    // Keeps references to the database and the options, so both must outlive the builder. There is
    // one pool of reusable parts per level, shared by all products.
    Builder(ProductDatabase &database, const Options &options)
        : m_db(database),
          m_options(options),
          m_random(options.seed),
          m_pools(static_cast<std::size_t>(options.depth))
    {
    }

    void Run()
    {
        const std::int64_t nominal = NominalNodes(m_options);
        for (int product = 0; product < m_options.products; ++product) {
            const std::int64_t target =
                m_options.targetNodes.empty()
                    ? nominal
                    : m_options.targetNodes[static_cast<std::size_t>(product) %
                                            m_options.targetNodes.size()];
            // A structure of depth levels has depth - 1 levels below the top. With a target, the
            // fan-out is solved for it, and the fanout option is not used.
            const double fanout = m_options.targetNodes.empty()
                                      ? m_options.fanout
                                      : FanoutFor(target, m_options.depth - 1, m_options.steps);
            // Expected piece-list size of a part with r levels below it.
            m_sizes.assign(static_cast<std::size_t>(m_options.depth), 1.0);
            // Index r builds on r - 1. With fan-out 4 and 4 steps the sizes are 1, 9, 41 and 169.
            for (std::size_t r = 1; r < m_sizes.size(); ++r) {
                m_sizes[r] = 1.0 + m_options.steps + fanout * m_sizes[r - 1];
            }
            const std::uint32_t root = BuildManufactured(0, target, Kind::Product);
            const Item &item = m_db.m_items[root];
            m_db.m_products.push_back(
                ProductSize{m_db.IdOf(item), item.nodes, item.nodesWithoutOperations});
        }
    }

private:
    std::uint32_t NewItem(Kind kind)
    {
        Item item;
        item.kind = kind;
        // Numbers start at 1 and run separately for each kind. The caller gets an index rather
        // than a reference, because a later push_back may move the items.
        item.number = ++m_numbers[static_cast<std::size_t>(kind)];
        m_db.m_items.push_back(std::move(item));
        return static_cast<std::uint32_t>(m_db.m_items.size() - 1);
    }

    int StepCount()
    {
        if (m_options.steps == 0) {
            return 0;
        }
        // A setting of 4 gives 3 to 5 steps. A setting of 1 gives 1 or 2, as the lower bound does
        // not drop to 0.
        return static_cast<int>(
            m_random.Between(std::max(1, m_options.steps - 1), m_options.steps + 1));
    }

    /// Components for a part whose components may take `left` nodes: as many as parts of the
    /// expected size below this level fit, give or take a quarter, so that a part that got a
    /// larger budget grows wider rather than pushing the surplus down to its materials.
    std::int64_t FanoutCount(int level, std::int64_t left)
    {
        // The index is the number of levels below a child. At level 0 of depth 4 that is 2; with
        // an expected size of 41 and 164 nodes left, about 4 children fit, varied to between 3 and
        // 5.
        const double childSize = m_sizes[static_cast<std::size_t>(m_options.depth - 2 - level)];
        const double wanted =
            static_cast<double>(left) / childSize * (0.75 + 0.5 * m_random.Uniform());
        const auto whole = static_cast<std::int64_t>(wanted);
        // Rounds up with a probability equal to the fraction, so 3.4 becomes 4 in about 40 percent
        // of cases and the average is kept.
        const std::int64_t count =
            whole + (m_random.Uniform() < wanted - static_cast<double>(whole) ? 1 : 0);
        // Needs left to be at least 1, which BuildManufactured ensures; std::clamp is undefined
        // when the upper bound is below the lower one.
        return std::clamp<std::int64_t>(count, 1, left);
    }

    double Quantity() { return Quantities[m_random.Next() % Quantities.size()]; }

    std::uint32_t BuildManufactured(int level, std::int64_t budget, Kind kind)
    {
        const bool lastLevel = level + 2 >= m_options.depth;
        // Leaves room for the part itself and one component: a budget of 3 allows one step even if
        // more were drawn. Budgets are at least 2 here, as Component turns smaller ones into a
        // material.
        int steps = static_cast<int>(std::min<std::int64_t>(StepCount(), budget - 2));
        steps = std::max(steps, 0);
        std::int64_t left = std::max<std::int64_t>(1, budget - 1 - steps);
        const std::int64_t count = lastLevel ? left : FanoutCount(level, left);

        std::vector<Line> lines;
        std::unordered_set<std::uint32_t> used;
        std::int64_t nodes = 1 + steps;
        std::int64_t nodesWithoutOperations = 1;
        for (std::int64_t i = 0; i < count && left > 0; ++i) {
            const bool last = i + 1 == count;
            // Divides what is left among the components still to come, so a component that took
            // more or less than its share is evened out by the later ones. With 10 nodes and 3
            // components the shares are 3, 3 and 4 if each is used exactly; the last takes the
            // whole remainder.
            const std::int64_t share = last ? left : std::max<std::int64_t>(1, left / (count - i));
            const std::uint32_t child = Component(level + 1, share, last, used);
            used.insert(child);
            // Looked up only after Component has returned, because that call may add items and so
            // invalidate earlier references.
            const Item &item = m_db.m_items[child];
            lines.push_back(Line{child, Quantity()});
            left -= item.nodes;
            nodes += item.nodes;
            nodesWithoutOperations += item.nodesWithoutOperations;
        }

        // Created after its components, so they have lower indices than the part that uses them.
        // The reference below is taken after the append for the same reason as in the loop.
        const std::uint32_t index = NewItem(kind);
        Item &item = m_db.m_items[index];
        item.steps = steps;
        item.lines = std::move(lines);
        item.nodes = nodes;
        item.nodesWithoutOperations = nodesWithoutOperations;
        // Only assemblies can be reused, which keeps products from becoming components. The part
        // enters the pool of its own level once its node count is final.
        if (kind == Kind::Assembly) {
            m_pools[static_cast<std::size_t>(level)].emplace(nodes, index);
        }
        return index;
    }

    std::uint32_t Component(int level, std::int64_t budget, bool last,
                            const std::unordered_set<std::uint32_t> &used)
    {
        const bool reuse = m_random.Chance(m_options.shared);
        // A budget of one node is too small for a manufactured part, so a material can also appear
        // above the deepest level.
        if (budget <= 1 || level + 1 >= m_options.depth) {
            if (reuse && !m_materials.empty()) {
                const std::uint32_t material = m_materials[m_random.Next() % m_materials.size()];
                // A material already used by this parent is not taken twice; a new one is made
                // instead, so a parent has at most one line per component.
                if (used.count(material) == 0) {
                    ++m_db.m_sharedLines;
                    return material;
                }
            }
            const std::uint32_t material = NewItem(Kind::Material);
            m_materials.push_back(material);
            return material;
        }
        if (reuse) {
            if (const auto found = Reusable(level, budget, last, used)) {
                ++m_db.m_sharedLines;
                return *found;
            }
        }
        return BuildManufactured(level, budget, Kind::Assembly);
    }

    /// A part of this level whose piece list is within a quarter of the budget, or exactly the
    /// budget for a last component, which must make the parent's count come out right.
    std::optional<std::uint32_t> Reusable(int level, std::int64_t budget, bool last,
                                          const std::unordered_set<std::uint32_t> &used)
    {
        auto &pool = m_pools[static_cast<std::size_t>(level)];
        const std::int64_t tolerance = last ? 0 : budget / 4;
        // Looks only at the two nearest sizes: the smallest not below the budget and the largest
        // below it. For a budget of 40 and parts of 33, 38 and 47 nodes these are 47 and 38, both
        // within the tolerance of 10. The value end() means there is no such part.
        std::array<std::multimap<std::int64_t, std::uint32_t>::iterator, 2> candidates = {
            pool.lower_bound(budget), pool.end()};
        if (candidates[0] != pool.begin()) {
            candidates[1] = std::prev(candidates[0]);
        }
        // Tries either neighbour first with equal chance, so that neither larger nor smaller parts
        // are favoured.
        if (m_random.Chance(0.5)) {
            std::swap(candidates[0], candidates[1]);
        }
        for (const auto &candidate : candidates) {
            // The test against end() must come first, since end() cannot be dereferenced.
            if (candidate != pool.end() && std::abs(candidate->first - budget) <= tolerance &&
                used.count(candidate->second) == 0) {
                return candidate->second;
            }
        }
        return std::nullopt;
    }

    ProductDatabase &m_db;
    const Options &m_options;
    // All structural choices draw from this one stream, so an added or moved draw changes what is
    // built after it for the same seed.
    Random m_random;
    std::vector<double> m_sizes;
    std::array<std::uint32_t, 3> m_numbers = {0, 0, 0};
    std::vector<std::multimap<std::int64_t, std::uint32_t>> m_pools;  // per level, by nodes
    // Indices of the materials made so far, across all levels and products, so a later product can
    // reuse those of an earlier one.
    std::vector<std::uint32_t> m_materials;
};

ProductDatabase ProductDatabase::Generate(const Options &options)
{
    // Builder relies on the checked ranges, for example on a depth of at least 2 when it computes
    // levels, so nothing is built before this passes.
    const std::string problem = Validate(options);
    if (!problem.empty()) {
        throw std::invalid_argument(problem);
    }
    ProductDatabase database;
    database.m_options = options;
    Builder(database, options).Run();
    if (options.revise > 0) {
        // A stream of its own, drawn after the whole structure, so that the structure and its
        // order stay those of the same options without it.
        Random random(options.seed ^ 0x5265766973696f6eULL);
        for (Item &item : database.m_items) {
            for (Line &line : item.lines) {
                if (random.Chance(options.revise)) {
                    // A shared assembly stores its lines once, so a changed quantity shows up
                    // wherever that assembly is used.
                    line.quantity += 1;
                }
            }
        }
    }
    return database;
}

ProductDatabase::Summary ProductDatabase::Counts() const
{
    Summary summary;
    for (const Item &item : m_items) {
        if (item.kind == Kind::Material) {
            ++summary.materials;
            continue;
        }
        ++summary.parts;
        summary.bomLines += static_cast<std::int64_t>(item.lines.size());
        summary.jobSteps += item.steps;
    }
    summary.sharedLines = m_sharedLines;
    for (std::size_t index = 0; index < m_items.size(); ++index) {
        for (int step = 0; step < m_items[index].steps; ++step) {
            // Setup rows are not stored, so each step is drawn again to see whether it has one.
            // The index and step must be the ones WriteTables passes, or the count would differ
            // from the rows written.
            summary.setupRows += MakeStep(m_options, index, step).setupTime ? 1 : 0;
        }
    }
    return summary;
}

std::string ProductDatabase::IdOf(const Item &item) const
{
    switch (item.kind) {
        case Kind::Product:
            return Numbered("PRD-", item.number, 6);
        case Kind::Assembly:
            return Numbered("ASM-", item.number, 7);
        case Kind::Material:
            break;
    }
    // Materials leave the switch and end here, so the function returns a value on all paths.
    return Numbered("MAT-", item.number, 7);
}

void ProductDatabase::WriteSqlite(const std::string &path) const
{
    std::error_code ignored;
    // An existing file would make the CREATE TABLE statements fail on tables already there. The
    // error is ignored because a missing file is normal; other trouble shows when the database is
    // opened or written.
    std::filesystem::remove(path, ignored);
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. The message is copied
        // from it before the close, which accepts null as well.
        const std::string message = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("SQLite: cannot create " + path + ": " + message);
    }
    try {
        WriteTables(db);
    } catch (...) {
        // By now the statements in WriteTables have been finalized by unwinding, so the connection
        // can close. The partial file is removed because, without a journal, its changes cannot be
        // rolled back.
        sqlite3_close(db);
        std::filesystem::remove(path, ignored);
        throw;
    }
    if (sqlite3_close(db) != SQLITE_OK) {
        std::filesystem::remove(path, ignored);
        throw std::runtime_error("SQLite: cannot close " + path);
    }
}

void ProductDatabase::WriteTables(sqlite3 *db) const
{
    // Both settings come before BEGIN, as synchronous cannot be changed inside a transaction. All
    // tables and rows then go into a single transaction, which spares a commit per row.
    Execute(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
    const std::string id = TextType(IdLength);
    const std::string text = TextType(m_options.textLength);
    Execute(db, "CREATE TABLE PART000 (PARTID" + id + ", DESCR" + text + ", PROCPLANID" + id + ")");
    Execute(db, "CREATE TABLE MATL001 (MATERIALID" + id + ", DESCR" + text + ", QUONHAND DOUBLE)");
    Execute(db,
            "CREATE TABLE BOM000 (PROCPLANID" + id + ", MATERIALID" + id + ", QUANTITY DOUBLE)");
    Execute(db,
            "CREATE TABLE PROCPLN000 (PROCPLANID" + id + ", FIRSTJS" + TextType(JsIdLength) + ")");
    std::string jobSteps = "CREATE TABLE JOBSTEP000 (PROCPLANID" + id + ", JSID" +
                           TextType(JsIdLength) + ", DESCR" + text + ", NEXTJSID" +
                           TextType(JsIdLength) + ", TYPE SMALLINT, STEPEXP" + TextType(TimeLength);
    // Six resource columns after the six above make twelve, matching the placeholders of the
    // insert into JOBSTEP000. A change here must also be made there and in the column numbers
    // bound below.
    for (int column = 1; column <= 6; ++column) {
        jobSteps += ", RESID" + std::to_string(column) + TextType(ResourceLength);
    }
    Execute(db, jobSteps + ")");
    for (int type = 1; type <= m_options.types; ++type) {
        Execute(db, "CREATE TABLE JS" + std::to_string(type) + "VR000 (PROCPLANID" + id + ", JSID" +
                        TextType(JsIdLength) + ", STIMEXP" + TextType(TimeLength) + ")");
    }

    // Prepared only now, because SQLite looks up the table when it prepares an insert.
    Statement part(db, "INSERT INTO PART000 VALUES (?, ?, ?)");
    Statement material(db, "INSERT INTO MATL001 VALUES (?, ?, ?)");
    Statement line(db, "INSERT INTO BOM000 VALUES (?, ?, ?)");
    Statement plan(db, "INSERT INTO PROCPLN000 VALUES (?, ?)");
    Statement step(db, "INSERT INTO JOBSTEP000 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Held by pointer because a Statement can be neither copied nor moved. Entry type - 1 belongs
    // to the table of that type.
    std::vector<std::unique_ptr<Statement>> setups;
    for (int type = 1; type <= m_options.types; ++type) {
        setups.push_back(std::make_unique<Statement>(
            db, "INSERT INTO JS" + std::to_string(type) + "VR000 VALUES (?, ?, ?)"));
    }

    // Products first, so that the part chooser starts with them; then sub-assemblies.
    std::vector<std::size_t> order;
    // Collects indices instead of sorting the items, since component references and random streams
    // depend on an item's position.
    for (const Kind kind : {Kind::Product, Kind::Assembly, Kind::Material}) {
        for (std::size_t index = 0; index < m_items.size(); ++index) {
            if (m_items[index].kind == kind) {
                order.push_back(index);
            }
        }
    }

    for (const std::size_t index : order) {
        const Item &item = m_items[index];
        const std::string itemId = IdOf(item);
        Random random = StreamFor(m_options.seed, index, 0);
        const std::string description = Description(random, false, m_options.textLength);
        if (item.kind == Kind::Material) {
            material.Text(1, itemId);
            material.Text(2, description);
            if (random.Chance(0.05)) {
                material.Null(3);
            } else {
                // Stock is drawn in quarter units, from 0 to 5000, which a double holds exactly.
                // About one material in twenty has no stock value.
                material.Double(3, static_cast<double>(random.Between(0, 20000)) / 4.0);
            }
            material.Run();
            continue;
        }
        part.Text(1, itemId);
        part.Text(2, description);
        // The plan has the same ID as its part, and this links the part to its rows in BOM000,
        // PROCPLN000 and the step tables.
        part.Text(3, itemId);
        part.Run();
        for (const Line &entry : item.lines) {
            line.Text(1, itemId);
            line.Text(2, IdOf(m_items[entry.component]));
            line.Double(3, entry.quantity);
            line.Run();
        }
        plan.Text(1, itemId);
        if (item.steps > 0) {
            plan.Text(2, JsId(0));
        } else {
            plan.Null(2);
        }
        plan.Run();
        for (int number = 0; number < item.steps; ++number) {
            const StepRow row = MakeStep(m_options, index, number);
            step.Text(1, itemId);
            step.Text(2, JsId(number));
            step.Text(3, row.description);
            // The steps form a chain: FIRSTJS points to "0010", whose NEXTJSID is "0020", and so
            // on. The last step has no successor, and blankAsNull decides how that is stored, as
            // it does for unused resource columns.
            if (number + 1 < item.steps) {
                step.Text(4, JsId(number + 1));
            } else if (row.blankAsNull) {
                step.Null(4);
            } else {
                step.Text(4, "");
            }
            step.Integer(5, row.type);
            step.Text(6, row.cycleTime);
            for (int column = 0; column < 6; ++column) {
                if (static_cast<std::size_t>(column) < row.resources.size()) {
                    step.Text(7 + column, row.resources[static_cast<std::size_t>(column)]);
                } else if (row.blankAsNull) {
                    step.Null(7 + column);
                } else {
                    step.Text(7 + column, "");
                }
            }
            step.Run();
            if (row.setupTime) {
                // Types start at 1 and the vector at 0. MakeStep keeps the type within 1 to types,
                // so the entry exists.
                Statement &setup = *setups[static_cast<std::size_t>(row.type - 1)];
                setup.Text(1, itemId);
                setup.Text(2, JsId(number));
                setup.Text(3, *row.setupTime);
                setup.Run();
            }
        }
    }
    // Run has reset the insert statements after each row, so no write is still in progress when
    // the transaction is committed.
    Execute(db, "COMMIT");
}

}  // namespace productgen
