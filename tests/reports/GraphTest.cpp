// The structure graph: its DOT text read back by Graphviz's own parser and checked against the
// fixtures' structures (each distinct part once, each line an edge with its quantity, loops
// marked, the levels), hostile texts through DOT and SVG, the size limit, and vantorel-bom graph.

#include <graphviz/cgraph.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BomRun.h"
#include "GraphDrawing.h"
#include "ModelSuite.h"
#include "ReportFixtures.h"
#include "TempDir.h"
#include "reports/GraphDot.h"
#include "reports/GraphLayout.h"
#include "reports/StructureGraph.h"
#include "start/MainModule.h"

namespace {

/// A graph as Graphviz parsed it from our DOT text: each node by the first line of its label
/// (its part's ID) with its attributes, each edge as "FROM -> TO label".
struct ParsedGraph
{
    // Sorted by ParseDot with duplicates kept, so a part drawn twice shows up as two equal entries
    // in a comparison.
    std::vector<std::string> nodes;
    // Keyed by ID alone, so nodes that share a first line, such as operation 10 of several plans,
    // share one entry and the last one read wins.
    std::map<std::string, std::map<std::string, std::string>> attributes;
    // An edge without a label still ends in the blank that separates it, as in "10 -> 20 ", and
    // expected texts must carry that blank.
    std::vector<std::string> edges;
    // Keyed by the whole edge text; two parallel edges differ here just when their labels do, as
    // "T -> A 1" and "T -> A 2".
    std::map<std::string, std::map<std::string, std::string>> edgeAttributes;
};

// Looks for the two characters backslash and n, the line break as DOT spells it in a label, not
// for a real newline. A label without one comes back whole, since find then gives npos.
std::string FirstLine(const std::string &label)
{
    return label.substr(0, label.find("\\n"));
}

// Sorts what it read, so that expected lists do not depend on the order in which the graph was
// written. A text that does not parse marks the test as failed and gives an empty graph; the
// caller runs on, and a later at() on its maps would throw.
ParsedGraph ParseDot(const std::string &dot)
{
    ParsedGraph parsed;
    // agmemread gives null on a syntax error, and unique_ptr does not call agclose for null. The
    // deleter's type returns int because agclose does.
    const std::unique_ptr<Agraph_t, int (*)(Agraph_t *)> graph(agmemread(dot.c_str()), &agclose);
    if (!graph) {
        ADD_FAILURE() << "the DOT text does not parse:\n" << dot;
        return parsed;
    }
    // agget gives null for an attribute the graph never declares, and a std::string must not be
    // built from null, so it reads as "". The cast is there because agget takes its name as a
    // plain char pointer.
    auto attribute = [](void *object, const char *name) {
        const char *value = agget(object, const_cast<char *>(name));
        return std::string(value != nullptr ? value : "");
    };
    for (Agnode_t *node = agfstnode(graph.get()); node; node = agnxtnode(graph.get(), node)) {
        const std::string id = FirstLine(attribute(node, "label"));
        parsed.nodes.push_back(id);
        for (const char *name : {"shape", "style", "color", "fillcolor"}) {
            parsed.attributes[id][name] = attribute(node, name);
        }
    }
    // Walks outgoing edges only, so each edge is met once, at its tail. Asking for all edges of a
    // node would meet it a second time at its head.
    for (Agnode_t *node = agfstnode(graph.get()); node; node = agnxtnode(graph.get(), node)) {
        for (Agedge_t *edge = agfstout(graph.get(), node); edge;
             edge = agnxtout(graph.get(), edge)) {
            const std::string text = FirstLine(attribute(agtail(edge), "label")) + " -> " +
                                     FirstLine(attribute(aghead(edge), "label")) + " " +
                                     attribute(edge, "label");
            parsed.edges.push_back(text);
            for (const char *name : {"constraint", "style"}) {
                parsed.edgeAttributes[text][name] = attribute(edge, name);
            }
        }
    }
    // The order is by bytes: "10" comes before "A", and "T -> A 1" before "T -> A 2". Expected
    // lists have to be written in that order.
    std::sort(parsed.nodes.begin(), parsed.nodes.end());
    std::sort(parsed.edges.begin(), parsed.edges.end());
    return parsed;
}

using Texts = std::vector<std::string>;

// 0 levels stands for no cut: for T it gives the same 8 nodes and 12 edges as 3 levels do.
reports::GraphOptions Levels(int levels, bool operations = false)
{
    reports::GraphOptions options;
    options.levels = levels;
    options.operations = operations;
    return options;
}

// Goes through the DOT text and back instead of looking into the built graph, so one comparison
// covers both the building and the writing.
ParsedGraph GraphOf(const std::string &part, const reports::GraphOptions &options)
{
    return ParseDot(
        reports::GraphDot(reports::BuildStructureGraph(MainModule::gConnection, part, options)));
}

class StructureGraphTest : public ModelSuite<StructureGraphTest>
{
public:
    static constexpr const char *kName = "graph_structure";
    static std::string Sql() { return StructureSql(); }
};

TEST_F(StructureGraphTest, EachDistinctPartOnceAndEachLineAnEdgeWithItsQuantity)
{
    const ParsedGraph graph = GraphOf("T", Levels(0));
    // S hangs below both A and B, M1 below both A and T. A second node for either would make this
    // list longer than eight.
    EXPECT_EQ(graph.nodes, (Texts{"A", "B", "M1", "M2", "M3", "N", "S", "T"}));
    // T's two lines of A are two edges; N's Null quantity is "?".
    EXPECT_EQ(graph.edges, (Texts{"A -> M1 4", "A -> S 1", "B -> M2 1.5", "B -> S 2", "N -> M3 1",
                                  "S -> M2 0.25", "S -> M3 10", "T -> A 1", "T -> A 2", "T -> B 3",
                                  "T -> M1 0.5", "T -> N ?"}));
    EXPECT_EQ(graph.attributes.at("T").at("shape"), "box");
    EXPECT_EQ(graph.attributes.at("M3").at("shape"), "ellipse");
    EXPECT_EQ(graph.attributes.at("S").at("style"), "filled");
    // An edge whose constraint was never set reads as "" and passes; only an edge marked as a line
    // back up carries "false".
    for (const auto &[edge, attributes] : graph.edgeAttributes) {
        EXPECT_NE(attributes.at("constraint"), "false") << edge << " is no loop";
    }
}

// One level gives T's five lines. The second adds two lines each of A and B and one of N, which
// makes 10; the third adds the two of S, which makes 12. M1 is not marked at one level, because
// nothing lies below it.
TEST_F(StructureGraphTest, LevelsCutTheGraphAndMarkWhatLiesBelow)
{
    struct Case
    {
        int levels;
        Texts nodes;
        std::size_t edges;
        Texts cut;
    };
    const std::vector<Case> cases = {
        {1, {"A", "B", "M1", "N", "T"}, 5, {"A", "B", "N"}},
        {2, {"A", "B", "M1", "M2", "M3", "N", "S", "T"}, 10, {"S"}},
        {3, {"A", "B", "M1", "M2", "M3", "N", "S", "T"}, 12, {}},
    };
    for (const Case &c : cases) {
        const ParsedGraph graph = GraphOf("T", Levels(c.levels));
        EXPECT_EQ(graph.nodes, c.nodes) << c.levels << " levels";
        EXPECT_EQ(graph.edges.size(), c.edges) << c.levels << " levels";
        Texts cut;
        for (const auto &[id, attributes] : graph.attributes) {
            // Searched for instead of compared, because the style can name more than one thing, as
            // a filled node that is also dashed. The map is walked in key order, so the IDs come
            // out sorted like the expected ones.
            if (attributes.at("style").find("dashed") != std::string::npos) {
                cut.push_back(id);
            }
        }
        EXPECT_EQ(cut, c.cut) << c.levels << " levels";
    }
}

// The eight parts stay and the operations of four plans join them, with 3, 1, 3 and 1 operations:
// 16 nodes. Every operation is a node of its own, although the numbers 10, 20 and 30 repeat
// between plans.
TEST_F(StructureGraphTest, OperationsHangBelowTheirPlanAsAChain)
{
    const ParsedGraph graph = GraphOf("T", Levels(0, true));
    EXPECT_EQ(graph.nodes.size(), 8u + 3 + 1 + 3 + 1);
    EXPECT_EQ(graph.attributes.at("M2").at("shape"), "box") << "a material with operations";
    const Texts chain = {"10 -> 20 ", "20 -> 30 ", "A -> 10 ", "M2 -> 10 ", "S -> 10 ", "T -> 10 "};
    for (const std::string &edge : chain) {
        // Finding a text proves one such edge. "10 -> 20 " exists in two plans, and that both are
        // there follows from the count below.
        EXPECT_NE(std::find(graph.edges.begin(), graph.edges.end(), edge), graph.edges.end())
            << edge;
    }
    // Each of the 8 operations has one edge leading into it: four from a part to its operation 10,
    // and two each of "10 -> 20 " and "20 -> 30 ".
    EXPECT_EQ(graph.edges.size(), 12u + 8);
}

TEST_F(StructureGraphTest, SvgDrawsEveryNodeAndEdge)
{
    const reports::StructureGraph graph =
        reports::BuildStructureGraph(MainModule::gConnection, "T", Levels(0));
    const testsupport::SvgDrawing drawing =
        testsupport::ReadSvg(reports::GraphLayout::Svg(reports::GraphDot(graph)));
    EXPECT_TRUE(drawing.wellFormed);
    EXPECT_EQ(drawing.nodes, 8);
    EXPECT_EQ(drawing.edges, 12);
    // This text is none of the eight IDs, so it shows that the further lines of a label are drawn
    // too.
    EXPECT_NE(std::find(drawing.texts.begin(), drawing.texts.end(), "Shared kit"),
              drawing.texts.end());
}

class LoopGraphTest : public ModelSuite<LoopGraphTest>
{
public:
    static constexpr const char *kName = "graph_loops";
    static std::string Sql() { return LoopSql(); }
};

// Without a limit on levels the walk ends only because a line back to something already above it
// is drawn but not followed. The loop mark comes after the quantity where there is one ("1
// (loop)") and stands alone where there is none.
TEST_F(LoopGraphTest, ALineBackUpIsMarkedAndDrawnAsABackEdge)
{
    const ParsedGraph graph = GraphOf("L", Levels(0, true));
    EXPECT_EQ(graph.nodes, (Texts{"J1", "J2", "K", "L", "M", "X", "Y"}));
    EXPECT_EQ(graph.edges, (Texts{"J1 -> J2 ", "J2 -> J1 (loop)", "L -> X 2", "X -> J1 ",
                                  "X -> Y 3", "Y -> K ?", "Y -> M ?", "Y -> X 1 (loop)"}));
    // With constraint=false Graphviz leaves the edge out when it ranks the nodes, so X stays above
    // Y although Y points back to it.
    for (const char *loop : {"Y -> X 1 (loop)", "J2 -> J1 (loop)"}) {
        EXPECT_EQ(graph.edgeAttributes.at(loop).at("constraint"), "false") << loop;
        EXPECT_EQ(graph.edgeAttributes.at(loop).at("style"), "dashed") << loop;
    }
    // The marked one is X, where the line back leads; Y, which holds that line, keeps the ordinary
    // colour.
    EXPECT_EQ(graph.attributes.at("X").at("color"), "#c0392b") << "X is on the loop";
    EXPECT_EQ(graph.attributes.at("Y").at("color"), "#404040");
    const reports::StructureGraph built =
        reports::BuildStructureGraph(MainModule::gConnection, "L", Levels(0));
    // Must stop the test here, since notes[0] of an empty list is undefined. The notes are read
    // from the built graph because ParsedGraph does not keep them.
    ASSERT_FALSE(built.notes.empty());
    EXPECT_NE(built.notes[0].find("loop"), std::string::npos);
}

class HostileGraphTest : public ModelSuite<HostileGraphTest>
{
public:
    static constexpr const char *kName = "graph_hostile";
    static std::string Sql() { return HostileGraphSql(); }
};

// One of the texts closes a label and adds an edge from n0 to n1 if its quote reaches the DOT text
// unescaped. The same DOT text is then drawn as SVG, where the markup among the texts would break
// or extend the document.
TEST_F(HostileGraphTest, DataTextsStayTextInDotAndSvg)
{
    const std::string dot =
        reports::GraphDot(reports::BuildStructureGraph(MainModule::gConnection, "G\"1", Levels(0)));
    const ParsedGraph graph = ParseDot(dot);
    // No text added a node or an edge of its own.
    EXPECT_EQ(graph.nodes.size(), 4u) << dot;
    EXPECT_EQ(graph.edges.size(), 3u) << dot;

    const testsupport::SvgDrawing drawing = testsupport::ReadSvg(reports::GraphLayout::Svg(dot));
    EXPECT_TRUE(drawing.wellFormed);
    EXPECT_EQ(drawing.nodes, 4);
    EXPECT_EQ(drawing.edges, 3);
    // Every text is drawn as it is stored; the line break as a blank.
    for (const char *text : {"G\"1", "say \"hi\" \\N \\G \\l", "x];n0->n1[label=\"pwn",
                             "</text></svg><script>alert(1)</script>", "a\\", "line one line two",
                             "&amp;<b>", "<!-- &lt; -->"}) {
        // Graphviz resolves entities in labels, so a stored "&amp;" is drawn as those five
        // characters only if its own ampersand was escaped in the DOT text.
        EXPECT_NE(std::find(drawing.texts.begin(), drawing.texts.end(), text), drawing.texts.end())
            << text << " is not drawn as such in\n"
            << dot;
    }
}

// Backslashes are doubled because Graphviz replaces \N and \G in a label by the names of the node
// and the graph. Line breaks and tabs become one blank each, so "\r\t" gives two. Valid UTF-8 of
// several bytes passes unchanged, while each byte of an invalid sequence becomes its own U+FFFD:
// two for the cut sequence, three for the surrogate.
TEST(GraphDot, QuotingKeepsEveryTextOneString)
{
    struct Case
    {
        std::string text;
        std::string quoted;
    };
    const std::vector<Case> cases = {
        {"plain", "\"plain\""},
        {"a\"b", "\"a\\\"b\""},
        {"back\\", "\"back\\\\\""},
        {"\\N\\G", "\"\\\\N\\\\G\""},
        {"a&lt;b", "\"a&amp;lt;b\""},
        {"line\nbreak\r\ttab", "\"line break  tab\""},
        {"M\xC3\xBCller \xE2\x82\xAC", "\"M\xC3\xBCller \xE2\x82\xAC\""},
        // No UTF-8: a lone continuation byte, a cut sequence, an overlong form, a surrogate.
        {"a\x80z", "\"a\xEF\xBF\xBDz\""},
        {"cut\xE2\x82", "\"cut\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(reports::DotQuoted(c.text), c.quoted) << c.text;
    }
}

class WideGraphTest : public ModelSuite<WideGraphTest>
{
public:
    static constexpr const char *kName = "graph_wide";
    // W has the two parts C1 and C2, and 1501 more nodes below each: 1 + 2 + 2 * 1501 = 3005, just
    // over the limit of 3000.
    static std::string Sql() { return WideGraphSql(1501); }
};

TEST_F(WideGraphTest, AGraphTooLargeIsRefusedAndLowerLevelsDrawIt)
{
    // The same data is drawn at one level, so the limit counts what lies within the levels asked
    // for, not the whole structure.
    EXPECT_EQ(GraphOf("W", Levels(1)).nodes, (Texts{"C1", "C2", "W"}));
    try {
        reports::BuildStructureGraph(MainModule::gConnection, "W", Levels(2));
        // Reached only when nothing was thrown; without it the test would pass although the graph
        // was not refused.
        ADD_FAILURE() << "a graph of 3005 nodes was built";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(std::string(e.what()),
                  "The structure graph of W has more than 3000 parts and operations (or 12000 "
                  "lines) within 2 levels; lower the levels.");
    }
}

TEST_F(WideGraphTest, CommandLineGraph)
{
    const std::string db = testsupport::ShellQuoted(MainModule::gConnection->DataSource());
    const testsupport::TempDir dir;
    const std::string file = dir.File("graph.svg");
    // The quoted form is for command lines, the plain one for opening the file and testing that it
    // exists.
    const std::string quotedFile = testsupport::ShellQuoted(file);
    struct Case
    {
        const char *name;
        std::string arguments;
        // 0 for success, 1 for a graph that is refused, 2 for wrong arguments and 4 for a part the
        // database does not have.
        int status;
        // Part of standard error; "" demands that standard error is empty.
        std::string err;
        // Part of standard output; unlike err, "" matches any output, since find gives 0 for it.
        std::string out;
    };
    const std::vector<Case> cases = {
        {"help", "--help", 0, "", "  graph PART [--operations] [--levels N]\n"},
        {"dot to standard output", "graph W --levels 1", 0, "", "n0 -> n1 [label=\"1\"]"},
        {"format dot", "graph W --levels=1 --format dot", 0, "", "digraph structure {"},
        {"no part", "graph", 2, "graph needs a part", ""},
        {"two parts", "graph W C1", 2, "unexpected argument \"C1\"", ""},
        {"levels zero", "graph W --levels 0", 2,
         "--levels needs a whole number from 1 to 99, not \"0\"", ""},
        {"levels not whole", "graph W --levels 1.5", 2,
         "--levels needs a whole number from 1 to 99, not \"1.5\"", ""},
        {"levels too many", "graph W --levels 100", 2,
         "--levels needs a whole number from 1 to 99, not \"100\"", ""},
        {"levels of a report without them", "routing W --levels 1", 2,
         "--levels belongs to explode or summary or where-used or graph", ""},
        {"table format", "graph W --format csv", 2, "unknown graph format \"csv\" (dot or svg)",
         ""},
        {"graph format of a report", "summary W --format svg", 2, "unknown format \"svg\"", ""},
        {"units", "graph W --units 2", 2, "--units does not belong to graph", ""},
        {"bare unit", "graph W --bare-unit s", 2, "--bare-unit belongs to routing", ""},
        {"unknown part", "graph NOPE", 4, "Part NOPE is not in", ""},
        {"too large", "graph W --format svg --output " + quotedFile, 1, "lower the levels", ""},
    };
    for (const Case &c : cases) {
        const testsupport::BomResult result =
            testsupport::RunBom("--database " + db + " " + c.arguments);
        EXPECT_EQ(result.status, c.status) << c.name << "\n" << result.err;
        if (c.err.empty()) {
            EXPECT_EQ(result.err, "") << c.name;
        } else {
            EXPECT_NE(result.err.find(c.err), std::string::npos) << c.name << "\n" << result.err;
        }
        EXPECT_NE(result.out.find(c.out), std::string::npos) << c.name << "\n" << result.out;
    }
    EXPECT_FALSE(std::filesystem::exists(file)) << "a refused graph wrote its file";
    // The whole folder is checked as well, which also catches a file left under another name.
    EXPECT_TRUE(dir.Entries().empty());

    const testsupport::BomResult svg = testsupport::RunBom("--database " + db +
                                                           " graph W --levels 1 --format svg "
                                                           "--output " +
                                                           quotedFile);
    // Stops here on failure, because the drawing below is read from the file this run writes, at
    // the path the refused graph left free.
    ASSERT_EQ(svg.status, 0) << svg.err;
    std::ifstream in(file);
    const testsupport::SvgDrawing drawing =
        testsupport::ReadSvg(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_TRUE(drawing.wellFormed);
    EXPECT_EQ(drawing.nodes, 3);
    EXPECT_EQ(drawing.edges, 2);
}

}  // namespace
