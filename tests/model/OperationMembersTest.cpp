// The members of an operation: its starting state, its lookups, its resources and NextJS.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelSuite.h"
#include "TreeText.h"

namespace {

using Strings = std::vector<std::string>;

// Checks what an operation answers from the database for its pair of plan and step identifier.
// Three suites each open their own database: this one uses the model's usual tables, the other two
// declare the TYPE column as DOUBLE and as TEXT to test its conversion. The type read from the job
// step also selects the setup table, so a wrong conversion would show in Setup() too. The cases
// sit in tables that are run in a loop, with a trace naming the row that failed.
class OperationMembers : public ModelSuite<OperationMembers>
{
public:
    static constexpr const char *kName = "operation_members";
    static std::string Sql()
    {
        // Tables() brings setup tables for types 0 and 3 only, so the one for type -1 is made
        // here, quoted because of the minus sign. The job step values are plan, step, description,
        // next step, type, step time text and six resources.
        return ModelDatabase::Tables() + R"sql(
CREATE TABLE "JS-1VR000" (PROCPLANID TEXT(20), JSID TEXT(20), STIMEXP TEXT(20));
INSERT INTO JOBSTEP000 VALUES
  ('P', 'J1', ' Drill holes ', 'J2', 3, ' 1.5 min ', 'R1', NULL, '   ', 'R4', '', 'R6'),
  ('P', 'J2', 'Mill', ' J3 ', NULL, '2 min', ' R2 ', NULL, NULL, NULL, NULL, NULL),
  ('P', 'J3', 'Deburr', '', 12, '', NULL, NULL, NULL, NULL, NULL, NULL),
  ('P', 'J4', 'Negative type', NULL, -1, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('P', 'J5', NULL, '   ', 3, NULL, 'R5', 'R5', NULL, NULL, NULL, NULL),
  ('P', 'SELF', 'Self', 'SELF', 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('', 'J1', 'Twin with empty plan', NULL, 0, NULL, 'GHOST', NULL, NULL, NULL, NULL, NULL);
INSERT INTO JS3VR000 VALUES ('P', 'J1', ' 10 min '), ('P', 'J5', NULL);
INSERT INTO JS0VR000 VALUES ('P', 'J2', '5 min'), ('P', 'NOROW', '7 min');
INSERT INTO "JS-1VR000" VALUES ('P', 'J4', 'negative');
)sql";
    }
};

TEST_F(OperationMembers, NewOperationHoldsOnlyItsStartingState)
{
    // Made without the Proc() helper, which would already assign an identifier and a plan.
    const std::shared_ptr<TProc> op = TProc::Create(MainModule::gConnection);
    EXPECT_EQ(op->ID(), "");
    EXPECT_EQ(op->ProcPlan(), "");
    EXPECT_EQ(op->TreeIndex(), -1);
    EXPECT_TRUE(op->Resources().empty());
    EXPECT_EQ(op->Tag(), 3);
    EXPECT_EQ(op->LoopNote(), "");
}

// The pair to look up and the four answers expected for it.
struct LookupCase
{
    const char *plan;
    const char *id;
    const char *description;
    // The text from the job step's sixth column, such as '1.5 min', not its identifier.
    const char *step;
    std::int16_t type;
    const char *setup;
};

// J1 has type 3, so its setup is read from JS3VR000, where ' 10 min ' is trimmed to '10 min'. A
// missing table, a missing row and a Null all give empty text.
TEST_F(OperationMembers, LookupsReadTheirJobStepAndSetupTable)
{
    const LookupCase cases[] = {
        {"P", "J1", "Drill holes", "1.5 min", 3, "10 min"},
        {"P", "J2", "Mill", "2 min", 0, "5 min"},  // Null type reads JS0VR000
        {"P", "J3", "Deburr", "", 12, ""},         // JS12VR000 does not exist
        {"P", "J4", "Negative type", "", -1, "negative"},
        {"P", "J5", "", "", 3, ""},          // Nulls everywhere
        {"P", "NOROW", "", "", 0, "7 min"},  // no job step: type 0 all the same
        {"Q", "J1", "", "", 0, ""},          // known nowhere
    };
    for (const LookupCase &c : cases) {
        SCOPED_TRACE(std::string(c.plan) + "/" + c.id);
        const std::shared_ptr<TProc> op = Proc(c.plan, c.id);
        EXPECT_EQ(op->Description(), c.description);
        EXPECT_EQ(op->Step(), c.step);
        EXPECT_EQ(op->ProcType(), c.type);
        EXPECT_EQ(op->Setup(), c.setup);
    }
}

struct NextCase
{
    const char *id;
    const char *next;  // nullptr: end of the chain
};

TEST_F(OperationMembers, NextJsFollowsTheChainWithinThePlan)
{
    const NextCase cases[] = {
        {"J1", "J2"},       {"J2", "J3"},  // surrounding spaces removed
        {"J3", nullptr},                   // empty text
        {"J4", nullptr},                   // Null
        {"J5", nullptr},                   // only spaces
        {"SELF", "SELF"},                  // no test for loops here: loading guards against them
        {"NOROW", nullptr},
    };
    for (const NextCase &c : cases) {
        SCOPED_TRACE(c.id);
        // The operation asked is a temporary that is gone after this line, so the next one must
        // stand on its own.
        const std::shared_ptr<TProc> next = Proc("P", c.id)->NextJS();
        if (c.next == nullptr) {
            EXPECT_EQ(next, nullptr);
        } else {
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->ID(), c.next);
            EXPECT_EQ(next->ProcPlan(), "P");
            EXPECT_EQ(next->TreeIndex(), -1);
        }
    }
}

// Asking for the next step twice gives two separate objects, and the second is as complete as the
// first, resources included.
TEST_F(OperationMembers, NextJsMakesANewObjectEveryTime)
{
    const std::shared_ptr<TProc> op = Proc("P", "J1");
    const std::shared_ptr<TProc> first = op->NextJS();
    const std::shared_ptr<TProc> second = op->NextJS();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->ID(), "J2");
    EXPECT_EQ(ResourceTexts(*second), Strings{"R2"});
}

struct ResourceCase
{
    const char *plan;
    const char *id;
    // Expected texts in column order, from the first resource column to the sixth.
    Strings resources;
};

TEST_F(OperationMembers, ResourcesListTheFilledColumnsInOrder)
{
    const ResourceCase cases[] = {
        {"P", "J1", {"R1", "R4", "R6"}},  // Null, blanks and empty text skipped
        {"P", "J2", {"R2"}},              // trimmed
        {"P", "J5", {"R5", "R5"}},        // equal texts kept as often as they occur
        {"P", "J3", {}},
        {"P", "NOROW", {}},
        {"", "J1", {"GHOST"}},  // a job step with an empty plan is a job step like any other
    };
    for (const ResourceCase &c : cases) {
        SCOPED_TRACE(std::string(c.plan) + "/" + c.id);
        EXPECT_EQ(ResourceTexts(*Proc(c.plan, c.id)), c.resources);
    }
}

// The plan and the identifier are set one after the other, so the operation passes through pairs
// that belong to other job steps. Each assignment must replace the list, never add to it.
TEST_F(OperationMembers, ResourcesAlwaysDescribeThePairHeldNow)
{
    const std::shared_ptr<TProc> op = TProc::Create(MainModule::gConnection);
    op->SetID("J1");  // plan still empty: the job step ('', 'J1') answers
    EXPECT_EQ(ResourceTexts(*op), Strings{"GHOST"});
    op->SetProcPlan("P");  // the twin's resources must not stay in the list
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the commas inside the braces.
    EXPECT_EQ(ResourceTexts(*op), (Strings{"R1", "R4", "R6"}));
    op->SetID("J1");  // a repeated assignment does not list them twice
    EXPECT_EQ(ResourceTexts(*op), (Strings{"R1", "R4", "R6"}));
    op->SetProcPlan("Q");  // no job step: empty, not the old list
    EXPECT_TRUE(op->Resources().empty());
    EXPECT_EQ(op->ProcPlan(), "Q");
}

// ProcType of values that a SMALLINT column cannot hold: a DOUBLE and a TEXT column.
class ProcTypeConversion : public ModelSuite<ProcTypeConversion>
{
public:
    static constexpr const char *kName = "proc_type";
    static std::string Sql()
    {
        // Does not start from Tables(), which already creates a JOBSTEP000 with its own TYPE
        // column.
        return R"sql(
CREATE TABLE JOBSTEP000 (PROCPLANID TEXT(20), JSID TEXT(20), TYPE DOUBLE);
CREATE TABLE JS2VR000 (PROCPLANID TEXT(20), JSID TEXT(20), STIMEXP TEXT(20));
INSERT INTO JOBSTEP000 VALUES ('D', 'half down', 2.5), ('D', 'half up', 3.5),
  ('D', 'minus half', -2.5), ('D', 'fraction', 2.7), ('D', 'too big', 40000),
  ('D', 'largest', 32767), ('D', 'smallest', -32768), ('D', 'rounds too big', 32767.5),
  ('D', 'rounds to smallest', -32768.5), ('D', 'null', NULL);
INSERT INTO JS2VR000 VALUES ('D', 'half down', 'two');
)sql";
    }
};

// A step identifier and the type expected for it, used by both conversion suites.
struct TypeCase
{
    const char *id;
    std::int16_t type;
};

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is tested after
// rounding: 32767.5 becomes 32768, which does not fit and gives 0, while -32768.5 becomes -32768
// and is kept.
TEST_F(ProcTypeConversion, RoundsHalfToEvenAndRejectsOutOfRange)
{
    const TypeCase cases[] = {
        {"half down", 2},     {"half up", 4},        {"minus half", -2},
        {"fraction", 3},      {"too big", 0},        {"largest", 32767},
        {"smallest", -32768}, {"rounds too big", 0}, {"rounds to smallest", -32768},
        {"null", 0},
    };
    for (const TypeCase &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Proc("D", c.id)->ProcType(), c.type);
    }
    // The setup table follows the rounded type: 2.5 becomes 2, so JS2VR000 is read.
    EXPECT_EQ(Proc("D", "half down")->Setup(), "two");
}

// The same conversion with TYPE declared as text, so that the number must first be read out of a
// string.
class ProcTypeFromText : public ModelSuite<ProcTypeFromText>
{
public:
    static constexpr const char *kName = "proc_type_text";
    static std::string Sql()
    {
        return R"sql(
CREATE TABLE JOBSTEP000 (PROCPLANID TEXT(20), JSID TEXT(20), TYPE TEXT(20));
INSERT INTO JOBSTEP000 VALUES ('T', 'twelve', '12'), ('T', 'padded', ' 7 '), ('T', 'word', 'abc'),
  ('T', 'empty', ''), ('T', 'half', '4.5'), ('T', 'huge', '1e10');
)sql";
    }
};

// Text that is no number gives 0, and spaces around a number do no harm. Once read, the value
// follows the same rules as a DOUBLE: '4.5' rounds to the even 4, and '1e10' is a valid number but
// out of range, so it gives 0.
TEST_F(ProcTypeFromText, TextThatHoldsANumberIsConverted)
{
    const TypeCase cases[] = {
        {"twelve", 12}, {"padded", 7}, {"word", 0}, {"empty", 0}, {"half", 4}, {"huge", 0},
    };
    for (const TypeCase &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Proc("T", c.id)->ProcType(), c.type);
    }
}

}  // namespace
