/*
 * Drives one viewer window from a test and turns what it shows into plain text that can be
 * compared. A session hands its platform to MainModule, starts the program, and then calls the
 * form's own handlers for loading and clicking. The free functions read the tree and the details
 * panel back out of the form. Loading, clicking and reading all need a form, so Start must have
 * succeeded first.
 */
#include "ViewerSession.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeView>
#include <utility>
#include <vector>

#include "ViewWalk.h"
#include "start/MainModule.h"

// The platform is built from m_folder, since `folder` is already moved from by then; this relies
// on m_folder being declared before m_platform.
ViewerSession::ViewerSession(std::string folder)
    : m_folder(std::move(folder)),
      m_platform(std::make_unique<AppPlatform>(m_messages, QString::fromStdString(m_folder)))
{
    MainModule::SetPlatform(m_platform.get());
}

// The order matters: the form closes while its platform is still installed, and MainModule drops
// its raw pointer before the platform is destroyed.
ViewerSession::~ViewerSession()
{
    Close();
    // After a failed start the module may still hold the connection it created.
    MainModule::gConnection.reset();
    MainModule::SetPlatform(nullptr);
    m_platform.reset();
}

bool ViewerSession::Start()
{
    return MainModule::Main();
}

void ViewerSession::Load(const std::string &text, int index)
{
    frmMain &form = *Form();
    form.PartChooser()->setEditText(QString::fromStdString(text));
    form.cmdLoad_Click(static_cast<std::int16_t>(index));
}

void ViewerSession::Click(int index)
{
    frmMain &form = *Form();
    form.tvwPieceList_NodeClick(form.PieceListNodes().Item(index));
}

void ViewerSession::Close()
{
    // A form already unloading is left alone, so a second Close, such as the destructor's, does
    // not close it again.
    if (frmMain *form = Form(); form != nullptr && !form->IsUnloading())
        form->close();
}

std::string TreeText(frmMain &form)
{
    Nodes &nodes = form.PieceListNodes();
    std::string out;
    // A node at depth 1 with image 1 and text "A, Arm" becomes "  1 A, Arm". A non-empty tooltip
    // is what marks a loop.
    WalkView(*form.PieceListView()->model(), [&](const QModelIndex &index, int depth) {
        const Node node = nodes.Item(nodes.IndexOf(index));
        out += std::string(std::size_t(depth) * 2, ' ') + std::to_string(node.Image()) + " " +
               index.data().toString().toStdString() +
               (index.data(Qt::ToolTipRole).toString().isEmpty() ? "" : " (loop)") + "\n";
    });
    return out;
}

std::vector<std::string> DetailsShown(frmMain &form)
{
    std::vector<std::string> shown;
    for (int i = 0; i < frmMain::DetailRows; ++i)
        shown.push_back(form.DetailText(i)->text().toStdString());
    // isVisibleTo asks whether the list is hidden within the form, so the answer does not depend
    // on the form itself being on screen.
    if (form.ResourceList()->isVisibleTo(&form)) {
        for (int i = 0; i < form.ResourceList()->count(); ++i)
            shown.push_back("res " + form.ResourceList()->item(i)->text().toStdString());
    }
    return shown;
}

TreeShape Shape(frmMain &form)
{
    // With no nodes the result stays at 0 nodes and depth -1, which tells an empty tree from a
    // lone root at depth 0.
    TreeShape shape;
    WalkView(*form.PieceListView()->model(), [&](const QModelIndex &, int depth) {
        ++shape.nodes;
        shape.depth = std::max(shape.depth, depth);
    });
    return shape;
}

std::string EverythingShown(ViewerSession &session)
{
    frmMain &form = *session.Form();
    std::string out = TreeText(form);
    // Node numbers start at 1. The messages are read after the clicks, so those that a click
    // causes are included.
    for (int node = 1; node <= form.PieceListNodes().Count(); ++node) {
        session.Click(node);
        out += std::to_string(node) + ":";
        for (const std::string &shown : DetailsShown(form))
            out += " [" + shown + "]";
        out += "\n";
    }
    for (const RecordingMessageBoxes::Call &call : session.Messages().calls)
        out += "message " + call.text + "\n";
    return out;
}
