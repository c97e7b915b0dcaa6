// The window's tree and the explosion report walk a structure by the same rules
// (StructureWalk): over every fixture, with and without operations and at load limits that cut
// the walk at a part line or at an operation, both give the same nodes in the same order with
// the same loop and limit notes. A plan used in many places is read once per load and shows
// as where it is read for each use: with the lookup cache on and off the same tree.

#include <QString>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReportFixtures.h"
#include "ReportRows.h"
#include "ViewWalk.h"
#include "WindowSession.h"
#include "model/TPart.h"
#include "model/UserAction.h"
#include "reports/Explosion.h"
#include "start/MainModule.h"
#include "window/piecelist/Nodes.h"
#include "window/piecelist/PieceListModel.h"

namespace {

/// One line per node: "<depth> | <ID>, <description> | <note>".
using Lines = std::vector<std::string>;

Lines TreeLines(frmMain &form)
{
    Nodes &nodes = form.PieceListNodes();
    Lines lines;
    WalkView(*nodes.Model(), [&](const QModelIndex &index, int depth) {
        const Node node = nodes.Item(nodes.IndexOf(index));
        lines.push_back(std::to_string(depth) + " | " + node.Text().toStdString() + " | " +
                        node.ToolTip().toStdString());
    });
    return lines;
}

/// The notes of the walk in a report's note, which may add others (quantities, setup tables).
std::string WalkNotes(const std::string &note)
{
    std::string kept;
    std::size_t start = 0;
    while (start <= note.size()) {
        std::size_t end = note.find("; ", start);
        if (end == std::string::npos)
            end = note.size();
        const std::string part = note.substr(start, end - start);
        if (part.rfind("Loop: ", 0) == 0 || part.rfind("Loading stopped here", 0) == 0)
            kept += (kept.empty() ? "" : "; ") + part;
        start = end + 2;
    }
    return kept;
}

Lines ExplosionLines(const std::string &part, bool operations)
{
    reports::ReportOptions options;
    options.operations = operations;
    const reports::Report report = reports::Explode(MainModule::gConnection, part, options);
    Lines lines;
    for (const std::string &row : ReportRows(report, {"Level", "ID", "Description", "Note"})) {
        // "<level> | <id> | <description> | <note>"
        const std::size_t id = row.find(" | ");
        const std::size_t description = row.find(" | ", id + 3);
        const std::size_t note = row.find(" | ", description + 3);
        lines.push_back(row.substr(0, id) + " | " + row.substr(id + 3, description - id - 3) +
                        ", " + row.substr(description + 3, note - description - 3) + " | " +
                        WalkNotes(row.substr(note + 3)));
    }
    return lines;
}

struct Fixture
{
    const char *name;
    std::string sql;
    std::string part;
};

struct Case
{
    bool operations;
    std::int64_t limit;  // 0: the usual one
};

TEST(OneWalk, TheTreeAndTheExplosionGiveTheSameNodesInOrderWithTheSameNotes)
{
    const std::vector<Fixture> fixtures = {
        {"walk_structure", StructureSql(), "T"},
        {"walk_loops", LoopSql(), "L"},
        {"walk_loops_inner", LoopSql(), "X"},
    };
    // Limits that stop the walk at the first line, inside a component's lines, at an operation
    // and at a loop-closing line.
    const std::vector<Case> cases = {
        {true, 0}, {false, 0}, {true, 1}, {true, 3}, {true, 5}, {true, 9}, {false, 2}, {false, 4},
    };
    const std::int64_t saved = TPart::MaxObjectsPerLoad();
    for (const Fixture &fixture : fixtures) {
        WindowSession session(fixture.name, fixture.sql);
        ASSERT_TRUE(session.Start()) << fixture.name;
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(fixture.name) + " from " + fixture.part +
                         (c.operations ? " with" : " without") + " operations, limit " +
                         std::to_string(c.limit));
            TPart::SetMaxObjectsPerLoad(c.limit > 0 ? c.limit : saved);
            session.Load(fixture.part, c.operations ? 0 : 1);
            const Lines tree = TreeLines(*session.Form());
            const Lines explosion = ExplosionLines(fixture.part, c.operations);
            TPart::SetMaxObjectsPerLoad(saved);
            EXPECT_EQ(tree, explosion);
            // Each case walks far enough to mean something.
            EXPECT_GE(tree.size(), 2u);
        }
    }
}

/// The plan of S used under the top, under A (level 2) and under B and C (level 3), its own
/// lines reaching C, whose lines reach S again: loops through the uses of S (T > B > C > S >
/// C, T > A > S > C > S, T > S > C > S). S's chain comes back to J1; P, without lines, has a
/// chain of its own and is used below S and beside it.
std::string SharedPlanSql()
{
    return ProductTables({0}) + R"sql(
INSERT INTO PART000 VALUES
  ('T', 'Top', 'T'), ('A', 'Arm', 'A'), ('B', 'Base', 'B'), ('C', 'Cover', 'C'),
  ('S', 'Shared', 'S'), ('P', 'Plate', 'P');
INSERT INTO MATL001 VALUES ('M1', 'Screw', 1), ('M2', 'Ring', 2);
INSERT INTO BOM000 VALUES
  ('T', 'A', 1), ('T', 'B', 1), ('T', 'S', 1), ('T', 'P', 1),
  ('A', 'S', 2), ('A', 'M1', 1), ('A', '  ', 1),
  ('B', 'C', 1), ('C', 'S', 1), ('C', 'M2', 3),
  ('S', 'M1', 4), ('S', 'C', 1), ('S', 'P', 1);
INSERT INTO PROCPLN000 VALUES ('S', 'J1'), ('P', 'K1'), ('C', 'L1');
INSERT INTO JOBSTEP000 (PROCPLANID, JSID, NEXTJSID, STEPEXP, RESID1) VALUES
  ('S', 'J1', 'J2', '1 min', 'R'), ('S', 'J2', 'J3', '2 min', 'R'), ('S', 'J3', 'J1', '3 min', 'Q'),
  ('P', 'K1', NULL, '4 min', 'R'), ('C', 'L1', NULL, '5 min', NULL);
)sql";
}

TEST(OneWalk, APlanUsedInManyPlacesShowsTheSameWithTheLookupCacheOnAndOff)
{
    const std::int64_t saved = TPart::MaxObjectsPerLoad();
    WindowSession session("walk_shared_plan", SharedPlanSql());
    ASSERT_TRUE(session.Start());
    // Limits that stop the walk inside the first use of S's chain (part of it read), inside a
    // later use of its chain (all of it read before), in a later use of its lines and at a
    // line that closes a loop.
    for (const Case &c :
         std::vector<Case>{{true, 0}, {false, 0}, {true, 11}, {true, 23}, {true, 17}, {true, 30}}) {
        SCOPED_TRACE(std::string(c.operations ? "with" : "without") + " operations, limit " +
                     std::to_string(c.limit));
        TPart::SetMaxObjectsPerLoad(c.limit > 0 ? c.limit : saved);
        // Cached, cached with every command read in bulk at its first miss, uncached.
        Lines trees[3];
        for (const int run : {0, 1, 2}) {
            UserAction::SetCacheEnabled(run != 2);
            UserAction::SetBulkReadMode(run == 1 ? UserAction::BulkReads::Always
                                                 : UserAction::BulkReads::AsNeeded);
            session.Load("T", c.operations ? 0 : 1);
            trees[run] = TreeLines(*session.Form());
        }
        UserAction::SetCacheEnabled(true);
        UserAction::SetBulkReadMode(UserAction::BulkReads::AsNeeded);
        const Lines explosion = ExplosionLines("T", c.operations);
        TPart::SetMaxObjectsPerLoad(saved);
        EXPECT_EQ(trees[0], trees[2]);
        EXPECT_EQ(trees[1], trees[2]);
        EXPECT_EQ(trees[2], explosion);
    }
    // What the walk shows, by hand: S at levels 1 to 4, each use followed with its chain up to
    // the step that comes back, the loops where the path meets S or C again.
    session.Load("T", 0);
    const Lines tree = TreeLines(*session.Form());
    const std::string sLoop =
        "Loop: S is already used above this place in its own bill of materials.";
    const std::string cLoop =
        "Loop: C is already used above this place in its own bill of materials.";
    const std::string chainLoop = "Loop: the chain of job steps of plan S comes back to J1 here.";
    const auto count = [&](const std::string &line) {
        return std::count(tree.begin(), tree.end(), line);
    };
    EXPECT_EQ(count("2 | S, Shared | "), 1);          // below A
    EXPECT_EQ(count("1 | S, Shared | "), 1);          // below the top
    EXPECT_EQ(count("3 | S, Shared | "), 1);          // below B > C
    EXPECT_EQ(count("4 | S, Shared | " + sLoop), 1);  // T > A > S > C > S
    EXPECT_EQ(count("3 | S, Shared | " + sLoop), 1);  // T > S > C > S
    EXPECT_EQ(count("4 | C, Cover | " + cLoop), 1);   // T > B > C > S > C
    EXPECT_EQ(count("2 | J1,  | " + chainLoop) + count("3 | J1,  | " + chainLoop) +
                  count("4 | J1,  | " + chainLoop),
              3);
    EXPECT_EQ(count("1 | P, Plate | ") + count("2 | P, Plate | ") + count("3 | P, Plate | ") +
                  count("4 | P, Plate | "),
              4);
}

}  // namespace
