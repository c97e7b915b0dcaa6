// The window's tree and the explosion report walk a structure by the same rules
// (StructureWalk): over every fixture, with and without operations and at load limits that cut
// the walk at a part line or at an operation, both give the same nodes in the same order with
// the same loop and limit notes.

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReportFixtures.h"
#include "ReportRows.h"
#include "ViewWalk.h"
#include "WindowSession.h"
#include "model/TPart.h"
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

}  // namespace
