#pragma once

#include <string>

namespace reports {

/// Graphviz's dot layout of a graph in DOT, drawn as SVG: the one place that calls Graphviz
/// (libgvc). Graphviz keeps state of its own, so calls are taken one at a time whatever the
/// thread; its context is made at the first call and kept until the process ends.
class GraphLayout
{
public:
    /// The SVG document of `dot` laid out by dot. Throws std::runtime_error "The structure graph
    /// cannot be laid out: <Graphviz's reason>." when the text does not parse, the layout fails
    /// or Graphviz has no SVG renderer; Graphviz writes nothing to standard error meanwhile.
    static std::string Svg(const std::string &dot);
};

}  // namespace reports
