// The generator's shape and sizes, checked on the SQLite tables it writes, read back by SQLite
// and counted here independently of the generator's own bookkeeping.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ProductStructure.h"
#include "TableSet.h"
#include "TempDir.h"
#include "productgen/ProductDatabase.h"

namespace productgen::test {
namespace {

// Sends the generated rows through a real SQLite file, so the tests judge what was written and not
// what the generator holds in memory. The result is built before fileDir is destroyed, while the
// file can still be read.
TableSet Written(const ProductDatabase &database)
{
    const testsupport::TempDir fileDir;
    const std::string filePath = fileDir.File("file.sqlite");
    database.WriteSqlite(filePath);
    return TableSet::FromSqliteFile(filePath);
}

// One way to spoil the default options. The change is a plain function pointer, so the lambdas in
// the table must not capture anything; messagePart is the text by which the message names the
// field.
struct BadOptions
{
    const char *name;
    void (*change)(Options &);
    const char *messagePart;
};

class RejectedOptions : public ::testing::TestWithParam<BadOptions>
{
};

// Checks both ways in: Validate returns the message, and Generate must refuse the same options by
// throwing. Each case starts from fresh defaults, so the changed fields alone cause the refusal.
TEST_P(RejectedOptions, GiveAMessageNamingTheField)
{
    Options options;
    GetParam().change(options);
    const std::string message = Validate(options);
    EXPECT_NE(message.find(GetParam().messagePart), std::string::npos) << message;
    EXPECT_THROW(ProductDatabase::Generate(options), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(
    Options, RejectedOptions,
    ::testing::Values(
        BadOptions{"NoProducts", [](Options &o) { o.products = 0; }, "products"},
        BadOptions{"DepthOne", [](Options &o) { o.depth = 1; }, "depth"},
        BadOptions{"DepthHuge", [](Options &o) { o.depth = MaxDepth + 1; }, "depth"},
        BadOptions{"FanoutZero", [](Options &o) { o.fanout = 0; }, "fanout"},
        BadOptions{"SharedNegative", [](Options &o) { o.shared = -0.1; }, "shared"},
        BadOptions{"SharedAboveOne", [](Options &o) { o.shared = 1.5; }, "shared"},
        BadOptions{"SharedNaN",
                   [](Options &o) { o.shared = std::numeric_limits<double>::quiet_NaN(); },
                   "shared"},
        BadOptions{"StepsNegative", [](Options &o) { o.steps = -1; }, "steps"},
        BadOptions{"ReviseAboveOne", [](Options &o) { o.revise = 1.5; }, "revise"},
        BadOptions{"NoTypes", [](Options &o) { o.types = 0; }, "types"},
        BadOptions{"TextTooLong", [](Options &o) { o.textLength = 256; }, "text length"},
        BadOptions{"TargetOne", [](Options &o) { o.targetNodes = {1}; }, "target"},
        BadOptions{"TargetsAddUpTooHigh",
                   [](Options &o) {
                       // A single target applies to every product, so this asks for 100 times
                       // MaxNodes in all, and the refusal must come from the sum.
                       o.products = 100;
                       o.targetNodes = {MaxNodes};
                   },
                   "add up"},
        // Without a target the size grows as fanout^depth: refused, not allocated.
        BadOptions{"NominalSizeExplodes",
                   [](Options &o) {
                       // 50^40 is about 10^68, far more than a 64-bit count can hold, so the size
                       // has to be refused without being multiplied out in integers.
                       o.depth = 40;
                       o.fanout = 50;
                   },
                   "target nodes"}),
    [](const auto &param) { return std::string(param.param.name); });

// One size request: target is the number of nodes per product with operations included, and depth
// is an upper limit, not a promise.
struct Shape
{
    const char *name;
    std::int64_t target;
    int depth;
    int fanout;
    double shared;
    int steps;
};

// Runs the same checks for each Shape, from two nodes to a hundred thousand.
class TargetSizes : public ::testing::TestWithParam<Shape>
{
};

// The benchmark relies on the reported counts: they must be the counts of the written tables,
// and they must be the targets asked for.
TEST_P(TargetSizes, ReportedCountsAreTheTargetsAndMatchTheTables)
{
    const Shape &shape = GetParam();
    Options options;
    options.seed = 11;
    // Two products with one target between them: both must reach it in full, not share it.
    options.products = 2;
    options.depth = shape.depth;
    options.fanout = shape.fanout;
    options.shared = shape.shared;
    options.steps = shape.steps;
    options.targetNodes = {shape.target};
    const auto database = ProductDatabase::Generate(options);
    // Counts from the written tables, so an error in the generator's own counting cannot hide
    // itself.
    const ProductStructure structure(Written(database));

    EXPECT_EQ(structure.Problems(), std::vector<std::string>{});
    ASSERT_EQ(database.Products().size(), 2U);
    for (const auto &product : database.Products()) {
        SCOPED_TRACE(product.partId);
        EXPECT_EQ(product.nodes, shape.target);
        EXPECT_EQ(structure.CountNodes(product.partId, true), product.nodes);
        EXPECT_EQ(structure.CountNodes(product.partId, false), product.nodesWithoutOperations);
        // Only an upper bound, because a small target ends branches early: 20 nodes cannot fill 8
        // levels with a fanout of 4.
        EXPECT_LE(structure.Depth(product.partId), shape.depth);
    }
    std::vector<std::string> ids;
    for (const auto &product : database.Products()) {
        ids.push_back(product.partId);
    }
    // The top-level parts must be exactly the products, in the generator's order. A sub-assembly
    // that no line refers to, or a product used inside another, would show up here.
    EXPECT_EQ(structure.TopLevelParts(), ids);
}

// The shapes cover both ends of sharing (0 and 1), no steps at all, the smallest target that is
// accepted (2, since 1 is refused above) and the greatest depth.
INSTANTIATE_TEST_SUITE_P(
    Generator, TargetSizes,
    ::testing::Values(
        Shape{"Small", 1'000, 4, 4, 0.3, 4}, Shape{"Medium", 10'000, 5, 4, 0.3, 4},
        Shape{"Large", 100'000, 6, 5, 0.3, 4}, Shape{"Unshared", 10'000, 5, 4, 0.0, 4},
        Shape{"AllShared", 10'000, 5, 4, 1.0, 4}, Shape{"NoOperations", 5'000, 4, 4, 0.3, 0},
        Shape{"Flat", 3'000, 2, 4, 0.3, 3},
        // A target below what the depth needs: branches end early.
        Shape{"TooSmallForDepth", 20, 8, 4, 0.3, 4}, Shape{"Minimal", 2, 5, 4, 0.3, 4},
        // As deep as allowed, and narrow: a chain of a thousand levels.
        Shape{"Deep", 5'000, MaxDepth, 1, 0.0, 4}),
    [](const auto &param) { return std::string(param.param.name); });

// With no target set, the size follows from depth, fanout and steps alone. Depth 3 means product,
// sub-assemblies and materials: the product and its steps make 3 nodes, and three sub-assemblies
// of 6 nodes each make 18 more.
TEST(Generator, WithoutTargetTakesTheNominalSize)
{
    Options options;
    options.depth = 3;
    options.fanout = 3;
    options.steps = 2;
    options.shared = 0.0;
    const auto database = ProductDatabase::Generate(options);
    // Without this an empty list would pass the loop below unchecked. The number of products is
    // left at its default.
    ASSERT_FALSE(database.Products().empty());
    // 1 + 2 steps + 3 x (1 + 2 steps + 3 materials)
    EXPECT_EQ(NominalNodes(options), 21);
    for (const auto &product : database.Products()) {
        EXPECT_EQ(product.nodes, 21);
    }
}

// Generates twice from the same seed and targets, with and without sharing, so that the shared
// option alone explains the difference.
TEST(Generator, SharesSubAssembliesWithinAndAcrossProducts)
{
    Options options;
    options.seed = 3;
    options.products = 3;
    options.depth = 5;
    options.shared = 0.3;
    options.targetNodes = {5'000};
    const auto database = ProductDatabase::Generate(options);
    const ProductStructure structure(Written(database));
    EXPECT_FALSE(structure.SharedSubAssemblies().empty());
    const auto counts = database.Counts();
    EXPECT_GT(counts.sharedLines, 0);
    // Strictly fewer: at a share of 0.3 some lines must still lead to parts of their own.
    EXPECT_LT(counts.sharedLines, counts.bomLines);

    options.shared = 0.0;
    const auto unshared = ProductDatabase::Generate(options);
    EXPECT_TRUE(ProductStructure(Written(unshared)).SharedSubAssemblies().empty());
    EXPECT_EQ(unshared.Counts().sharedLines, 0);
}

// Every job step type has its setup table, and the tables and rows follow the viewer's keys.
TEST(Generator, WritesTheViewersTablesAndColumns)
{
    Options options;
    options.types = 7;
    options.textLength = 12;
    options.targetNodes = {400};
    const auto database = ProductDatabase::Generate(options);
    const TableSet tables = Written(database);

    for (int type = 1; type <= 7; ++type) {
        const std::string name = "JS" + std::to_string(type) + "VR000";
        ASSERT_TRUE(tables.Has(name)) << name;
        EXPECT_EQ(tables.Get(name).columns,
                  (std::vector<std::string>{"PROCPLANID", "JSID", "STIMEXP"}));
    }
    // The setup tables stop at the requested number of types; type 8 would be the first one too
    // many.
    EXPECT_FALSE(tables.Has("JS8VR000"));

    const Table &parts = tables.Get("PART000");
    for (const auto &row : parts.rows) {
        // Each part's plan carries the part's own identifier.
        EXPECT_EQ(row[parts.Column("PROCPLANID")], row[parts.Column("PARTID")]);
        // Descriptions respect the declared length in characters (UTF-8 may need more bytes).
        const std::string &text = *row[parts.Column("DESCR")];
        std::size_t characters = 0;
        for (const char c : text) {
            // Counts characters by leaving out UTF-8 continuation bytes, which have the form
            // 10xxxxxx. The two bytes C3 BC of a u with umlaut count as one: C3 masked gives C0
            // and is counted, BC masked gives 80 and is not.
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
        EXPECT_GE(characters, 1U);
        EXPECT_LE(characters, 12U) << text;
    }
    const Table &steps = tables.Get("JOBSTEP000");
    EXPECT_EQ(static_cast<std::int64_t>(steps.rows.size()), database.Counts().jobSteps);
    // Summed over all seven tables, because the generator reports a single total of setup rows.
    std::int64_t setupRows = 0;
    for (int type = 1; type <= 7; ++type) {
        setupRows += static_cast<std::int64_t>(
            tables.Get("JS" + std::to_string(type) + "VR000").rows.size());
    }
    EXPECT_EQ(setupRows, database.Counts().setupRows);
    for (const auto &row : steps.rows) {
        const int type = std::stoi(*row[steps.Column("TYPE")]);
        // Together with the table check above, this means every step's type has a setup table to
        // look in.
        EXPECT_GE(type, 1);
        EXPECT_LE(type, 7);
    }
}

// Generates afresh for each set of tables, so the rows can only agree if they depend on nothing
// but the options.
TEST(Generator, SameOptionsGiveTheSameRows)
{
    Options options;
    options.seed = 42;
    options.targetNodes = {2'000};
    const auto first = Written(ProductDatabase::Generate(options)).tables;
    const auto second = Written(ProductDatabase::Generate(options)).tables;
    // The loop walks the tables of the first set only, so a table found just in the second would
    // go unnoticed without this.
    ASSERT_EQ(first.size(), second.size());
    for (const auto &[name, table] : first) {
        EXPECT_EQ(table.rows, second.at(name).rows) << name;
    }
    options.seed = 43;
    const auto other = Written(ProductDatabase::Generate(options)).tables;
    // One table that differs is enough to show that the seed matters.
    EXPECT_NE(first.at("JOBSTEP000").rows, other.at("JOBSTEP000").rows);
}

// Both runs use the same seed and differ only in revise. Drawing the lines to revise must
// therefore not disturb the generator's other random choices, or other tables and columns would
// change as well.
TEST(Generator, ARevisionChangesTheQuantityOfAFractionOfTheLinesOnly)
{
    Options options;
    options.seed = 7;
    options.targetNodes = {20'000};
    const auto base = Written(ProductDatabase::Generate(options)).tables;
    options.revise = 0.05;
    const auto revised = Written(ProductDatabase::Generate(options)).tables;
    for (const auto &[name, table] : base) {
        if (name != "BOM000") {
            EXPECT_EQ(table.rows, revised.at(name).rows) << name;
        }
    }
    const Table &before = base.at("BOM000");
    const Table &after = revised.at("BOM000");
    // Rows are compared by index below, which needs equal counts and an unchanged row order.
    ASSERT_EQ(before.rows.size(), after.rows.size());
    const std::size_t quantity = before.Column("QUANTITY");
    std::size_t changed = 0;
    for (std::size_t r = 0; r < before.rows.size(); ++r) {
        for (std::size_t c = 0; c < before.columns.size(); ++c) {
            if (c != quantity) {
                EXPECT_EQ(before.rows[r][c], after.rows[r][c]) << r << "," << c;
            }
        }
        if (before.rows[r][quantity] != after.rows[r][quantity]) {
            ++changed;
            // A revised line gets exactly one more than before, compared as numbers and not as
            // text.
            EXPECT_EQ(std::stod(*after.rows[r][quantity]),
                      std::stod(*before.rows[r][quantity]) + 1);
        }
    }
    // About 5 % of the lines; the seed is fixed, so they are the same lines every run.
    const double share = static_cast<double>(changed) / static_cast<double>(before.rows.size());
    EXPECT_GT(share, 0.03);
    EXPECT_LT(share, 0.07);
}

// Generation happens outside the try block, so only the write can satisfy the handler. The message
// must name the path; an exception of another type would not be caught here and would fail the
// test.
TEST(Generator, WriteToAnUnwritablePlaceFailsWithAMessage)
{
    Options options;
    options.targetNodes = {50};
    const auto database = ProductDatabase::Generate(options);
    try {
        database.WriteSqlite("/nonexistent-folder/x.sqlite");
        FAIL() << "no error";
    } catch (const std::runtime_error &error) {
        EXPECT_NE(std::string(error.what()).find("nonexistent-folder"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace productgen::test
