/*
 * Searches the piece-list tree from its current node and moves the selection to the match. Find
 * does the work; FindNext repeats it with the remembered text, and AskFindText obtains a text
 * first. The remembered text is the only state kept here, as the starting point is read from the
 * tree at each search.
 */
#include "window/shell/FindCommands.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QTreeView>
#include <cstdint>
#include <utility>

#include "start/MainModule.h"
#include "window/piecelist/NodeFinder.h"
#include "window/piecelist/Nodes.h"
#include "window/shell/MessageBoxes.h"

FindCommands::FindCommands(QTreeView &tree, Nodes &nodes, MessageBoxes &messageBoxes,
                           std::function<bool()> refused)
    : m_tree(tree), m_nodes(nodes), m_messageBoxes(messageBoxes), m_refused(std::move(refused))
{
}

void FindCommands::Find(const QString &text, bool backward)
{
    if (m_refused() || text.isEmpty())
        return;
    // Remembered before the search, so a text without a match is still offered in the next dialog.
    m_findText = text;
    const std::int32_t from = m_nodes.IndexOf(m_tree.currentIndex());
    const std::int32_t found = NodeFinder::Next(m_nodes, from, text, backward);
    // NodeFinder::Next answers 0 for no match, so 0 must never be treated as a node to select.
    if (found == 0) {
        m_messageBoxes.Show("No node contains \"" + text.toStdString() + "\".",
                            MainModule::MsgBoxStyle::Exclamation);
        return;
    }
    const QModelIndex index = m_nodes.ModelIndex(found);
    // Opens the closed nodes above it; becoming current shows its details.
    m_tree.scrollTo(index);
    m_tree.setCurrentIndex(index);
    m_tree.setFocus();
}

void FindCommands::FindNext(bool backward)
{
    if (m_refused())
        return;
    // With nothing to repeat, the dialog opens and its search runs forward, even if backward was
    // asked for.
    if (m_findText.isEmpty())
        AskFindText();
    else
        Find(m_findText, backward);
}

void FindCommands::AskFindText()
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(m_tree.window(), QCoreApplication::translate("FindCommands", "Find"),
                              QCoreApplication::translate("FindCommands", "Find nodes containing:"),
                              QLineEdit::Normal, m_findText, &ok);
    // Cancelling or clearing the field leaves the remembered text as it was.
    if (ok && !text.isEmpty())
        Find(text, false);
}
