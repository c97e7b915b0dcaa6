// Loading whole structures, compared as indented text trees.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelSuite.h"
#include "TreeText.h"
#include "model/LookupCache.h"
#include "model/UserAction.h"
#include "start/MainModule.h"

namespace {

// Loads structures from one small test database and compares them with indented text trees, so
// that order, nesting, kind and loop marks are checked together. Groups of rows in the SQL stand
// for separate cases, such as a shared sub-assembly, blank lines or a chain that returns to
// itself. The parameterised fixture runs a table of trees over these rows; the other tests go
// beyond a single load: repeated loads, action caches, quantities, loop notes, resources and
// lifetimes. Parts and operations made by a test must be gone when it ends, since the base fixture
// counts them.
class Load : public ModelSuite<Load>
{
public:
    // Public, like Sql(), because the base class template reads both through Suite:: and has no
    // access to protected members of its derived class.
    static constexpr const char *kName = "load";
    // Tables() has to come first, as the inserts need its tables. A PROCPLN000 row gives a plan
    // its first step, and NEXTJSID leads on from there: CHAIN runs J1, J2, J3 and ends at a blank.
    // The last row repeats step O1 under an empty plan with the resource GHOST, which must never
    // show up in plan P.
    static std::string Sql()
    {
        // Rows are listed in the order the lines of each plan are meant to be delivered.
        return ModelDatabase::Tables() + R"sql(
INSERT INTO BOM000 VALUES
  ('P', 'A', 1), ('P', 'B', 1), ('A', 'A1', 1),
  ('S', 'SA', 1), ('S', 'SB', 1), ('SA', 'SUB', 1), ('SB', 'SUB', 1), ('SUB', 'SUB1', 1),
  ('TWICE', 'C', 2), ('TWICE', 'C', 5),
  ('GAPS', NULL, 1), ('GAPS', 'G1', 1), ('GAPS', '', 1), ('GAPS', '   ', 1), ('GAPS', 'G2', 1),
  ('TRIM', ' T1 ', 1),
  ('MAT', 'M1', 1), ('MAT', 'M2', 1),
  ('SELFP', 'SELFP', 1), ('SELFP', 'AFTER', 1),
  ('LA', 'LB', 1), ('LB', 'LA', 1), ('LR', 'LA', 1),
  ('PLANS', 'PX', 1);
INSERT INTO PROCPLN000 VALUES
  ('P', 'O1'), ('A', 'OA1'), ('TRIM', ' TJ1 '), ('CHAIN', 'J1'), ('OPSONLY', 'K1'),
  ('FNULL', NULL), ('FEMPTY', ''), ('FBLANK', '   '), ('FMISSING', 'NOSTEP'), ('M1', 'MJ1'),
  ('LB', 'LBJ'), ('CJ', 'J1'), ('CS', 'S1'), ('PLANS', 'J1'), ('PX', 'J1');
INSERT INTO JOBSTEP000 (PROCPLANID, JSID, NEXTJSID) VALUES
  ('P', 'O1', 'O2'), ('P', 'O2', NULL), ('A', 'OA1', ''),
  ('TRIM', 'TJ1', ' TJ2 '), ('TRIM', 'TJ2', NULL),
  ('CHAIN', 'J1', 'J2'), ('CHAIN', 'J2', 'J3'), ('CHAIN', 'J3', '   '),
  ('OPSONLY', 'K1', NULL), ('M1', 'MJ1', NULL), ('LB', 'LBJ', NULL),
  ('CJ', 'J1', 'J2'), ('CJ', 'J2', 'J1'), ('CS', 'S1', 'S1'),
  ('PLANS', 'J1', NULL), ('PX', 'J1', NULL);
UPDATE JOBSTEP000 SET RESID1 = 'DRILL' WHERE PROCPLANID = 'P' AND JSID = 'O1';
INSERT INTO JOBSTEP000 (PROCPLANID, JSID, RESID1) VALUES ('', 'O1', 'GHOST');
)sql";
    }
};

// One structure to load and the text it must give.
struct TreeCase
{
    // Becomes part of the gtest name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    const char *root;
    // Passed to Load(): with false, the expected trees hold parts only.
    bool operations;
    // A raw string here starts with the line break after its opening bracket, which is why the
    // test puts "\n" before the actual text.
    const char *tree;
};

// Shares Load's static database members, but gtest counts it as a suite of its own, so the file is
// written and removed once for each of the two.
class LoadTree : public Load, public testing::WithParamInterface<TreeCase>
{
};

TEST_P(LoadTree, BuildsTheExpectedStructure)
{
    const TreeCase &c = GetParam();
    const std::shared_ptr<TPart> root = Part(c.root);
    root->Load(c.operations);
    EXPECT_EQ("\n" + TreeText(*root), c.tree);
    // Loading gives a plan to the children only; the root has no parent and keeps its empty one.
    EXPECT_EQ(root->ProcPlan(), "");
    EXPECT_EQ(ForeignPlans(*root), "") << "every child carries its parent's identifier as plan";
}

// In each tree the materials of a part come before its operations. A part counts as a loop only if
// it is among its own ancestors: SUB is loaded in full under both SA and SB, while the second LA
// in LA, LB, LA is listed once more, marked and not opened. The load then carries on with the next
// line, as AFTER below SELFP shows. Steps are compared within their plan, so J1 of PX does not
// clash with J1 of PLANS.
const TreeCase kTrees[] = {
    {"WorkedExample", "P", true, R"(
TPart 'P' 1 Manufactured
  TPart 'A' 1 Manufactured
    TPart 'A1' 2 Purchased
    TProc 'OA1' 3
  TPart 'B' 2 Purchased
  TProc 'O1' 3
  TProc 'O2' 3
)"},
    {"WorkedExampleWithoutOperations", "P", false, R"(
TPart 'P' 1 Manufactured
  TPart 'A' 1 Manufactured
    TPart 'A1' 2 Purchased
  TPart 'B' 2 Purchased
)"},
    {"SharedSubAssemblyIsLoadedInEachBranch", "S", false, R"(
TPart 'S' 1 Manufactured
  TPart 'SA' 1 Manufactured
    TPart 'SUB' 1 Manufactured
      TPart 'SUB1' 2 Purchased
  TPart 'SB' 1 Manufactured
    TPart 'SUB' 1 Manufactured
      TPart 'SUB1' 2 Purchased
)"},
    {"SameComponentOnTwoLines", "TWICE", false, R"(
TPart 'TWICE' 1 Manufactured
  TPart 'C' 2 Purchased
  TPart 'C' 2 Purchased
)"},
    {"EmptyLinesAreSkipped", "GAPS", false, R"(
TPart 'GAPS' 1 Manufactured
  TPart 'G1' 2 Purchased
  TPart 'G2' 2 Purchased
)"},
    {"IdentifiersAreTrimmed", "TRIM", true, R"(
TPart 'TRIM' 1 Manufactured
  TPart 'T1' 2 Purchased
  TProc 'TJ1' 3
  TProc 'TJ2' 3
)"},
    {"ChainInOrder", "CHAIN", true, R"(
TPart 'CHAIN' 1 Manufactured
  TProc 'J1' 3
  TProc 'J2' 3
  TProc 'J3' 3
)"},
    {"OnlyOperations", "OPSONLY", true, R"(
TPart 'OPSONLY' 1 Manufactured
  TProc 'K1' 3
)"},
    {"OnlyOperationsNotAsked", "OPSONLY", false, R"(
TPart 'OPSONLY' 2 Purchased
)"},
    {"FirstJsNull", "FNULL", true, "\nTPart 'FNULL' 2 Purchased\n"},
    {"FirstJsEmpty", "FEMPTY", true, "\nTPart 'FEMPTY' 2 Purchased\n"},
    {"FirstJsBlank", "FBLANK", true, "\nTPart 'FBLANK' 2 Purchased\n"},
    {"NoPlanRow", "NOPLAN", true, "\nTPart 'NOPLAN' 2 Purchased\n"},
    // The first step exists only as a name: the operation is still listed.
    {"FirstJsWithoutJobStep", "FMISSING", true, R"(
TPart 'FMISSING' 1 Manufactured
  TProc 'NOSTEP' 3
)"},
    {"MaterialWithPlanGetsOperations", "MAT", true, R"(
TPart 'MAT' 1 Manufactured
  TPart 'M1' 1 Manufactured
    TProc 'MJ1' 3
  TPart 'M2' 2 Purchased
)"},
    {"SelfLoop", "SELFP", true, R"(
TPart 'SELFP' 1 Manufactured
  TPart 'SELFP' 2 Purchased (loop)
  TPart 'AFTER' 2 Purchased
)"},
    {"IndirectLoop", "LA", true, R"(
TPart 'LA' 1 Manufactured
  TPart 'LB' 1 Manufactured
    TPart 'LA' 2 Purchased (loop)
    TProc 'LBJ' 3
)"},
    {"LoopBelowTheRoot", "LR", false, R"(
TPart 'LR' 1 Manufactured
  TPart 'LA' 1 Manufactured
    TPart 'LB' 1 Manufactured
      TPart 'LA' 2 Purchased (loop)
)"},
    {"ChainLoop", "CJ", true, R"(
TPart 'CJ' 1 Manufactured
  TProc 'J1' 3
  TProc 'J2' 3
  TProc 'J1' 3 (loop)
)"},
    {"SelfReferencingStep", "CS", true, R"(
TPart 'CS' 1 Manufactured
  TProc 'S1' 3
  TProc 'S1' 3 (loop)
)"},
    {"SameStepInAnotherPlanIsNoLoop", "PLANS", true, R"(
TPart 'PLANS' 1 Manufactured
  TPart 'PX' 1 Manufactured
    TProc 'J1' 3
  TProc 'J1' 3
)"},
};

// The name function replaces gtest's default index, so that a failing tree is reported by its case
// name.
INSTANTIATE_TEST_SUITE_P(Structures, LoadTree, testing::ValuesIn(kTrees),
                         [](const testing::TestParamInfo<TreeCase> &tested) {
                             return std::string(tested.param.name);
                         });

TEST_F(Load, SecondLoadAppendsEverythingAgain)
{
    const std::shared_ptr<TPart> root = Part("P");
    root->Load(true);
    root->Load(true);
    EXPECT_EQ("\n" + TreeText(*root), R"(
TPart 'P' 1 Manufactured
  TPart 'A' 1 Manufactured
    TPart 'A1' 2 Purchased
    TProc 'OA1' 3
  TPart 'B' 2 Purchased
  TProc 'O1' 3
  TProc 'O2' 3
  TPart 'A' 1 Manufactured
    TPart 'A1' 2 Purchased
    TProc 'OA1' 3
  TPart 'B' 2 Purchased
  TProc 'O1' 3
  TProc 'O2' 3
)");
    // One load of P adds four entries, A, B, O1 and O2, so index 4 is the A of the second load. It
    // must be a new object, not the first A listed twice.
    EXPECT_NE(root->BOM()[0].Part(), root->BOM()[4].Part());
}

TEST_F(Load, APartOfAnotherActionsLoadLoadsAsAFreshPartOfItsIdentifier)
{
    // Read key by key: each action numbers its identifiers in the order it meets them, so that
    // the part taken from the first action's load has the number of another text in the second.
    UserAction::SetBulkReadMode(UserAction::BulkReads::Never);
    std::shared_ptr<TPart> s = Part("S");
    {
        // The action lives only in this block; its numbering ends with it, while the parts it
        // loaded live on.
        const UserAction first(MainModule::gConnection);
        s->Load(true);
    }
    const std::shared_ptr<TPart> sa = s->BOM()[0].Part();
    ASSERT_EQ(sa->ID(), "SA");
    // The yardstick: a part with the same identifier that never belonged to the first action. It
    // is loaded here and again below, so both parts end up with two loads.
    const std::shared_ptr<TPart> fresh = Part("SA");
    fresh->Load(true);
    {
        const UserAction second(MainModule::gConnection);
        // The part itself is dropped at once; it is loaded only so that the second action numbers
        // P and then A, just as the first one numbered S and then SA.
        Part("P")->Load(true);
        UserAction::Cache *cache = UserAction::ActiveCache(MainModule::gConnection.get());
        ASSERT_NE(cache, nullptr);
        // Without this clash of numbers the comparison below would pass without proving anything.
        ASSERT_EQ(cache->Intern("A").Number(), sa->IDKey().Number()) << "the case this guards";
        // If the old number were taken as it stands, SA would receive the lines of A, which are A1
        // and OA1, instead of SUB.
        sa->Load(true);
        fresh->Load(true);
    }
    UserAction::SetBulkReadMode(UserAction::BulkReads::AsNeeded);
    EXPECT_EQ(TreeText(*sa), TreeText(*fresh));
    EXPECT_EQ(sa->BOM().size(), 2u);  // SUB twice, as a second load appends
}

// The lines of TWICE hold 2 and 5. Quantity() looks its line up by plan and identifier, which are
// equal for both parts, so both find the first line and answer 2.
TEST_F(Load, SameComponentTwiceReportsTheFirstLinesQuantity)
{
    const std::shared_ptr<TPart> root = Part("TWICE");
    root->Load(false);
    ASSERT_EQ(root->BOM().size(), 2u);
    EXPECT_EQ(root->BOM()[0].Part()->Quantity(), 2);
    EXPECT_EQ(root->BOM()[1].Part()->Quantity(), 2);
}

TEST_F(Load, LoopNotesSayWhereTheDataComesBack)
{
    const std::shared_ptr<TPart> bom = Part("LA");
    bom->Load(true);
    // Only a reference into the tree: bom has to stay alive while lb is used.
    const TPart &lb = *bom->BOM().at(0).Part();
    EXPECT_EQ(lb.LoopNote(), "");
    EXPECT_EQ(lb.BOM().at(0).LoopNote(),
              "Loop: LA is already used above this place in its own bill of materials.");
    EXPECT_EQ(lb.BOM().at(1).LoopNote(), "");

    const std::shared_ptr<TPart> chain = Part("CJ");
    chain->Load(true);
    EXPECT_EQ(chain->BOM().at(1).LoopNote(), "");
    // Index 2 is the repeated J1, after J1 and J2. Only the entry that closes the loop carries a
    // note.
    EXPECT_EQ(chain->BOM().at(2).LoopNote(),
              "Loop: the chain of job steps of plan CJ comes back to J1 here.");
}

TEST_F(Load, OperationsOfALoadedPartCarryOnlyTheirOwnResources)
{
    // O1 is created with its ID first, when the job step ('', 'O1') still matches.
    const std::shared_ptr<TPart> root = Part("P");
    root->Load(true);
    // The materials A and B take indexes 0 and 1, so the first operation is at 2.
    const BomItem &o1 = root->BOM().at(2);
    ASSERT_STREQ(o1.TypeName(), "TProc");
    EXPECT_EQ(o1.Part(), nullptr);
    EXPECT_EQ(ResourceTexts(*o1.Proc()), std::vector<std::string>{"DRILL"});
}

TEST_F(Load, APartHeldElsewhereKeepsItsStructureWhenTheRootGoes)
{
    std::shared_ptr<TPart> root = Part("P");
    root->Load(true);
    const std::shared_ptr<TPart> a = root->BOM().at(0).Part();
    // Frees P, B, O1 and O2. What is left hangs on a: the parts A and A1 and the operation OA1,
    // hence the counts 2 and 1 below.
    root.reset();
    EXPECT_EQ("\n" + TreeText(*a), R"(
TPart 'A' 1 Manufactured
  TPart 'A1' 2 Purchased
  TProc 'OA1' 3
)");
    EXPECT_EQ(TPart::LiveCount(), 2);
    EXPECT_EQ(TProc::LiveCount(), 1);
}

}  // namespace
