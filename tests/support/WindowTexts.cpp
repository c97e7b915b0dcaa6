/*
 * Turns what the main window shows at the moment into plain strings and counts that tests can
 * compare. The tree functions go over the view's model with WalkView and collect in a lambda,
 * while the panel functions read the label, text and list widgets directly. Nothing here loads a
 * part or clicks a node, so the caller must first bring the window into the state it wants to
 * read.
 */
#include "WindowTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeView>
#include <algorithm>

#include "ViewWalk.h"
#include "window/piecelist/Node.h"
#include "window/piecelist/Nodes.h"

std::string TreeText(frmMain &form, TreeFormat format)
{
    Nodes &nodes = form.PieceListNodes();
    std::string out;
    // Walk the view's model so that the text shows the tree as the user sees it.
    WalkView(*form.PieceListView()->model(), [&](const QModelIndex &index, int depth) {
        // The text comes from the view's index, but image and open state come from the Node, so
        // the index is first translated into the node's number.
        const std::int32_t node = nodes.IndexOf(index);
        const Node item = nodes.Item(node);
        out += std::string(std::size_t(depth) * 2, ' ');
        switch (format) {
            case TreeFormat::IndexImageOpen:
                out += std::to_string(node) + " [" + std::to_string(item.Image()) + "] " +
                       index.data().toString().toStdString() + (item.Expanded() ? " +" : "");
                break;
            case TreeFormat::ImageLoop:
                // Whatever the tooltip says, a non-empty one counts as the loop mark.
                out += std::to_string(item.Image()) + " " + index.data().toString().toStdString() +
                       (index.data(Qt::ToolTipRole).toString().isEmpty() ? "" : " (loop)");
                break;
        }
        out += "\n";
    });
    return out;
}

TreeShape Shape(frmMain &form)
{
    TreeShape shape;
    WalkView(*form.PieceListView()->model(), [&](const QModelIndex &, int depth) {
        ++shape.nodes;
        // The depth starts at -1, so an empty tree gives -1 and a lone root gives 0.
        shape.depth = std::max(shape.depth, depth);
    });
    return shape;
}

QStringList DetailCaptions(frmMain &form)
{
    QStringList out;
    for (int i = 0; i < frmMain::DetailRows; ++i)
        out << form.DetailLabel(i)->text();
    return out;
}

QStringList DetailTexts(frmMain &form)
{
    QStringList out;
    for (int i = 0; i < frmMain::DetailRows; ++i)
        out << form.DetailText(i)->text();
    return out;
}

QStringList DetailCaptionsAndTexts(frmMain &form)
{
    QStringList out;
    for (int i = 0; i < frmMain::DetailRows; ++i)
        out << form.DetailLabel(i)->text() << form.DetailText(i)->text();
    return out;
}

QStringList ResourceEntries(frmMain &form)
{
    QStringList out;
    for (int i = 0; i < form.ResourceList()->count(); ++i)
        out << form.ResourceList()->item(i)->text();
    return out;
}

std::vector<std::string> DetailsShown(frmMain &form)
{
    std::vector<std::string> shown;
    for (const QString &text : DetailTexts(form))
        shown.push_back(text.toStdString());
    // isVisibleTo tells whether the list would show if the form did, so the result does not depend
    // on the form itself being on screen.
    if (form.ResourceList()->isVisibleTo(&form)) {
        for (const QString &entry : ResourceEntries(form))
            shown.push_back("res " + entry.toStdString());
    }
    return shown;
}
