#pragma once

#include <QAbstractItemModel>
#include <QModelIndex>
#include <QString>
#include <QTableView>
#include <QTreeView>
#include <string>
#include <vector>

#include "window/frmMain.h"
#include "window/reports/ReportWindow.h"

/// What the report windows and the main window's tree show, for the window tests.

/// The report view's texts, row by row, in its current order (tree indentation removed).
inline std::vector<std::vector<std::string>> ReportViewTexts(const ReportWindow &window)
{
    const QAbstractItemModel *model = window.View()->model();
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < model->columnCount(); ++c) {
            row.push_back(model->index(r, c).data().toString().trimmed().toStdString());
        }
        rows.push_back(row);
    }
    return rows;
}

/// The first node of the main window's tree, in tree order, whose text starts with `text`;
/// invalid for none.
inline QModelIndex TreeNodeStartingWith(frmMain &form, const QString &text)
{
    const QAbstractItemModel *model = form.PieceListView()->model();
    std::vector<QModelIndex> pending{model->index(0, 0)};
    while (!pending.empty()) {
        const QModelIndex node = pending.back();
        pending.pop_back();
        if (node.data().toString().startsWith(text)) {
            return node;
        }
        for (int row = model->rowCount(node) - 1; row >= 0; --row) {
            pending.push_back(model->index(row, 0, node));
        }
    }
    return {};
}
