/*
 * Turns a part's structure into nodes and edges for drawing. A queue of part nodes is worked
 * through breadth first: reading a part's lines creates the nodes of components not met before and
 * queues them, and its job steps are strung below it as a chain when asked for. Loops among part
 * lines can be told only from the finished graph, so MarkLoops runs after the queue is empty,
 * while loops in a chain of job steps are marked as they are read. The notes depend on both and
 * are written last.
 */
#include "StructureGraph.h"

#include <stdexcept>
#include <unordered_map>

#include "PlanCache.h"
#include "ado/Translatable.h"
#include "model/UserAction.h"

namespace reports {

namespace {

// Shared by the node and the edge limit, so the message names both. The exception abandons the
// partly built graph; with levels at 0 the text says all levels instead of a number.
[[noreturn]] void RefuseTooLarge(const std::string &part, int levels)
{
    throw std::runtime_error("The structure graph of " + part + " has more than " +
                             std::to_string(MaxGraphNodes) + " parts and operations (or " +
                             std::to_string(MaxGraphEdges) + " lines) within " +
                             (levels > 0 ? std::to_string(levels) + " levels"
                                         : VANTOREL_TEXT("Messages", "all its levels")) +
                             "; lower the levels.");
}

/// Marks the lines that lead back to a part on the way down from the top (the back edges of a
/// depth-first walk over the part lines, in line order) and the parts they lead to.
void MarkLoops(StructureGraph &graph)
{
    // For each node, the indexes of its outgoing part lines in reading order. Operation lines stay
    // out, since loops in a chain are marked while the chain is read.
    std::vector<std::vector<std::size_t>> out(graph.nodes.size());
    for (std::size_t e = 0; e < graph.edges.size(); ++e) {
        if (!graph.edges[e].operation) {
            out[graph.edges[e].from].push_back(e);
        }
    }
    // OnPath and Done have to be told apart. In A to B to C to A, the last line finds A OnPath and
    // closes a loop; where B and C both use D, the second line finds D Done and is an ordinary
    // shared part.
    enum State : unsigned char { Unseen, OnPath, Done };
    std::vector<State> state(graph.nodes.size(), Unseen);
    struct Frame
    {
        std::size_t node;
        std::size_t next;
    };
    // An explicit stack keeps a deep structure from using up the call stack. Starting at node 0
    // relies on the top part having been added first, and every other part node is reached from
    // it.
    std::vector<Frame> stack{{0, 0}};
    state[0] = OnPath;
    while (!stack.empty()) {
        Frame &frame = stack.back();
        if (frame.next == out[frame.node].size()) {
            state[frame.node] = Done;
            stack.pop_back();
            continue;
        }
        // The position moves on before the child is pushed, so the walk resumes at the following
        // line once the child is done. The push may move the stack's storage, so frame must not be
        // used after it.
        GraphEdge &edge = graph.edges[out[frame.node][frame.next++]];
        if (state[edge.to] == OnPath) {
            edge.loop = true;
            graph.nodes[edge.to].onLoop = true;
        } else if (state[edge.to] == Unseen) {
            state[edge.to] = OnPath;
            stack.push_back({edge.to, 0});
        }
    }
}

}  // namespace

StructureGraph BuildStructureGraph(const std::shared_ptr<ado::Connection> &connection,
                                   const std::string &part, const GraphOptions &options)
{
    const UserAction read(connection);
    PlanCache cache(connection);
    StructureGraph graph;
    graph.part = part;
    graph.levels = options.levels;
    std::unordered_map<std::string, std::size_t> partNodes;
    std::vector<std::size_t> queue;

    auto addNode = [&](GraphNode node) {
        // Checked before the push, so exactly MaxGraphNodes nodes are still accepted and the next
        // one is refused. Parts and job steps share this limit.
        if (graph.nodes.size() >= MaxGraphNodes) {
            RefuseTooLarge(part, options.levels);
        }
        graph.nodes.push_back(std::move(node));
        return graph.nodes.size() - 1;
    };
    auto addEdge = [&](GraphEdge edge) {
        if (graph.edges.size() >= MaxGraphEdges) {
            RefuseTooLarge(part, options.levels);
        }
        graph.edges.push_back(std::move(edge));
    };
    // Returns the node of a part, creating and queueing it on first use. Later uses get the same
    // index and keep the first level, which is the smallest because the queue is worked in order
    // of level.
    auto partNode = [&](const std::string &id, int level) {
        if (const auto found = partNodes.find(id); found != partNodes.end()) {
            return found->second;
        }
        GraphNode node;
        node.id = id;
        node.description = cache.Description(id);
        node.level = level;
        // Job steps count only when they are to be drawn, so a part with operations but no lines
        // is Purchased in a graph without operations.
        const bool manufactured =
            !cache.Lines(id).empty() || (options.operations && !cache.Operations(id).empty());
        node.kind = manufactured ? GraphNodeKind::Manufactured : GraphNodeKind::Purchased;
        const std::size_t index = addNode(std::move(node));
        partNodes.emplace(id, index);
        queue.push_back(index);
        return index;
    };

    // Makes the top part node 0, which MarkLoops and the graph's users rely on.
    partNode(part, 0);
    std::int64_t steps = 0;
    bool uncounted = false;
    bool cut = false;
    // Breadth first: a part's node stands at the level where it is first met.
    for (std::size_t at = 0; at < queue.size(); ++at) {
        const std::size_t node = queue[at];
        // Copied, because adding nodes below may move the storage of graph.nodes and leave a
        // reference dangling.
        const std::string id = graph.nodes[node].id;
        const int level = graph.nodes[node].level;
        const std::vector<ComponentLine> &lines = cache.Lines(id);
        // With levels at 2, parts at level 2 get a node but their lines are not read; they are
        // marked as cut if something would have been drawn below them.
        if (options.levels > 0 && level >= options.levels) {
            if (!lines.empty() || (options.operations && !cache.Operations(id).empty())) {
                graph.nodes[node].cut = true;
                cut = true;
            }
            continue;
        }
        for (const ComponentLine &line : lines) {
            // Lines are counted only when there is a callback, which is called at 1024, 2048 and
            // so on, so smaller structures finish without a call.
            if (options.progress && ++steps % 1024 == 0) {
                options.progress(steps);
            }
            GraphEdge edge;
            edge.from = node;
            edge.to = partNode(line.material, level + 1);
            edge.quantity = line.quantity.value;
            edge.problem = line.quantity.problem;
            uncounted = uncounted || !edge.quantity;
            addEdge(std::move(edge));
        }
        if (!options.operations) {
            continue;
        }
        // The chain of job steps: the part to its first step, each step to the next; a step
        // that comes back to one already in the chain is a line back to that one.
        std::unordered_map<std::string, std::size_t> chainSteps;
        // The node the next step hangs from: the part at first, then the step just added.
        std::size_t previous = node;
        for (const Operation &op : cache.Operations(id)) {
            GraphEdge edge;
            edge.from = previous;
            edge.operation = true;
            // Steps are matched within this one chain, so the same step ID in another plan gets
            // its own node. Reading stops at the repeat, as following it would go round the chain
            // again.
            if (const auto seen = chainSteps.find(op.id); seen != chainSteps.end()) {
                edge.to = seen->second;
                edge.loop = true;
                graph.nodes[seen->second].onLoop = true;
                addEdge(std::move(edge));
                break;
            }
            GraphNode step;
            step.kind = GraphNodeKind::Operation;
            step.id = op.id;
            step.description = op.description;
            step.plan = id;
            step.level = level + 1;
            edge.to = addNode(std::move(step));
            chainSteps.emplace(op.id, edge.to);
            previous = edge.to;
            addEdge(std::move(edge));
        }
    }
    MarkLoops(graph);

    bool loops = false;
    // Looks at all edges, as the flag may come from MarkLoops or from a chain of job steps.
    for (const GraphEdge &edge : graph.edges) {
        loops = loops || edge.loop;
    }
    if (loops) {
        graph.notes.push_back(
            VANTOREL_TEXT("Reports",
                          "Lines drawn dashed in red lead back up to a part or job step above "
                          "them: they close a loop."));
    }
    if (uncounted) {
        graph.notes.push_back(VANTOREL_TEXT(
            "Reports", "Lines whose quantity is Null or not a number are labelled \"?\"."));
    }
    if (cut) {
        graph.notes.push_back("Parts drawn with a dashed outline have lines below the " +
                              std::to_string(options.levels) + " levels shown.");
    }
    read.Check();
    return graph;
}

}  // namespace reports
