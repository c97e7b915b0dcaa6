#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "jetwriter/JetWriter.h"
#include "productgen/Options.h"
#include "productgen/ProductSize.h"

struct sqlite3;

namespace productgen {

/// A synthetic product database held in memory: products built of shared sub-assemblies and
/// purchased materials, each manufactured part with its process plan of job steps, ready to be
/// written as the tables PART000, MATL001, BOM000, PROCPLN000, JOBSTEP000 and JS<type>VR000.
///
/// Generation is deterministic: the same Options give the same rows in the same order, and so
/// the same file. Every manufactured part's process plan identifier is its part identifier;
/// every component line names a part or a material that exists; every job step chain ends; the
/// structure has no cycles.
class ProductDatabase
{
public:
    /// Row counts of the generated tables.
    struct Summary
    {
        std::int64_t parts = 0;        // PART000 rows (products and sub-assemblies)
        std::int64_t materials = 0;    // MATL001 rows
        std::int64_t bomLines = 0;     // BOM000 rows
        std::int64_t sharedLines = 0;  // BOM000 rows that reuse an existing part or material
        std::int64_t jobSteps = 0;     // JOBSTEP000 rows
        std::int64_t setupRows = 0;    // rows of all JS<type>VR000 tables together
    };

    /// Builds the product data. With targetNodes, each product's piece list with operations
    /// gets exactly its target node count; the fan-out then follows from the target and the
    /// depth, and a branch ends early where the target leaves no room for more levels.
    /// Throws std::invalid_argument with the message of Validate for unusable options.
    static ProductDatabase Generate(const Options &options);

    /// The products in the order of their PART000 rows, with their piece-list sizes.
    const std::vector<ProductSize> &Products() const { return m_products; }

    Summary Counts() const;

    /// Writes the tables into a new SQLite database at path, replacing the file. Columns are
    /// declared TEXT(n), SMALLINT and DOUBLE, as the Jet writer expects. Throws
    /// std::runtime_error with SQLite's message; a partly written file is removed.
    void WriteSqlite(const std::string &path) const;

    /// Writes the tables as a Jet file at mdbPath through a temporary SQLite file, which is
    /// removed in every case. Throws jet::WriteError from the writer or std::runtime_error for
    /// the temporary file; the writer leaves no file at mdbPath on failure.
    void WriteMdb(const std::string &mdbPath, jet::Format format = jet::Format::Jet3) const;

private:
    enum class Kind : std::uint8_t { Product, Assembly, Material };

    struct Line
    {
        std::uint32_t component;
        double quantity;
    };

    struct Item
    {
        Kind kind;
        std::uint32_t number;  // within its kind; gives the identifier
        int steps = 0;
        std::vector<Line> lines;
        std::int64_t nodes = 1;
        std::int64_t nodesWithoutOperations = 1;
    };

    class Builder;

    std::string IdOf(const Item &item) const;
    void WriteTables(sqlite3 *db) const;

    Options m_options;
    std::vector<Item> m_items;
    std::vector<ProductSize> m_products;
    std::int64_t m_sharedLines = 0;
};

}  // namespace productgen
