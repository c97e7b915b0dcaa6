// The demo database as built (qedo.mdb beside the viewer) holds exactly the rows of its SQL
// source, as two independent readers see them, and forms a sound product structure.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "ProductStructure.h"
#include "TableSet.h"

namespace productgen::test {
namespace {

const std::string DemoSql = VANTOREL_DEMO_SQL;
const std::string DemoMdb = VANTOREL_DEMO_MDB;
const std::string DumpScript = VANTOREL_DUMP_SCRIPT;

/// Compares table by table, row by row. mdb-export can tell neither Null from an empty text
/// nor every double exactly, so for it those are compared as loosely as it reads them.
void ExpectSameTables(const TableSet &expected, const TableSet &actual, bool looseReader)
{
    std::vector<std::string> expectedNames;
    std::vector<std::string> actualNames;
    for (const auto &entry : expected.tables) {
        expectedNames.push_back(entry.first);
    }
    for (const auto &entry : actual.tables) {
        actualNames.push_back(entry.first);
    }
    ASSERT_EQ(actualNames, expectedNames);
    for (const auto &[name, table] : expected.tables) {
        SCOPED_TRACE(name);
        const Table &read = actual.Get(name);
        ASSERT_EQ(read.columns, table.columns);
        ASSERT_EQ(read.rows.size(), table.rows.size());
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            for (std::size_t c = 0; c < table.columns.size(); ++c) {
                SCOPED_TRACE("row " + std::to_string(r) + " column " + table.columns[c]);
                const auto &want = table.rows[r][c];
                const auto &got = read.rows[r][c];
                if (looseReader && (!want || want->empty())) {
                    EXPECT_TRUE(!got || got->empty());
                } else if (!want || !got) {
                    EXPECT_EQ(got.has_value(), want.has_value());
                } else if (table.numeric[c]) {
                    ASSERT_TRUE(read.numeric[c]) << "read as text";
                    const double a = std::stod(*want);
                    const double b = std::stod(*got);
                    EXPECT_LE(std::abs(a - b), looseReader ? 1e-15 * std::abs(a) : 0.0)
                        << *want << " read as " << *got;
                } else {
                    EXPECT_EQ(*got, *want);
                }
            }
        }
    }
}

class DemoDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(DemoMdb))
            << DemoMdb << " is missing: build the target demo_database";
    }

    const TableSet source = TableSet::FromSqlScript(ReadFile(DemoSql));
};

TEST_F(DemoDatabase, MdbExportReadsTheRowsOfTheSqlSource)
{
    ExpectSameTables(source, TableSet::FromMdb(DemoMdb), true);
}

TEST_F(DemoDatabase, MdbReaderReadsTheRowsOfTheSqlSourceExactly)
{
    if (!std::filesystem::exists(std::filesystem::path(DumpScript).parent_path() / "node_modules" /
                                 "mdb-reader")) {
        GTEST_SKIP() << "mdb-reader is not installed (npm ci in tests/js)";
    }
    ExpectSameTables(source, TableSet::FromMdbReader(DemoMdb, DumpScript), false);
}

TEST_F(DemoDatabase, IsASoundProductStructure)
{
    const ProductStructure structure(TableSet::FromMdb(DemoMdb));
    EXPECT_EQ(structure.Problems(), std::vector<std::string>{});
    EXPECT_EQ(structure.TopLevelParts(),
              (std::vector<std::string>{"PMP-100", "VLV-200", "CNV-300", "SRV-050"}));
    EXPECT_EQ(structure.SharedSubAssemblies(),
              (std::set<std::string>{"ASM-FLG-050", "ASM-MOT-075", "ASM-SEAL-050", "CNV-321"}));
    for (const auto &product : structure.TopLevelParts()) {
        EXPECT_GE(structure.Depth(product), 3) << product;
        EXPECT_LE(structure.Depth(product), 5) << product;
        std::cout << product << ": " << structure.CountNodes(product, true)
                  << " nodes with operations, " << structure.CountNodes(product, false)
                  << " without\n";
    }
}

// Every job step type used has its setup table except assembly (5), which has none on
// purpose: the viewer must show an empty setup time for it.
TEST_F(DemoDatabase, HasSetupTablesForAllTypesButAssembly)
{
    const Table &steps = source.Get("JOBSTEP000");
    std::set<std::string> missing;
    for (const auto &row : steps.rows) {
        const std::string table = "JS" + *row[steps.Column("TYPE")] + "VR000";
        if (!source.Has(table)) {
            missing.insert(table);
        }
    }
    EXPECT_EQ(missing, std::set<std::string>{"JS5VR000"});
}

}  // namespace
}  // namespace productgen::test
