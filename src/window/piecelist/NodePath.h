#pragma once

#include <cstdint>
#include <vector>

#include "reports/Compare.h"

class Nodes;

/// Finds a node of the piece-list tree by its path of part and operation IDs from a top part,
/// as a comparison's rows give it (reports::PathStep): for the report window's double-click.
class NodePath
{
public:
    /// The node reached by `path` from the first of `starts` (node indexes; 0 is skipped), else
    /// from the first node in tree order, whose part is path's first step and from which the
    /// whole path leads somewhere: each further step goes to the child showing the step's part
    /// (or operation) with that ID, the occurrence-th such child of its parent. 0 when there is
    /// no such node, or the path is empty.
    static std::int32_t Find(Nodes &nodes, const std::vector<std::int32_t> &starts,
                             const std::vector<reports::PathStep> &path);
};
