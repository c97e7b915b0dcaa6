#pragma once

#include <QAbstractItemModel>
#include <utility>
#include <vector>

/// Visits every row of a tree model as a user reads it, top to bottom, with its depth (0 for
/// a root): visit(const QModelIndex &, int depth). Without recursion, for trees of any depth.
template <typename Visit>
void WalkView(const QAbstractItemModel &model, Visit &&visit)
{
    std::vector<std::pair<QModelIndex, int>> pending;
    for (int row = model.rowCount() - 1; row >= 0; --row)
        pending.emplace_back(model.index(row, 0), 0);
    while (!pending.empty()) {
        const auto [index, depth] = pending.back();
        pending.pop_back();
        visit(index, depth);
        for (int row = model.rowCount(index) - 1; row >= 0; --row)
            pending.emplace_back(model.index(row, 0, index), depth + 1);
    }
}
