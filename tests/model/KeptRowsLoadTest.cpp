// A load whose tables are mirrored during it takes its bulk answers from the rows as they stream
// into the mirror: the tree, the texts and the details are those of a load that looks every key
// up in the store, for keys that are Null, numbers, spaced, or repeated out of order; a click
// after the load finds its rows through the indexes built then. The window's load builds every
// index its clicks use before it returns, so that no click on its thread waits for one.

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "MirrorIndexes.h"
#include "ModelDatabase.h"
#include "TreeText.h"
#include "model/BomItem.h"
#include "model/PieceList.h"
#include "model/TPart.h"
#include "model/TProc.h"
#include "model/UserAction.h"
#include "start/MainModule.h"

namespace {

// Keys in no order, repeated with other values after, Null, with blanks around them, and
// texts that are numbers in another spelling.
const std::string kTextKeys = ModelDatabase::Tables() + R"sql(
INSERT INTO BOM000 VALUES
  ('R', 'Z', 1), ('R', ' B ', 2), (NULL, 'R', 9), ('R', 'A', 3), ('R', 'Z', 4), (' R', 'X', 5),
  ('R', '042', 6), ('B', 'A', 7), ('R', NULL, 8), ('B', 'A', 10), ('A', 'Z', 11);
INSERT INTO PART000 VALUES
  ('B', 'Bee', 'B'), (NULL, 'nobody', 'B'), ('B', 'second Bee', 'B'), (' A', 'spaced A', 'A'),
  ('R', 'Root', 'R'), ('42', 'forty-two', NULL);
INSERT INTO MATL001 VALUES
  ('Z', 'Zed', 7), ('A', NULL, 1.5), ('Z', 'second Zed', 8), ('042', 'oh-forty-two', -0.5),
  (NULL, 'none', 3), ('X ', 'spaced X', 2);
INSERT INTO PROCPLN000 VALUES ('B', 'J2'), ('R', 'J1'), ('B', 'J1'), (NULL, 'J1'), ('A', ' J1 ');
INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR, NEXTJSID, TYPE, RESID1, RESID3) VALUES
  ('B', 'J2', 'Weld', ' J3 ', 3, 'TORCH', NULL), ('R', 'J1', 'Cut', 'J2', 0, ' SAW ', 'BENCH'),
  ('B', 'J3', 'Grind', NULL, 3, NULL, 'WHEEL'), ('R', 'J2', 'Pack', 'J1', 0, NULL, NULL),
  ('B', 'J2', 'second Weld', NULL, 0, 'X', 'Y'), ('A', 'J1', 'Trim', NULL, 0, 'A', NULL);
)sql";

// The same structure with the identifiers of parts and materials stored as numbers: the
// lookups compare them as numbers, so they are never read in bulk.
const std::string kNumberKeys = R"sql(
CREATE TABLE PART000 (PARTID INTEGER, DESCR TEXT(50), PROCPLANID TEXT(20));
CREATE TABLE MATL001 (MATERIALID DOUBLE, DESCR TEXT(50), QUONHAND DOUBLE);
CREATE TABLE BOM000 (PROCPLANID TEXT(20), MATERIALID TEXT(20), QUANTITY DOUBLE);
CREATE TABLE PROCPLN000 (PROCPLANID TEXT(20), FIRSTJS TEXT(20));
CREATE TABLE JOBSTEP000 (PROCPLANID TEXT(20), JSID TEXT(20), DESCR TEXT(50), NEXTJSID TEXT(20),
  TYPE SMALLINT, STEPEXP TEXT(20), RESID1 TEXT(20), RESID2 TEXT(20), RESID3 TEXT(20),
  RESID4 TEXT(20), RESID5 TEXT(20), RESID6 TEXT(20));
INSERT INTO BOM000 VALUES ('7', '42', 1), ('7', '8', 2), ('42', '8', 3), ('7', ' 42', 4);
INSERT INTO PART000 VALUES (42, 'forty-two', '42'), (7, 'seven', '7'), (NULL, 'none', NULL);
INSERT INTO MATL001 VALUES (8, 'eight', 80), (42, 'material 42', 1), (8.5, 'eight and a half', 2);
)sql";

/// Everything the load and the details show: the tree, then each node's description,
/// quantity, stock and (for an operation) resources, read within the load's action as the
/// window's node texts are, then again in an action of their own after, as clicks are.
std::string EverythingOf(const std::string &name, const std::string &sql, const std::string &root)
{
    ModelDatabase db(name, sql);
    std::string shown;
    std::vector<BomItem> nodes;
    std::shared_ptr<TPart> part;
    const auto details = [&](const std::vector<BomItem> &items) {
        for (const BomItem &item : items) {
            shown += item.ID() + ": " + item.Description();
            if (TPart *p = item.PartObject())
                shown += " | " + std::to_string(p->Quantity()) + " | " +
                         std::to_string(p->QuantityOnHand());
            if (TProc *o = item.ProcObject()) {
                for (const std::string &resource : ResourceTexts(*o))
                    shown += " | " + resource;
            }
            shown += "\n";
        }
    };
    {
        UserAction action(MainModule::gConnection);
        part = PieceList::Load(action, root, true);
        shown += TreeText(*part);
        // Walked as TreeText walks: the root, then each item before its own items.
        nodes.emplace_back(part);
        std::vector<const BomItem *> pending;
        for (auto it = part->BOM().rbegin(); it != part->BOM().rend(); ++it)
            pending.push_back(&*it);
        while (!pending.empty()) {
            const BomItem *item = pending.back();
            pending.pop_back();
            nodes.push_back(*item);
            if (TPart *p = item->PartObject()) {
                for (auto it = p->BOM().rbegin(); it != p->BOM().rend(); ++it)
                    pending.push_back(&*it);
            }
        }
        details(nodes);
        action.ReleaseCache();
        EXPECT_FALSE(MainModule::gConnection->ReadsWhole("PART000"));
    }
    shown += "-- clicks\n";
    for (const BomItem &item : nodes) {
        UserAction click(MainModule::gConnection);
        details({item});
        click.Check();
    }
    nodes.clear();
    part.reset();
    return shown;
}

struct LoadRun
{
    const char *name;
    bool cached;
    UserAction::BulkReads bulk;
};

const LoadRun kRuns[] = {{"uncached", false, UserAction::BulkReads::AsNeeded},
                         {"as_needed", true, UserAction::BulkReads::AsNeeded},
                         {"always", true, UserAction::BulkReads::Always},
                         {"never", true, UserAction::BulkReads::Never}};

TEST(KeptRowsLoad, ShowsWhatLookingUpEveryKeyShows)
{
    for (const auto &[fixture, sql, root] :
         {std::tuple<const char *, const std::string *, const char *>{"text", &kTextKeys, "R"},
          {"numbers", &kNumberKeys, "7"}}) {
        SCOPED_TRACE(fixture);
        std::vector<std::string> shown;
        for (const LoadRun &run : kRuns) {
            UserAction::SetCacheEnabled(run.cached);
            UserAction::SetBulkReadMode(run.bulk);
            shown.push_back(
                EverythingOf(std::string("kept_rows_") + fixture + "_" + run.name, *sql, root));
        }
        UserAction::SetCacheEnabled(true);
        UserAction::SetBulkReadMode(UserAction::BulkReads::AsNeeded);
        for (std::size_t i = 1; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], shown[0]) << kRuns[i].name;
        EXPECT_GT(shown[0].size(), 200u) << shown[0];
        if (std::string(fixture) == "text") {
            // The first row of a key in the order stored: Zed 7, Bee, the first Weld.
            EXPECT_NE(shown[0].find("\nZ: Zed | 1.000000 | 7.000000\n"), std::string::npos)
                << shown[0];
            EXPECT_NE(shown[0].find("\nB: Bee | 2.000000 | 0.000000\n"), std::string::npos)
                << shown[0];
            EXPECT_NE(shown[0].find("\nJ2: Weld | TORCH\n"), std::string::npos) << shown[0];
        } else {
            EXPECT_NE(shown[0].find("\n42: forty-two | 1.000000 | 1.000000\n"), std::string::npos)
                << shown[0];
        }
    }
}

TEST(KeptRowsLoad, TheWindowsLoadLeavesNoIndexForAClickToBuild)
{
    ModelDatabase db("kept_rows_indexes", kTextKeys);
    EXPECT_EQ(MirrorIndexCount(db.Connection()), 0);
    std::shared_ptr<TPart> root;
    {
        UserAction action(MainModule::gConnection);
        root = PieceList::Load(action, "R", true);
        action.Check();
    }
    const std::int64_t built = MirrorIndexCount(db.Connection());
    EXPECT_GT(built, 0);
    // The details of every node, as clicks read them, each in an action of its own.
    std::vector<const TPart *> pending{root.get()};
    int clicked = 0;
    while (!pending.empty()) {
        const TPart *part = pending.back();
        pending.pop_back();
        for (const BomItem &item : part->BOM()) {
            UserAction click(MainModule::gConnection);
            EXPECT_FALSE(item.Description().empty());
            if (TPart *p = item.PartObject()) {
                static_cast<void>(p->Quantity());
                static_cast<void>(p->QuantityOnHand());
                pending.push_back(p);
            }
            if (TProc *o = item.ProcObject())
                static_cast<void>(ResourceTexts(*o));
            click.Check();
            ++clicked;
        }
    }
    EXPECT_GT(clicked, 5);
    EXPECT_EQ(MirrorIndexCount(db.Connection()), built);
}

TEST(KeptRowsLoad, ThePartListCopiesNoTableAndTheLoadAfterItCopiesThem)
{
    ModelDatabase db("kept_rows_part_list", kTextKeys);
    const std::shared_ptr<ado::Connection> &connection = MainModule::gConnection;
    const std::vector<std::string> parts = PieceList::PartList(connection);
    EXPECT_NE(std::find(parts.begin(), parts.end(), "R"), parts.end());
    // Read as they streamed from the file, and the connection as it was for what follows.
    EXPECT_FALSE(connection->Mirrored("PART000"));
    EXPECT_FALSE(connection->Mirrored("BOM000"));
    EXPECT_TRUE(connection->TablesReadWithoutMirror().empty());
    EXPECT_EQ(PieceList::PartList(connection), parts);
    {
        UserAction action(connection);
        const std::shared_ptr<TPart> root = PieceList::Load(action, "R", true);
        action.Check();
        EXPECT_FALSE(root->BOM().empty());
    }
    // The load copied them for the clicks, with their indexes.
    EXPECT_TRUE(connection->Mirrored("PART000"));
    EXPECT_TRUE(connection->Mirrored("BOM000"));
    EXPECT_GT(MirrorIndexCount(db.Connection()), 0);
}

}  // namespace
