// How many queries each read and each load runs: outside a user action no attribute is cached,
// loading reads no description or quantity, every assignment of an operation loads its
// resources once, and an operation that loading creates loads them once for its pair. Within
// one user action a lookup already answered does not reach the store again.

#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ModelSuite.h"
#include "TreeText.h"
#include "model/UserAction.h"

namespace {

class QueryCount : public ModelSuite<QueryCount>
{
public:
    static constexpr const char *kName = "query_count";
    static std::string Sql()
    {
        return ModelDatabase::Tables() + R"sql(
INSERT INTO PART000 VALUES ('P', 'Assembly', 'P');
INSERT INTO MATL001 VALUES ('M', 'Material', 4);
INSERT INTO BOM000 VALUES ('P', 'A', 1), ('P', 'B', 1), ('A', 'A1', 1), ('P', 'M', 2), ('L', 'L', 1);
INSERT INTO PROCPLN000 VALUES ('P', 'O1'), ('A', 'OA1'), ('CHAIN', 'J1');
INSERT INTO JOBSTEP000 (PROCPLANID, JSID, NEXTJSID, TYPE) VALUES
  ('P', 'O1', 'O2', 3), ('P', 'O2', NULL, 3), ('A', 'OA1', NULL, 0),
  ('CHAIN', 'J1', 'J2', 0), ('CHAIN', 'J2', 'J3', 0), ('CHAIN', 'J3', NULL, 0);
)sql";
    }
};

struct CountCase
{
    const char *what;
    std::function<void()> action;
    std::uint64_t queries;
};

/// Loading runs per part one BOM000 query; with operations one FIRSTJS query per part and, per
/// operation, one resource query for its pair and one NEXTJSID query. (Assigning ID and then
/// ProcPlan, as the creators once did, ran a second resource query for the step under an
/// empty plan, whose answer the second assignment always replaced.)
std::uint64_t LoadQueries(std::uint64_t parts, std::uint64_t operations, bool withOperations)
{
    return withOperations ? 2 * parts + 2 * operations : parts;
}

TEST_F(QueryCount, EachReadAndLoadRunsWhatItMust)
{
    const std::shared_ptr<TPart> part = Part("A", "P");
    const std::shared_ptr<TPart> material = Part("M", "P");
    const std::shared_ptr<TProc> op = Proc("P", "O1");
    const std::shared_ptr<TProc> last = Proc("P", "O2");
    const auto load = [](const char *id, bool operations) {
        return [id, operations] { Part(id)->Load(operations); };
    };

    const CountCase cases[] = {
        {"Description found in PART000", [&] { (void)Part("P")->Description(); }, 1},
        {"Description from MATL001", [&] { (void)material->Description(); }, 2},
        {"Description known nowhere", [&] { (void)part->Description(); }, 2},
        {"Quantity", [&] { (void)part->Quantity(); }, 1},
        {"QuantityOnHand", [&] { (void)material->QuantityOnHand(); }, 1},
        {"stored members",
         [&] {
             (void)part->ID();
             (void)part->ProcPlan();
             (void)part->PartType();
             (void)part->Tag();
             (void)part->TreeIndex();
             (void)part->BOM();
             (void)op->Resources();
             (void)op->Tag();
         },
         0},
        {"TProc Description", [&] { (void)op->Description(); }, 1},
        {"ProcType", [&] { (void)op->ProcType(); }, 1},
        {"Step", [&] { (void)op->Step(); }, 1},
        {"Setup", [&] { (void)op->Setup(); }, 2},
        {"NextJS at the end", [&] { (void)last->NextJS(); }, 1},
        {"NextJS with a next step", [&] { (void)op->NextJS(); }, 2},
        {"SetID", [&] { op->SetID("O1"); }, 1},
        {"SetProcPlan", [&] { op->SetProcPlan("P"); }, 1},
        {"load a purchased part", load("M", false), LoadQueries(1, 0, false)},
        {"load a purchased part with operations", load("M", true), LoadQueries(1, 0, true)},
        {"load a chain of three", load("CHAIN", true), LoadQueries(1, 3, true)},
        {"load P without operations", load("P", false), LoadQueries(5, 0, false)},
        {"load P with operations", load("P", true), LoadQueries(5, 3, true)},
        // The part that closes a loop is appended but not loaded: it runs no query.
        {"load a self-loop", load("L", true), LoadQueries(1, 0, true)},
    };
    for (const CountCase &c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint64_t before = Db().Queries();
        c.action();
        EXPECT_EQ(Db().Queries() - before, c.queries);
    }
}

TEST_F(QueryCount, WithinOneUserActionALookupReachesTheStoreOnce)
{
    const std::shared_ptr<TPart> part = Part("P");
    const std::shared_ptr<TProc> op = Proc("P", "O1");
    const auto inOneAction = [](const std::function<void()> &action) {
        return [action] {
            const UserAction scope(MainModule::gConnection);
            action();
            action();
        };
    };
    const CountCase cases[] = {
        {"Description twice", inOneAction([&] { (void)part->Description(); }), 1},
        // Both tables read once: their empty answers are kept too.
        {"a description in neither table twice",
         inOneAction([] { (void)Part("NONE")->Description(); }), 2},
        {"Setup twice", inOneAction([&] { (void)op->Setup(); }), 2},
        {"NextJS twice", inOneAction([&] { (void)op->NextJS(); }), 2},
        {"load P twice", inOneAction([] { Part("P")->Load(true); }), LoadQueries(5, 3, true)},
        {"load the chain twice", inOneAction([] { Part("CHAIN")->Load(true); }),
         LoadQueries(1, 3, true)},
    };
    for (const CountCase &c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint64_t before = Db().Queries();
        c.action();
        EXPECT_EQ(Db().Queries() - before, c.queries);
    }
    // What only loading reads can be let go: a second load reads it again, and finds the same.
    {
        const UserAction scope(MainModule::gConnection);
        const std::uint64_t before = Db().Queries();
        const std::shared_ptr<TPart> first = Part("P");
        first->Load(true);
        TPart::ForgetLoadAnswers(MainModule::gConnection.get());
        const std::shared_ptr<TPart> second = Part("P");
        second->Load(true);
        EXPECT_EQ(Db().Queries() - before, 2 * LoadQueries(5, 3, true));
        EXPECT_EQ(TreeText(*second), TreeText(*first));
    }
    // With the cache off, every lookup reaches the store, as outside an action.
    UserAction::SetCacheEnabled(false);
    const std::uint64_t before = Db().Queries();
    inOneAction([] { Part("P")->Load(true); })();
    UserAction::SetCacheEnabled(true);
    EXPECT_EQ(Db().Queries() - before, 2 * LoadQueries(5, 3, true));
}

}  // namespace
