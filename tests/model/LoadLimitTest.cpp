// A structure whose shared sub-assemblies multiply (each level naming the next twice doubles
// the piece list) is loaded only up to the limit of objects per load: finite memory, a marked
// place where loading stopped, and nothing read after it.

#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ModelSuite.h"

namespace {

constexpr int kLevels = 12;

class LoadLimit : public ModelSuite<LoadLimit>
{
public:
    static constexpr const char *kName = "limit";
    static std::string Sql()
    {
        // L0 has L1 twice, L1 has L2 twice, ... : 2^12 - 2 parts below L0; the deepest part
        // has a plan of two job steps.
        std::string sql = ModelDatabase::Tables();
        for (int level = 0; level + 1 < kLevels; ++level) {
            const std::string parent = "'L" + std::to_string(level) + "'";
            const std::string child = "'L" + std::to_string(level + 1) + "'";
            sql += "INSERT INTO BOM000 VALUES (" + parent + ", " + child + ", 1), (" + parent +
                   ", " + child + ", 1);\n";
        }
        const std::string last = "'L" + std::to_string(kLevels - 1) + "'";
        sql += "INSERT INTO PROCPLN000 VALUES (" + last + ", 'J1');\n";
        sql += "INSERT INTO JOBSTEP000 (PROCPLANID, JSID, NEXTJSID) VALUES (" + last +
               ", 'J1', 'J2'), (" + last + ", 'J2', NULL);\n";
        return sql;
    }

    void TearDown() override
    {
        TPart::ResetMaxObjectsPerLoad();
        ModelSuite<LoadLimit>::TearDown();
    }
};

struct Census
{
    std::int64_t objects = 0;
    int stopNotes = 0;
};

Census Count(const TPart &root)
{
    Census census;
    std::function<void(const TPart &)> visit = [&](const TPart &part) {
        for (const BomItem &item : part.BOM()) {
            ++census.objects;
            if (item.LoopNote().rfind("Loading stopped here", 0) == 0) {
                ++census.stopNotes;
            }
            if (item.Part()) {
                visit(*item.Part());
            }
        }
    };
    visit(root);
    return census;
}

// The limit is there for structures that multiply without end, not for real products: the
// objects that fit in a quarter of the memory, at least ten million.
TEST_F(LoadLimit, TheLimitFollowsThePhysicalMemoryAndIsAtLeastTenMillion)
{
    constexpr std::uint64_t GiB = std::uint64_t{1} << 30;
    const struct
    {
        std::uint64_t memory;
        std::int64_t limit;
    } cases[] = {
        {0, 10'000'000},               // unknown
        {4 * GiB, 10'000'000},         // a quarter holds 4.3 million
        {10'000'000'000, 10'000'000},  // exactly ten million
        {16 * GiB, 17'179'869},        // 4 GiB / 250 B
        {64 * GiB, 68'719'476},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.memory);
        EXPECT_EQ(TPart::MemoryMaxObjectsPerLoad(c.memory), c.limit);
    }
    EXPECT_GE(TPart::MaxObjectsPerLoad(), 10'000'000);
    TPart::SetMaxObjectsPerLoad(5);
    EXPECT_EQ(TPart::MaxObjectsPerLoad(), 5);
    TPart::ResetMaxObjectsPerLoad();
    EXPECT_GE(TPart::MaxObjectsPerLoad(), 10'000'000);
}

TEST_F(LoadLimit, StopsAtTheLimitMarksThePlaceAndReadsNoFurther)
{
    struct Case
    {
        std::int64_t limit;
        bool operations;
    };
    for (const Case c : {Case{100, false}, Case{100, true}, Case{1, true}, Case{4093, false}}) {
        SCOPED_TRACE("limit " + std::to_string(c.limit) + (c.operations ? " with" : " without") +
                     " operations");
        TPart::SetMaxObjectsPerLoad(c.limit);
        std::shared_ptr<TPart> root = Part("L0");
        const std::uint64_t before = Db().Queries();
        root->Load(c.operations);
        const Census census = Count(*root);
        EXPECT_TRUE(root->LoadIncomplete());
        EXPECT_EQ(census.objects, c.limit);
        EXPECT_EQ(census.stopNotes + (root->LoopNote().empty() ? 0 : 1), 1);
        // Each object cost at most a few queries; nothing is read once the limit is reached.
        EXPECT_LE(Db().Queries() - before, static_cast<std::uint64_t>(4 * c.limit + 4));
        root.reset();
    }
}

TEST_F(LoadLimit, AStructureWithinTheLimitLoadsWhole)
{
    const std::int64_t parts = (std::int64_t{1} << kLevels) - 2;
    const std::int64_t operations = std::int64_t{2} << (kLevels - 1);  // 2 at each deepest part
    TPart::SetMaxObjectsPerLoad(parts + operations);
    std::shared_ptr<TPart> root = Part("L0");
    root->Load(true);
    EXPECT_FALSE(root->LoadIncomplete());
    EXPECT_EQ(Count(*root).objects, parts + operations);
    EXPECT_TRUE(root->LoopNote().empty());
}

}  // namespace
