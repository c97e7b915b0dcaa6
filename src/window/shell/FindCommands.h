#pragma once

#include <QString>
#include <functional>

class MessageBoxes;
class Nodes;
class QTreeView;

/// View > Find, Find Next and Find Previous over the piece-list tree: finds a node by its text
/// (NodeFinder), makes it current and remembers the text for the next search. Every command
/// first asks `refused` (a load runs): then it does nothing.
class FindCommands
{
public:
    /// Over `tree` showing `nodes`; messages go to `messageBoxes`. All outlive the commands.
    FindCommands(QTreeView &tree, Nodes &nodes, MessageBoxes &messageBoxes,
                 std::function<bool()> refused);

    /// Selects, scrolls to and focuses the next node after the current one (before it when
    /// `backward`) whose text contains `text`, ignoring case, wrapping round at the ends
    /// (becoming current shows its details); remembered for FindNext. No match: a message box
    /// saying so, nothing changes. An empty text does nothing.
    void Find(const QString &text, bool backward = false);
    /// Find with the text last searched for; asks for it when there is none.
    void FindNext(bool backward);
    /// Asks for the text in a dialog (offering the last one) and finds it forward.
    void AskFindText();
    /// The text last searched for.
    const QString &FindText() const { return m_findText; }

private:
    QTreeView &m_tree;
    Nodes &m_nodes;
    MessageBoxes &m_messageBoxes;
    std::function<bool()> m_refused;
    QString m_findText;
};
