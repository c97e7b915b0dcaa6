/*
 * Walks a path of part and operation IDs down the shown tree and returns the index of the node it
 * ends at. One lambda tests a candidate start: the first step must match the start itself, and
 * each later step a child of the node reached so far. The caller's starts are tried first, then
 * every node from 1 up, and the first complete walk wins.
 */
#include "window/piecelist/NodePath.h"

#include <stdexcept>

#include "model/TPart.h"
#include "model/TProc.h"
#include "window/piecelist/Nodes.h"
#include "window/piecelist/PieceListModel.h"

namespace {

/// Whether node `index` shows the step's part or operation.
bool Shows(Nodes &nodes, std::int32_t index, const reports::PathStep &step)
{
    // Item throws for index 0, and the catch in Find would then end the whole search instead of
    // passing over this start.
    if (index <= 0) {
        return false;
    }
    const Node node = nodes.Item(index);
    if (step.operation) {
        const TProc *proc = node.Proc();
        return proc != nullptr && proc->ID() == step.id;
    }
    const TPart *part = node.Part();
    return part != nullptr && part->ID() == step.id;
}

}  // namespace

std::int32_t NodePath::Find(Nodes &nodes, const std::vector<std::int32_t> &starts,
                            const std::vector<reports::PathStep> &path)
{
    if (path.empty()) {
        return 0;
    }
    auto follow = [&](std::int32_t start) -> std::int32_t {
        if (!Shows(nodes, start, path.front())) {
            return 0;
        }
        std::int32_t current = start;
        for (std::size_t i = 1; i < path.size() && current != 0; ++i) {
            const QModelIndex parent = nodes.ModelIndex(current);
            const PieceListModel &model = *nodes.Model();
            const int rows = model.rowCount(parent);
            int seen = 0;
            std::int32_t found = 0;
            for (int row = 0; row < rows && found == 0; ++row) {
                const std::int32_t child = nodes.IndexOf(model.index(row, 0, parent));
                // Shows is evaluated first, so only matches are counted: for occurrence 2 among
                // children with IDs 7, 9, 7 the third row is taken.
                if (Shows(nodes, child, path[i]) && ++seen == path[i].occurrence) {
                    found = child;
                }
            }
            current = found;
        }
        return current;
    };
    try {
        for (const std::int32_t start : starts) {
            if (const std::int32_t found = follow(start); found != 0) {
                return found;
            }
        }
        // The top of the path elsewhere in the tree: a comparison of a node's part.
        for (std::int32_t start = 1; start <= nodes.Count(); ++start) {
            if (const std::int32_t found = follow(start); found != 0) {
                return found;
            }
        }
    } catch (const std::out_of_range &) {
        // A node that went meanwhile (the tree was cleared): not found.
    }
    return 0;
}
