// The members of a part: what a new part holds, and what each lookup answers from the database.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ModelSuite.h"
#include "model/UserAction.h"
#include "start/MainModule.h"

namespace {

class PartMembers : public ModelSuite<PartMembers>
{
public:
    static constexpr const char *kName = "part_members";
    static std::string Sql()
    {
        return ModelDatabase::Tables() + R"sql(
INSERT INTO PART000 VALUES ('GEAR', ' Gear box ', 'GEAR'), ('NULLD', NULL, NULL),
  ('EMPTYD', '', NULL), ('BLANKD', '   ', NULL), ('TABD', char(9) || 'Tabbed' || char(9), NULL),
  ('X', 'Part X', NULL), ('DUPD', 'First', NULL), ('DUPD', 'Second', NULL);
INSERT INTO MATL001 VALUES ('NULLD', 'Steel from materials', 1), ('EMPTYD', 'Empty fallback', 2),
  ('BLANKD', 'Blank fallback', 3), ('MONLY', ' Bolt M8 ', 40), ('GEAR', 'never shown', 5),
  ('NULLQ', NULL, NULL), ('HALF', 'Half', 0.5);
INSERT INTO BOM000 VALUES ('GEAR', 'BOLT', 2.5), ('GEAR', 'NUT', NULL), ('GEAR', 'DUP', 3),
  ('GEAR', 'DUP', 7), ('', 'LOOSE', 9);
INSERT INTO BOM000 VALUES ('PUMP', ' M10 ', 8), ('PUMP', '  TWIN', 6), ('PUMP', 'TWIN', 1),
  ('PUMP', 'ONCE', 4), ('PUMP', 'ONCE ', 5), ('PUMP', char(9) || 'TAB', 3);
)sql";
    }
};

/// How a member reads: without an action (straight from the store), in one action looking up
/// one key at a time, and in one action whose lookups read their commands in bulk.
struct ReadMode
{
    const char *mode;
    bool inAction;
    UserAction::BulkReads bulk;
};
const ReadMode kReadModes[] = {{"no action", false, UserAction::BulkReads::AsNeeded},
                               {"one action", true, UserAction::BulkReads::Never},
                               {"one action, read in bulk", true, UserAction::BulkReads::Always}};

TEST_F(PartMembers, NewPartHoldsOnlyItsStartingState)
{
    const std::shared_ptr<TPart> part = TPart::Create(MainModule::gConnection);
    EXPECT_EQ(part->ID(), "");
    EXPECT_EQ(part->ProcPlan(), "");
    EXPECT_EQ(part->PartType(), "Purchased");
    EXPECT_EQ(part->Tag(), 2);
    EXPECT_EQ(part->TreeIndex(), -1);
    EXPECT_TRUE(part->BOM().empty());
    EXPECT_EQ(part->LoopNote(), "");
}

struct DescriptionCase
{
    const char *id;
    const char *expected;
};

TEST_F(PartMembers, DescriptionFallsBackFromPartsToMaterialsToIdentifier)
{
    const DescriptionCase cases[] = {
        {"GEAR", "Gear box"},               // surrounding spaces removed; materials not read
        {"NULLD", "Steel from materials"},  // Null in PART000
        {"EMPTYD", "Empty fallback"},       // empty text in PART000
        {"BLANKD", "Blank fallback"},       // only spaces in PART000
        {"MONLY", "Bolt M8"},               // only in MATL001, trimmed too
        {"NOWHERE", "NOWHERE"},             // in neither table
        {" X ", " X "},                     // compared and shown unchanged
        {"TABD", "\tTabbed\t"},             // only space characters are trimmed
        {"DUPD", "First"},                  // first row of several
        {"", ""},                           // nothing to fall back on
    };
    // Within an action the answers are kept by the number of the identifier: read twice, from
    // the store and then from what is kept (the empty answers of the fallbacks included), one
    // by one and read in bulk, alike; and the same through a second object of the same text.
    for (const ReadMode &m : kReadModes) {
        SCOPED_TRACE(m.mode);
        UserAction::SetBulkReadMode(m.bulk);
        std::optional<UserAction> action;
        if (m.inAction)
            action.emplace(MainModule::gConnection);
        for (const int pass : {1, 2}) {
            for (const DescriptionCase &c : cases) {
                SCOPED_TRACE(std::string("ID '") + c.id + "', pass " + std::to_string(pass));
                EXPECT_EQ(Part(c.id)->Description(), c.expected);
            }
        }
    }
    UserAction::SetBulkReadMode(UserAction::BulkReads::AsNeeded);
}

struct QuantityCase
{
    const char *id;
    const char *plan;
    double quantity;
};

TEST_F(PartMembers, QuantityComesFromTheLineInTheParentsPlan)
{
    const QuantityCase cases[] = {
        {"BOLT", "GEAR", 2.5}, {"NUT", "GEAR", 0},  // Null quantity
        {"DUP", "GEAR", 3},                         // first of two lines
        {"BOLT", "", 0},                            // the window's part: no parent plan
        {"LOOSE", "", 9},                           // ...which matches a line with empty plan
        {"BOLT", "OTHER", 0},                       // no such line
    };
    for (const QuantityCase &c : cases) {
        SCOPED_TRACE(std::string(c.id) + " in plan '" + c.plan + "'");
        EXPECT_EQ(Part(c.id, c.plan)->Quantity(), c.quantity);
    }
}

// The load makes a part of a line's material identifier without its surrounding spaces; its
// quantity is that of the first line, in the order stored, whose identifier so trimmed is the
// part's: the same with the action's cache off and on, and read in bulk.
TEST_F(PartMembers, QuantityComesFromTheFirstLineWhoseTrimmedMaterialIsThePart)
{
    const QuantityCase cases[] = {
        {"M10", "PUMP", 8},   // stored as ' M10 '
        {"TWIN", "PUMP", 6},  // '  TWIN' stored before 'TWIN'
        {"ONCE", "PUMP", 4},  // 'ONCE' stored before 'ONCE '
        {"TAB", "PUMP", 0},   // only spaces are trimmed, as the load trims them
        {"BOLT", "GEAR", 2.5}, {"DUP", "GEAR", 3},
    };
    for (const ReadMode &m : kReadModes) {
        SCOPED_TRACE(m.mode);
        UserAction::SetBulkReadMode(m.bulk);
        std::optional<UserAction> action;
        if (m.inAction)
            action.emplace(MainModule::gConnection);
        for (const QuantityCase &c : cases) {
            SCOPED_TRACE(std::string(c.id) + " in plan '" + c.plan + "'");
            EXPECT_EQ(Part(c.id, c.plan)->Quantity(), c.quantity);
        }
    }
    UserAction::SetBulkReadMode(UserAction::BulkReads::AsNeeded);
}

TEST_F(PartMembers, QuantityOnHandComesFromMaterials)
{
    const QuantityCase cases[] = {
        {"MONLY", "", 40}, {"HALF", "", 0.5},
        {"GEAR", "", 5},   {"NOWHERE", "", 0},  // no MATL001 row
        {"NULLQ", "", 0},                       // Null
    };
    for (const QuantityCase &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Part(c.id)->QuantityOnHand(), c.quantity);
    }
}

TEST_F(PartMembers, ReassignedIdentifierIsUsedByEveryLaterLookup)
{
    const std::shared_ptr<TPart> part = Part("GEAR");
    EXPECT_EQ(part->Description(), "Gear box");
    part->SetID("MONLY");
    EXPECT_EQ(part->ID(), "MONLY");
    EXPECT_EQ(part->Description(), "Bolt M8");
    EXPECT_EQ(part->QuantityOnHand(), 40);
}

TEST_F(PartMembers, EveryReadQueriesAgain)
{
    const std::shared_ptr<TPart> part = Part("GEAR");
    const auto before = Db().Queries();
    EXPECT_EQ(part->Description(), "Gear box");
    EXPECT_EQ(part->Description(), "Gear box");
    EXPECT_EQ(Db().Queries() - before, 2u);
}

TEST_F(PartMembers, PartWithoutConnectionAnswersDefaults)
{
    // A part made while no connection exists must not crash; it knows only what it stores.
    const std::shared_ptr<ado::Connection> saved = MainModule::gConnection;
    MainModule::gConnection.reset();
    const std::shared_ptr<TPart> part = Part("GEAR", "P");
    MainModule::gConnection = saved;

    EXPECT_EQ(part->Description(), "GEAR");
    EXPECT_EQ(part->Quantity(), 0);
    EXPECT_EQ(part->QuantityOnHand(), 0);
    part->Load(true);
    EXPECT_TRUE(part->BOM().empty());
    EXPECT_EQ(part->PartType(), "Purchased");
}

}  // namespace
