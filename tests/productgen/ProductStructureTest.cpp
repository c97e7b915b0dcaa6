// The independent checker behind the demo and generator tests must itself catch broken data;
// otherwise those tests would pass on anything.

#include <gtest/gtest.h>

#include <algorithm>

#include "ProductStructure.h"
#include "TableSet.h"

namespace productgen::test {
namespace {

const char *const Schema = R"(
CREATE TABLE PART000 (PARTID TEXT(20), DESCR TEXT(40), PROCPLANID TEXT(20));
CREATE TABLE MATL001 (MATERIALID TEXT(20), DESCR TEXT(40), QUONHAND DOUBLE);
CREATE TABLE BOM000 (PROCPLANID TEXT(20), MATERIALID TEXT(20), QUANTITY DOUBLE);
CREATE TABLE PROCPLN000 (PROCPLANID TEXT(20), FIRSTJS TEXT(10));
CREATE TABLE JOBSTEP000 (PROCPLANID TEXT(20), JSID TEXT(10), DESCR TEXT(40), NEXTJSID TEXT(10),
                         TYPE SMALLINT, STEPEXP TEXT(20));
INSERT INTO PART000 VALUES ('A', 'top', 'A'), ('B', 'sub', 'B');
INSERT INTO MATL001 VALUES ('M', 'material', 5);
)";

struct Broken
{
    const char *name;
    const char *rows;
    const char *problem;
};

class BrokenStructure : public ::testing::TestWithParam<Broken>
{
};

TEST_P(BrokenStructure, IsReported)
{
    const ProductStructure structure(
        TableSet::FromSqlScript(std::string(Schema) + GetParam().rows));
    const auto problems = structure.Problems();
    const bool named = std::any_of(problems.begin(), problems.end(), [](const std::string &p) {
        return p.find(GetParam().problem) != std::string::npos;
    });
    EXPECT_TRUE(named) << ::testing::PrintToString(problems);
}

INSTANTIATE_TEST_SUITE_P(
    Checker, BrokenStructure,
    ::testing::Values(
        Broken{"UnknownComponent", "INSERT INTO BOM000 VALUES ('A', 'X', 1);", "unknown X"},
        Broken{"CyclicBom",
               "INSERT INTO BOM000 VALUES ('A', 'B', 1), ('B', 'M', 1), ('B', 'A', 1);",
               "contains itself"},
        Broken{"MissingFirstStep",
               "INSERT INTO BOM000 VALUES ('A', 'M', 1);"
               "INSERT INTO PROCPLN000 VALUES ('A', '0010');",
               "missing job step 0010"},
        Broken{"LoopingChain",
               "INSERT INTO BOM000 VALUES ('A', 'M', 1);"
               "INSERT INTO PROCPLN000 VALUES ('A', '0010');"
               "INSERT INTO JOBSTEP000 VALUES ('A', '0010', 'a', '0020', 1, '1'),"
               "                              ('A', '0020', 'b', ' 0010 ', 1, '1');",
               "loops at 0010"}),
    [](const auto &param) { return std::string(param.param.name); });

// Counted as the viewer's tree shows it: a shared part at each place, spaces trimmed, empty
// component lines skipped, a Null or empty next step ending the chain.
TEST(Checker, CountsLikeTheViewersTree)
{
    const ProductStructure structure(TableSet::FromSqlScript(std::string(Schema) + R"(
INSERT INTO BOM000 VALUES ('A', 'B', 1), ('A', ' B ', 2), ('A', '  ', 1), ('A', NULL, 1),
                          ('B', 'M', 0.5);
INSERT INTO PROCPLN000 VALUES ('A', ' 0010'), ('B', NULL);
INSERT INTO JOBSTEP000 VALUES ('A', '0010', 'a', '0020 ', 1, '1'), ('A', '0020', 'b', '', 1, '1');
)"));
    EXPECT_EQ(structure.Problems(), std::vector<std::string>{});
    EXPECT_EQ(structure.CountNodes("A", false), 5);  // A, 2 x (B, M)
    EXPECT_EQ(structure.CountNodes("A", true), 7);   // and the two job steps of A
    EXPECT_EQ(structure.SharedSubAssemblies(), std::set<std::string>{});
    EXPECT_EQ(structure.TopLevelParts(), std::vector<std::string>{"A"});
    EXPECT_EQ(structure.Depth("A"), 3);
}

}  // namespace
}  // namespace productgen::test
