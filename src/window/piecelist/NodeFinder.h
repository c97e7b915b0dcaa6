#pragma once

#include <QString>
#include <cstdint>

class Nodes;

/// View > Find over the piece-list tree: nodes in index order, which is the tree's order from
/// top to bottom (nodes are numbered depth first as they are added).
class NodeFinder
{
public:
    /// The index of the first node after `from` (before it when `backward`) whose text
    /// contains `text`, ignoring case; the search wraps round at either end, so `from` itself
    /// is looked at last. `from` 0 (no current node) starts at the first node (backward: the
    /// last). Returns 0 when no node matches, for an empty text or an empty tree.
    static std::int32_t Next(Nodes &nodes, std::int32_t from, const QString &text, bool backward);
};
