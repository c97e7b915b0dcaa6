/*
 * Turns a structure graph into DOT text: the graph's defaults first, then one statement for each
 * node, then one for each edge. Nodes are named by their index in graph.nodes, and edges refer to
 * them by the same index, so data texts appear only inside quoted attributes. Such texts pass
 * through DotQuoted, which relies on SequenceLength to tell valid UTF-8 from stray bytes.
 */
#include "GraphDot.h"

#include <algorithm>
#include <cstdint>

#include "Report.h"

namespace reports {

namespace {

/// The length of the UTF-8 sequence starting at `at`, 0 when the bytes there are none.
std::size_t SequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The lead byte gives the length, the smallest code point that needs that length and the first
    // bits of the code. For E2 82 AC that is 3, 0x800 and 2; the two following bytes add six bits
    // each and make 0x20AC.
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t min = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        min = 0x80;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        min = 0x800;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        min = 0x10000;
        code = lead & 0x07;
    } else {
        // A continuation byte (0x80 to 0xBF) cannot start a sequence, nor can 0xF8 and above.
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Refuses overlong forms (C0 80 decodes to 0, below the minimum 0x80), codes beyond Unicode's
    // range and UTF-16 surrogates.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

/// At most `limit` characters of `text`, "..." in place of the rest.
std::string Shortened(std::string_view text, std::size_t limit)
{
    std::size_t at = 0;
    // Steps over whole sequences so that the cut never splits a character; an invalid byte counts
    // as one. A text of exactly `limit` characters ends the loop at its end and is returned
    // without dots.
    for (std::size_t characters = 0; at < text.size() && characters < limit; ++characters) {
        at += std::max<std::size_t>(SequenceLength(text, at), 1);
    }
    return at >= text.size() ? std::string(text) : std::string(text.substr(0, at)) + "...";
}

const char *Shape(GraphNodeKind kind)
{
    switch (kind) {
        case GraphNodeKind::Manufactured:
            return "box";
        case GraphNodeKind::Purchased:
            return "ellipse";
        case GraphNodeKind::Operation:
            return "hexagon";
    }
    // Reached only by a value that is none of the enumerators.
    return "box";
}

const char *Fill(GraphNodeKind kind)
{
    switch (kind) {
        case GraphNodeKind::Manufactured:
            return "#cfe2f3";
        case GraphNodeKind::Purchased:
            return "#d9ead3";
        case GraphNodeKind::Operation:
            return "#fce5cd";
    }
    return "#ffffff";
}

constexpr const char *kLoopColour = "#c0392b";

}  // namespace

std::string DotQuoted(std::string_view text)
{
    std::string quoted = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = SequenceLength(text, at);
        // Skips a single byte only, so that whatever follows is examined afresh: E2 82 followed by
        // "A" gives two replacement characters and then the "A".
        if (length == 0) {
            quoted += "\xEF\xBF\xBD";
            ++at;
            continue;
        }
        const char c = text[at];
        if (length > 1) {
            quoted.append(text.substr(at, length));
        } else if (c == '&') {
            // Graphviz reads entities in labels ("&amp;" as "&"): a data text's '&' is one.
            quoted += "&amp;";
        } else if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            quoted += ' ';
        } else {
            quoted += c;
        }
        at += length;
    }
    return quoted + "\"";
}

std::string GraphDot(const StructureGraph &graph)
{
    std::string dot = "digraph structure {\n";
    dot +=
        "  graph [charset=\"UTF-8\", rankdir=LR, nodesep=0.2, ranksep=0.6, "
        "fontname=\"Helvetica\", fontsize=14, labelloc=t, label=" +
        DotQuoted("Structure of " + graph.part +
                  (graph.levels > 0 ? " (" + std::to_string(graph.levels) + " levels)" : "")) +
        "];\n";
    dot += "  node [fontname=\"Helvetica\", fontsize=10, style=filled, color=\"#404040\"];\n";
    dot += "  edge [fontname=\"Helvetica\", fontsize=9, color=\"#606060\", arrowsize=0.6];\n";
    for (std::size_t n = 0; n < graph.nodes.size(); ++n) {
        const GraphNode &node = graph.nodes[n];
        // DotQuoted's result always has both quotes, so taking two characters off is valid even
        // for an empty text. Removing them lets the ID and the description share one quoted label.
        const auto inner = [](std::string_view text) {
            const std::string quoted = DotQuoted(text);
            return quoted.substr(1, quoted.size() - 2);
        };
        // The line break is Graphviz's own escape, between the texts quoted each on its own.
        std::string quotedLabel = "\"" + inner(node.id);
        // A description that only repeats the ID would add nothing to the label. Shortening comes
        // before quoting, because cutting quoted text could split an escape such as "&amp;".
        if (!node.description.empty() && node.description != node.id) {
            quotedLabel += "\\n" + inner(Shortened(node.description, 40));
        }
        quotedLabel += "\"";
        dot += "  n" + std::to_string(n) + " [shape=" + Shape(node.kind) + ", fillcolor=\"" +
               Fill(node.kind) + "\", label=" + quotedLabel +
               ", tooltip=" + DotQuoted(node.description.empty() ? node.id : node.description);
        // A node's own style replaces the default set above instead of adding to it, so "filled"
        // is repeated here; with "dashed" alone the node would lose its fill colour.
        std::string style = "filled";
        if (node.cut) {
            style += ",dashed";
        }
        // The first node is taken as the top of the structure, so the order of graph.nodes
        // matters.
        if (n == 0) {
            dot += ", penwidth=2.5";
        }
        if (node.onLoop) {
            dot += std::string(", color=\"") + kLoopColour + "\", penwidth=2";
        }
        dot += ", style=\"" + style + "\"];\n";
    }
    for (const GraphEdge &edge : graph.edges) {
        dot += "  n" + std::to_string(edge.from) + " -> n" + std::to_string(edge.to) + " [";
        std::string label;
        // An operation's edge gets no quantity, so its label stays empty unless it closes a loop.
        // A quantity of 2 on a loop gives "2 (loop)".
        if (!edge.operation) {
            label = edge.quantity ? CellText(*edge.quantity) : "?";
        }
        if (edge.loop) {
            label += label.empty() ? "(loop)" : " (loop)";
        }
        std::string attributes;
        if (!label.empty()) {
            attributes += "label=" + DotQuoted(label);
        }
        // The comma needs no check here: without a quantity and an operation the label is at least
        // "?", so attributes already holds it.
        if (!edge.quantity && !edge.operation) {
            attributes += ", tooltip=" + DotQuoted(edge.problem);
        }
        // An operation's edge may have no label, so the separator depends on whether anything
        // stands before it. The same holds for the next block.
        if (edge.operation) {
            attributes += std::string(attributes.empty() ? "" : ", ") + "arrowhead=vee";
        }
        if (edge.loop) {
            attributes += std::string(attributes.empty() ? "" : ", ") + "color=\"" + kLoopColour +
                          "\", fontcolor=\"" + kLoopColour + "\", style=dashed, constraint=false";
        }
        dot += attributes + "];\n";
    }
    return dot + "}\n";
}

}  // namespace reports
