// Structures far beyond any real product: a chain 100,000 levels deep and a part with 100,000
// components load and are released without recursion (this runs under ASan, whose stack budget
// is small), and every object goes when the root goes.

#include <string>

#include <gtest/gtest.h>

#include "ModelSuite.h"

namespace {

constexpr int kSize = 100000;

class DeepStructure : public ModelSuite<DeepStructure>
{
public:
    static constexpr const char *kName = "deep";
    static std::string Sql()
    {
        // C0 -> C1 -> ... -> C100000; the deepest part comes back to C0 and has one operation.
        // W has the components M0 .. M99999.
        const std::string last = std::to_string(kSize - 1);
        return ModelDatabase::Tables() +
               "INSERT INTO BOM000 WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM "
               "n WHERE i < " +
               last +
               ") SELECT 'C' || i, 'C' || (i + 1), 1 FROM n;\n"
               "INSERT INTO BOM000 VALUES ('C" +
               std::to_string(kSize) +
               "', 'C0', 1);\n"
               "INSERT INTO BOM000 WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM "
               "n WHERE i < " +
               last +
               ") SELECT 'W', 'M' || i, 1 FROM n;\n"
               "INSERT INTO PROCPLN000 VALUES ('C" +
               std::to_string(kSize) +
               "', 'J1');\n"
               "INSERT INTO JOBSTEP000 (PROCPLANID, JSID) VALUES ('C" +
               std::to_string(kSize) + "', 'J1');\n";
    }
};

TEST_F(DeepStructure, ChainOfAHundredThousandLevels)
{
    std::shared_ptr<TPart> root = Part("C0");
    root->Load(true);
    EXPECT_EQ(TPart::LiveCount(), kSize + 2);  // C0 .. C100000 and the closing C0
    EXPECT_EQ(TProc::LiveCount(), 1);

    const TPart *part = root.get();
    int depth = 0;
    while (part->BOM().size() == 1 && part->BOM()[0].Part() && part->BOM()[0].LoopNote().empty()) {
        EXPECT_EQ(part->Tag(), 1);
        part = part->BOM()[0].Part().get();
        ++depth;
    }
    EXPECT_EQ(depth, kSize);
    EXPECT_EQ(part->ID(), "C" + std::to_string(kSize));
    ASSERT_EQ(part->BOM().size(), 2u);
    EXPECT_EQ(part->BOM()[0].ID(), "C0");
    EXPECT_FALSE(part->BOM()[0].LoopNote().empty());
    EXPECT_STREQ(part->BOM()[1].TypeName(), "TProc");

    root.reset();
    EXPECT_EQ(TPart::LiveCount(), 0);
    EXPECT_EQ(TProc::LiveCount(), 0);
}

TEST_F(DeepStructure, PartWithAHundredThousandComponents)
{
    std::shared_ptr<TPart> root = Part("W");
    root->Load(false);
    ASSERT_EQ(root->BOM().size(), static_cast<std::size_t>(kSize));
    EXPECT_EQ(root->BOM().front().ID(), "M0");
    EXPECT_EQ(root->BOM().back().ID(), "M" + std::to_string(kSize - 1));
    root.reset();
    EXPECT_EQ(TPart::LiveCount(), 0);
}

}  // namespace
