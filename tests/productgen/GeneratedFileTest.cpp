// Jet files written by the generator, read back with mdb-export, and the productgen command.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "Fixtures.h"
#include "ProductStructure.h"
#include "TableSet.h"
#include "TempDir.h"
#include "productgen/ProductDatabase.h"

namespace productgen::test {
namespace {

// The writer's catalog time, fixed as productgen fixes it, so that files can repeat.
const bool FixedTime = setenv("SOURCE_DATE_EPOCH", "946684800", 0) == 0;

const std::string Cli = VANTOREL_PRODUCTGEN;

// Three products share two targets, and the list starts over when it runs out: the products get
// 1,000, 10,000 and again 1,000 nodes.
Options Typical(std::uint64_t seed)
{
    Options options;
    options.seed = seed;
    options.products = 3;
    options.depth = 5;
    options.fanout = 4;
    options.shared = 0.3;
    options.steps = 4;
    options.types = 5;
    options.targetNodes = {1'000, 10'000};
    return options;
}

// The parameter is the file format, so each TEST_P below runs once for every entry of
// fixtures::AllFormats.
class GeneratedFile : public ::testing::TestWithParam<jet::Format>
{
};

// Runs the real command three times, each into its own directory, and compares whole files.
// Repeating seed 7 shows that nothing but the arguments reaches the bytes, and seed 8 shows that
// the seed does reach them.
TEST_P(GeneratedFile, SameSeedGivesTheSameBytesAnotherSeedAnotherFile)
{
    // Everything that is neither Jet3 nor Jet4 is run as --ace12, so a further format in
    // AllFormats needs its own branch here.
    const std::string format = GetParam() == jet::Format::Jet3   ? "--jet3"
                               : GetParam() == jet::Format::Jet4 ? "--jet4"
                                                                 : "--ace12";
    const testsupport::TempDir firstDir;
    const std::string firstPath = firstDir.File("first.mdb");
    const testsupport::TempDir secondDir;
    const std::string secondPath = secondDir.File("second.mdb");
    const testsupport::TempDir otherDir;
    const std::string otherPath = otherDir.File("other.mdb");
    auto run = [&](const char *seed, const std::string &path) {
        const ProgramResult result = RunProgram(
            {Cli, "--seed", seed, "--depth", "5", "--target-nodes", "1000,10000", format, path});
        // A failed ASSERT leaves only this lambda, not the test, so the lines after a failed run
        // are still executed.
        ASSERT_EQ(result.status, 0) << result.err;
    };
    run("7", firstPath);
    run("7", secondPath);
    run("8", otherPath);
    const std::string bytes = ReadFile(firstPath);
    // Compared with == inside EXPECT_FALSE and EXPECT_TRUE, because EXPECT_EQ would print both
    // binary files in full on a mismatch.
    EXPECT_FALSE(bytes == ReadFile(otherPath)) << "another seed, the same bytes";
    EXPECT_TRUE(bytes == ReadFile(secondPath)) << "same seed, different bytes";
}

// The node counts that the benchmarks are given must be those of the file, counted from the
// tables as mdb-export reads them; the file's links must all hold.
TEST_P(GeneratedFile, PredictedNodeCountsAreThoseOfTheWrittenTables)
{
    const testsupport::TempDir fileDir;
    const std::string filePath = fileDir.File("file.mdb");
    const auto database = ProductDatabase::Generate(Typical(5));
    database.WriteMdb(filePath, GetParam());
    const ProductStructure structure(TableSet::FromMdb(filePath));

    EXPECT_EQ(structure.Problems(), std::vector<std::string>{});
    // Makes sure the seed really produced shared sub-assemblies; otherwise the counts below would
    // only be tested on a plain tree.
    EXPECT_FALSE(structure.SharedSubAssemblies().empty());
    // Fatal on purpose: the fixed indexes 0 to 2 further down need three products.
    ASSERT_EQ(database.Products().size(), 3U);
    for (const auto &product : database.Products()) {
        SCOPED_TRACE(product.partId);
        EXPECT_EQ(structure.CountNodes(product.partId, true), product.nodes);
        EXPECT_EQ(structure.CountNodes(product.partId, false), product.nodesWithoutOperations);
    }
    EXPECT_EQ(database.Products()[0].nodes, 1'000);
    EXPECT_EQ(database.Products()[1].nodes, 10'000);
    // The third product has no target of its own and takes the first one again.
    EXPECT_EQ(database.Products()[2].nodes, 1'000);
}

INSTANTIATE_TEST_SUITE_P(Formats, GeneratedFile, ::testing::ValuesIn(fixtures::AllFormats),
                         [](const auto &param) { return fixtures::FormatName(param.param); });

// A plain TEST, so the large file is written once, in WriteMdb's default format, and not once per
// format. The name does not clash with the fixture's tests, since those are registered under the
// prefix Formats.
TEST(GeneratedFile, HundredThousandNodesReadBackWhole)
{
    Options options = Typical(9);
    options.products = 1;
    options.depth = 6;
    options.targetNodes = {100'000};
    const testsupport::TempDir fileDir;
    const std::string filePath = fileDir.File("file.mdb");
    const auto database = ProductDatabase::Generate(options);
    database.WriteMdb(filePath);
    const ProductStructure structure(TableSet::FromMdb(filePath));
    EXPECT_EQ(structure.CountNodes(database.Products()[0].partId, true), 100'000);
}

// One command line that must be refused. The argument OUT stands for the output path, which is
// only known once the test has its temporary directory, and messagePart is a piece of text
// expected on the error stream.
struct Invocation
{
    const char *name;
    std::vector<std::string> arguments;
    const char *messagePart;
};

class RejectedCommandLine : public ::testing::TestWithParam<Invocation>
{
};

// Status 2 marks a command line that was refused, as opposed to status 1 for a failure while
// writing. The file must not exist afterwards, so the arguments have to be checked before the
// output is created.
TEST_P(RejectedCommandLine, ExitsWithUsageAndWritesNothing)
{
    const testsupport::TempDir fileDir;
    const std::string filePath = fileDir.File("file.mdb");
    std::vector<std::string> command = {Cli};
    for (const auto &argument : GetParam().arguments) {
        // Only an argument that is exactly OUT is replaced; all others are passed on as written.
        command.push_back(argument == "OUT" ? filePath : argument);
    }
    const ProgramResult result = RunProgram(command);
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_NE(result.err.find(GetParam().messagePart), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(filePath));
}

// The cases separate three stages: text that is no number (five, 4x, the empty item in
// 1000,,2000), a well-formed number that is too large to hold, and a number that parses but breaks
// a rule of the options, such as depth 1.
INSTANTIATE_TEST_SUITE_P(
    Cli, RejectedCommandLine,
    ::testing::Values(
        Invocation{"NoOutput", {"--seed", "1"}, "no output file"},
        Invocation{"MissingValue", {"OUT", "--depth"}, "--depth: missing value"},
        Invocation{"NotANumber", {"--depth", "five", "OUT"}, "not a valid number: 'five'"},
        Invocation{"TrailingGarbage", {"--fanout", "4x", "OUT"}, "not a valid number"},
        Invocation{"HugeNumber", {"--steps", "99999999999999", "OUT"}, "out of range"},
        Invocation{"NegativeSeed", {"--seed", "-1", "OUT"}, "not a valid number"},
        Invocation{"OutOfRange", {"--depth", "1", "OUT"}, "depth must be between 2"},
        Invocation{"BadTargetList", {"--target-nodes", "1000,,2000", "OUT"}, "not a valid"},
        Invocation{"UnknownOption", {"--colour", "OUT"}, "unexpected argument: --colour"},
        Invocation{"TwoOutputs", {"OUT", "second.mdb"}, "unexpected argument"}),
    [](const auto &param) { return std::string(param.param.name); });

// Reads the command's printed counts word by word and checks them against the tables of the file
// it wrote, so the report and the file cannot drift apart unnoticed.
TEST(Cli, PrintsEachProductsNodeCountsOfTheFileItWrites)
{
    const testsupport::TempDir fileDir;
    const std::string filePath = fileDir.File("file.mdb");
    const ProgramResult result =
        RunProgram({Cli, "--seed", "7", "--products", "2", "--depth", "4", "--shared", "0.3",
                    "--target-nodes", "500,800", "--jet4", filePath});
    ASSERT_EQ(result.status, 0) << result.err;
    const ProductStructure structure(TableSet::FromMdb(filePath));
    std::istringstream lines(result.out);
    std::string word;
    std::string id;
    long long nodes = 0;
    long long without = 0;
    std::vector<long long> counts;
    while (lines >> word) {
        // Skips whatever else is printed until the word that starts a product's entry.
        if (word != "product") {
            continue;
        }
        std::string label;
        std::string label2;
        // Expects identifier, label, count with operations, label, count without. The labels are
        // read only to step over them, so a label of two words would break the reading.
        lines >> id >> label >> nodes >> label2 >> without;
        counts.push_back(nodes);
        EXPECT_EQ(structure.CountNodes(id, true), nodes) << id;
        EXPECT_EQ(structure.CountNodes(id, false), without) << id;
    }
    // Also proves that both entries were found: without them the loop would have checked nothing.
    EXPECT_EQ(counts, (std::vector<long long>{500, 800}));
}

// The options are valid here, so the run gets as far as writing and ends with status 1 instead of
// 2.
TEST(Cli, UnwritableOutputFailsWithAMessage)
{
    const ProgramResult result =
        RunProgram({Cli, "--target-nodes", "100", "/nonexistent-folder/out.mdb"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("productgen: "), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder/out.mdb"));
}

}  // namespace
}  // namespace productgen::test
