#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ado {
class Connection;
}

namespace reports {

/// What a node of a structure graph stands for.
enum class GraphNodeKind { Manufactured, Purchased, Operation };

/// One node: a distinct part (drawn once however often it is used) or an operation of a plan.
struct GraphNode
{
    GraphNodeKind kind = GraphNodeKind::Purchased;
    /// The part's ID, or the operation's job step ID.
    std::string id;
    std::string description;
    /// Operations: the plan whose chain holds the step.
    std::string plan;
    /// The fewest lines from the top down to it (the top: 0).
    int level = 0;
    /// A part with lines that lie beyond the levels shown.
    bool cut = false;
    /// A part some drawn line comes back to on its way down (a loop).
    bool onLoop = false;
};

/// One edge: a BOM line from its plan's part to its component (each line its own edge, with
/// its own quantity), or a plan's part to one of its operations.
struct GraphEdge
{
    std::size_t from = 0;
    std::size_t to = 0;
    bool operation = false;
    /// The line's quantity; std::nullopt when it is Null or not a number (`problem` says so).
    std::optional<double> quantity;
    std::string problem;
    /// A line back to a part on the path above it: it closes a loop.
    bool loop = false;
};

/// The structure below a part as a graph: nodes[0] is the top part.
struct StructureGraph
{
    std::string part;
    /// The levels asked for; 0 for all.
    int levels = 0;
    std::vector<GraphNode> nodes;
    std::vector<GraphEdge> edges;
    std::vector<std::string> notes;
};

/// How a graph is built.
struct GraphOptions
{
    /// Parts up to this many lines below the top; 0 for all.
    int levels = 0;
    /// The operations of each part shown with lines drawn too.
    bool operations = false;
    /// Called now and then with the lines read so far; may throw to cancel.
    std::function<void(std::int64_t steps)> progress;
};

/// The most nodes, and the most edges, a graph is drawn with: beyond them a layout takes
/// minutes and the picture cannot be read.
constexpr std::size_t MaxGraphNodes = 3000;
constexpr std::size_t MaxGraphEdges = 12000;

/// The graph of `part`'s structure, read breadth first so that each distinct part is one node at
/// the level where it is first met: every BOM line of a drawn part whose component lies within
/// the levels becomes an edge; a line that leads back to a part on the way down from the top is
/// marked as a loop (and its part as on a loop). Operations (with options.operations) hang
/// below their part, in the order of its chain of job steps.
///
/// Reads within one consistent read; throws ado::Error when the database file could not be read
/// meanwhile, std::runtime_error "The structure graph of P has more than 3000 parts and
/// operations (or 12000 lines) within N levels; lower the levels." when it is too large (nothing
/// is drawn), and passes on what options.progress throws.
StructureGraph BuildStructureGraph(const std::shared_ptr<ado::Connection> &connection,
                                   const std::string &part, const GraphOptions &options);

}  // namespace reports
