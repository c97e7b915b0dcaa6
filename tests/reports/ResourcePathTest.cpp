// Where a resource is used (two plans reached by two products through a shared sub-assembly)
// and the critical path (through the deeper of two branches, and through the slower of two
// equally deep ones), derived by hand.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CheckFixtures.h"
#include "ModelSuite.h"
#include "ReportRows.h"
#include "reports/CriticalPath.h"
#include "reports/ResourceUse.h"
#include "start/MainModule.h"

namespace {

using Rows = std::vector<std::string>;

class ResourceAndPath : public ModelSuite<ResourceAndPath>
{
public:
    static constexpr const char *kName = "resource_path";
    static std::string Sql() { return ResourceAndPathSql(); }
};

reports::ReportOptions Units(double units)
{
    reports::ReportOptions options;
    options.units = units;
    return options;
}

TEST_F(ResourceAndPath, ResourceUseGivesEveryStepPerTopProductWithItsMinutes)
{
    struct Case
    {
        double units;
        Rows rows;
    };
    // SUB is in T1 twice and in T2 three times; H is in T1 2 x 4 = 8 times at one place and in
    // T2 3 x 4 + 1 = 13 times at two places (setup twice).
    const std::vector<Case> cases = {
        {1,
         {"SUB | 10 | T1 | 2 | 10 | 4", "SUB | 10 | T2 | 3 | 10 | 6", "H | 10 | T1 | 8 | 5 | 8",
          "H | 10 | T2 | 13 | 10 | 13"}},
        {2,
         {"SUB | 10 | T1 | 4 | 10 | 8", "SUB | 10 | T2 | 6 | 10 | 12", "H | 10 | T1 | 16 | 5 | 16",
          "H | 10 | T2 | 26 | 10 | 26"}},
    };
    for (const Case &c : cases) {
        const reports::Report report =
            reports::ResourceUse(MainModule::gConnection, "CNC", Units(c.units));
        EXPECT_EQ(ReportRows(report, {"Plan", "Step", "Top product", "Extended quantity",
                                      "Setup time (min)", "Run time (min)"}),
                  c.rows)
            << c.units;
    }
    EXPECT_TRUE(reports::ResourceKnown(MainModule::gConnection, "CNC"));
    EXPECT_TRUE(reports::ResourceKnown(MainModule::gConnection, "LATHE"));
    EXPECT_FALSE(reports::ResourceKnown(MainModule::gConnection, "CNC-05"));
}

TEST_F(ResourceAndPath, CriticalPathRunsThroughTheDeeperOrTheSlowerBranch)
{
    struct Case
    {
        const char *part;
        Rows rows;
        std::vector<std::size_t> lines;
    };
    const std::vector<Case> cases = {
        // Every part takes 1 min: X1 -> X2 -> X3 is deeper than Y1.
        {"K",
         {"3 | X3 | 1 | 1 | 1 | 1", "2 | X2 | 1 | 1 | 1 | 2", "1 | X1 | 1 | 1 | 1 | 3",
          "0 | K |  | 1 | 1 | 4"},
         {0, 0, 0}},
        // E1: 2 units of 1 min; E2: 1 min setup and 1 unit of 3 min; Q's own "soon" counts 0.
        {"Q", {"2 | m2 | 1 | 1 | 0 | 0", "1 | E2 | 1 | 1 | 4 | 4", "0 | Q |  | 1 | 0 | 4"}, {1, 0}},
    };
    for (const Case &c : cases) {
        const reports::Report report =
            reports::CriticalPath(MainModule::gConnection, c.part, Units(1));
        EXPECT_EQ(ReportRows(report, {"Level", "ID", "Quantity", "Extended quantity",
                                      "Own time (min)", "Lead time (min)"}),
                  c.rows)
            << c.part;
        EXPECT_EQ(reports::CriticalPathLines(MainModule::gConnection, c.part, Units(1)), c.lines)
            << c.part;
        EXPECT_EQ(
            report.notes.front().rfind("Model: each sub-assembly is made before its parent", 0),
            0u);
    }
    const reports::Report slow = reports::CriticalPath(MainModule::gConnection, "Q", Units(1));
    EXPECT_NE(std::find(slow.notes.begin(), slow.notes.end(),
                        "Operation 10 of plan Q: cycle time \"soon\" is not a time; counted as 0."),
              slow.notes.end());
}

}  // namespace
