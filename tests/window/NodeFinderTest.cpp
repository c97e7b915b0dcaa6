// Find over the piece-list nodes: next and previous match, case, wrap-round and no match.

#include <QTreeView>

#include <gtest/gtest.h>

#include "window/piecelist/ImageList.h"
#include "window/piecelist/NodeFinder.h"
#include "window/piecelist/Nodes.h"

namespace {

// One search and its expected result; node numbers count from 1 in the order of adding.
struct FindCase
{
    const char *name;
    // 0 means no current node: forward then begins at node 1, backward at node 5.
    std::int32_t from;
    const char *text;
    bool backward;
    // 0 when no node matches or the text is empty.
    std::int32_t found;
};

class FindNodes : public testing::TestWithParam<FindCase>
{
};

TEST_P(FindNodes, GivesTheNextMatchInTreeOrder)
{
    // 1 P1, Pump / 2 A1, Housing / 3 M2, Bolt / 4 M1, Screw / 5 J10, Cast pump body
    QTreeView tree;
    // Declared before the nodes, which take its address, so it is destroyed after them.
    ImageList images;
    Nodes nodes(&tree, &images);
    const Node root = nodes.Add(QStringLiteral("P1, Pump"));
    const Node a1 = nodes.Add(root.Index(), QStringLiteral("A1, Housing"));
    // Added before its parent's sibling M1, so that the numbers also run in tree order; the
    // expected results depend on this.
    nodes.Add(a1.Index(), QStringLiteral("M2, Bolt"));
    nodes.Add(root.Index(), QStringLiteral("M1, Screw"));
    nodes.Add(root.Index(), QStringLiteral("J10, Cast pump body"));

    const FindCase &c = GetParam();
    // The start node is tried last: "pump" from 1 gives 5 although 1 matches too, while "bolt"
    // from 3 wraps back to 3.
    EXPECT_EQ(NodeFinder::Next(nodes, c.from, QString::fromUtf8(c.text), c.backward), c.found);
}

// The names become test name suffixes, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Window, FindNodes,
    testing::Values(FindCase{"forward", 1, "pump", false, 5},
                    FindCase{"forward_wraps_to_the_top", 5, "PUMP", false, 1},
                    FindCase{"backward", 5, "pump", true, 1},
                    FindCase{"backward_wraps_to_the_bottom", 1, "pump", true, 5},
                    FindCase{"from_nothing_forward", 0, "m", false, 1},
                    FindCase{"from_nothing_backward", 0, "m", true, 5},
                    FindCase{"child_before_sibling", 2, "m", false, 3},
                    FindCase{"only_match_is_the_current_node", 3, "bolt", false, 3},
                    FindCase{"identifier_and_description", 1, "1, s", false, 4},
                    FindCase{"not_found", 1, "gear", false, 0},
                    FindCase{"empty_text", 1, "", false, 0}),
    [](const testing::TestParamInfo<FindCase> &p) { return std::string(p.param.name); });

TEST(FindNodesEmpty, AnEmptyTreeHasNoMatch)
{
    QTreeView tree;
    ImageList images;
    Nodes nodes(&tree, &images);
    EXPECT_EQ(NodeFinder::Next(nodes, 0, QStringLiteral("x"), false), 0);
}

}  // namespace
