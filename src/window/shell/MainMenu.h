#pragma once

#include <QList>
#include <QMenuBar>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;

/// The main window's menu bar: File, View and Help, each function with a shortcut. It only
/// asks: every function is a signal that the window answers.
///
///   File: Open... (Ctrl+O), Open Server... (Ctrl+Shift+O; a database server), Open Recent (the
///   last files; Ctrl+1 ... Ctrl+9, Ctrl+0 for the
///         tenth; files that are gone are shown disabled), Reload (F5), Export Piece List...
///         (the shown piece list as an HTML page), Quit (Ctrl+Q)
///   View: Expand All Below (*, in the tree), Collapse All (/, in the tree), Expand to Level
///         (1 ... 9, the digit as mnemonic), Columns (quantity per parent, extended quantity,
///         quantity on hand, unit kind; each checkable, off until set), Find... (Ctrl+F),
///         Find Next (F3), Find Previous (Shift+F3), Structure Graph... (Ctrl+G); the window adds
///         Show Critical Path (frmMain::CriticalPathAction) at the end
///   Help: About Vantorel (F1)
///
/// Further menus go before Help (AddMenu); further ways of opening a database go into the File
/// menu before Open Recent (OpenServerPlace()).
class MainMenu : public QMenuBar
{
    Q_OBJECT

public:
    /// Builds the menus with their actions (object names "actOpen", "actReload", ...) and the
    /// Open Recent entries from `recentFiles`.
    explicit MainMenu(QWidget *window, const QStringList &recentFiles = {});

    QMenu *FileMenu() const { return m_file; }
    QMenu *ViewMenu() const { return m_view; }
    QMenu *HelpMenu() const { return m_help; }
    QMenu *RecentMenu() const { return m_recent; }
    QMenu *ExpandToLevelMenu() const { return m_levels; }
    QMenu *ColumnsMenu() const { return m_columns; }
    /// View > Columns' entry of NodeColumns::Figure `figure` ("actColumnQuantity", ...), and
    /// View > Expand to Level's entry of `level` 1..9 ("actExpandToLevel1", ...).
    QAction *ColumnAction(int figure) const;
    QAction *ExpandToLevelAction(int level) const;
    /// Checks the Columns entries of the figures shown, without signals.
    void SetColumnsShown(const QList<int> &figures);
    /// A new menu with the given title, placed before Help.
    QMenu *AddMenu(const QString &title);
    /// Places `menu` (owned by this bar) before Help.
    void AddMenu(QMenu *menu);
    /// The File menu's action before which another way of opening a database goes (for
    /// example "Open Server..."): Open Recent.
    QAction *OpenServerPlace() const;

    /// Rebuilds Open Recent from `files` (most recent first): "&1 <path>" ... ; an entry whose
    /// file no longer exists is disabled; a database server's text is shown as given, enabled. With
    /// no files one disabled "(none)" entry.
    void SetRecentFiles(const QStringList &files);

    /// The commands that wait while the window is busy (a load runs): every action of File and
    /// View but Quit, and the entries of Open Recent are held by the menu bar being disabled and
    /// by the window refusing to open a file meanwhile. Help's About stays.
    QList<QAction *> WaitingCommands() const { return m_waiting; }

    /// The keys of Expand All Below and Collapse All act while `tree` has the focus only, so that
    /// typing them elsewhere (in the part chooser) still types them.
    void AttachTreeShortcuts(QWidget *tree);

signals:
    void OpenRequested();
    void OpenServerRequested();
    void OpenRecentRequested(const QString &path);
    void ReloadRequested();
    void ExportPieceListRequested();
    void QuitRequested();
    void ExpandAllBelowRequested();
    void CollapseAllRequested();
    /// View > Expand to Level `level` (1..9).
    void ExpandToLevelRequested(int level);
    /// View > Columns: the figure (NodeColumns::Figure) turned on or off.
    void ColumnToggled(int figure, bool shown);
    void FindRequested();
    void FindNextRequested();
    void FindPreviousRequested();
    void StructureGraphRequested();
    void AboutRequested();

private:
    QAction *AddAction(QMenu *menu, const char *name, const QString &text,
                       const QKeySequence &shortcut, void (MainMenu::*signal)());

    QMenu *m_file = nullptr;
    QMenu *m_recent = nullptr;
    QMenu *m_view = nullptr;
    QMenu *m_help = nullptr;
    QMenu *m_levels = nullptr;
    QMenu *m_columns = nullptr;
    QList<QAction *> m_levelActions;
    QList<QAction *> m_columnActions;
    QAction *m_expandAllBelow = nullptr;
    QAction *m_collapseAll = nullptr;
    QStringList m_recentFiles;
    QList<QAction *> m_waiting;
};
