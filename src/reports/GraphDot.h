#pragma once

#include <string>
#include <string_view>

#include "StructureGraph.h"

namespace reports {

/// The graph in Graphviz's DOT language, for the dot layout: nodes named n0, n1, ... (never by
/// a data text), each part once, labelled with its ID and description (cut at 40 characters;
/// the whole text as tooltip); manufactured parts as blue boxes, purchased ones as green
/// ellipses, operations as orange hexagons; the top with a heavy outline, parts with lines below
/// the levels shown dashed, parts on a loop red. Each line is an edge labelled with its quantity
/// ("?" when Null or not a number); lines closing a loop are red, dashed, labelled "(loop)"
/// and do not rank their end below their start, so that they are drawn back up.
std::string GraphDot(const StructureGraph &graph);

/// `text` as a DOT quoted string that Graphviz shows as it is: '"' and '\' escaped (so that
/// "\N", "\G", "\l" stay as typed), '&' as "&amp;" (so that "&lt;" is not read as an entity),
/// control characters as blanks, bytes that are no UTF-8 as U+FFFD.
std::string DotQuoted(std::string_view text);

}  // namespace reports
