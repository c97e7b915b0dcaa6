#pragma once

#include <QRectF>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/BomItem.h"
#include "model/TPart.h"
#include "window/DetailRowTable.h"
#include "window/piecelist/ImageList.h"
#include "window/piecelist/Node.h"
#include "window/piecelist/NodeColumns.h"
#include "window/piecelist/Nodes.h"
#include "window/shell/LoadRunner.h"
#include "window/shell/PartChoices.h"
#include "window/shell/TwipsScale.h"
#include "window/shell/WindowTwips.h"

class DatabaseOpener;
class FindCommands;
class MainMenu;
class QActionGroup;
class MessageBoxes;
class PartChoicesModel;
class PieceListContextMenu;
class QModelIndex;
class ReportsMenu;
class StructureGraphWindow;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QAction;
class QProgressDialog;
class QPushButton;
class QTreeView;

namespace ado {
class Connection;
}

/// The program's one window: the part chooser with its two load buttons along the top, the
/// piece-list tree below on the left and the details panel on the right.
///
/// Controls carry their names as object names ("tvwPieceList", "txtDetail(2)", "cmdLoad(0)");
/// positions and sizes are given in twips and converted at the screen's logical resolution.
/// The handlers are public so that the toolkit's events and tests reach them alike.
class frmMain : public QWidget
{
    Q_OBJECT

public:
    /// Rows of the details panel.
    static constexpr int DetailRows = DetailRowTable::Rows;
    /// Smallest outer size of the window, in twips.
    static constexpr long MinOuterWidth = WindowTwips::MinOuterWidth;
    static constexpr long MinOuterHeight = WindowTwips::MinOuterHeight;

    /// Creates the window with its controls in place, hidden, with no caption yet. Messages go
    /// to `messageBoxes`, which must outlive the window.
    explicit frmMain(MessageBoxes &messageBoxes, QWidget *parent = nullptr);
    ~frmMain() override;

    /// Sets the caption for MainModule::gConnection (the window's connection), fills the part
    /// chooser with the parts whose process plan has bill-of-materials lines (one query; values as
    /// stored, Null as an empty entry, in the order delivered; nothing selected, empty text) and
    /// shows the window with the focus in the chooser, at the size, place and state it was
    /// left in (WindowPlacement; as created on the first start). Traps nothing: throws
    /// ado::Error when there is no open connection or the query fails; the window is not shown
    /// then.
    void Form_Load();

    /// Drops the window's connection (MainModule::gConnection) and root part, then calls
    /// MainModule::AppShutdown(). Ignores every failure; runs once, when the window closes
    /// (which keeps the window's size, place and state first, WindowPlacement::Save).
    void Form_Unload();
    /// Whether Form_Unload has started.
    bool IsUnloading() const { return m_unloading; }

    /// A pick from the chooser's list (not typing): loads the text with operations.
    void cboPart_Click();

    /// Loads the chooser's text as the piece list, with operations for index 0 and without for
    /// any other, shows it as a tree and the root's details. An empty text does nothing. Any
    /// error (the file vanished or damaged, a table that could not be read during the load) is
    /// reported as "cmdLoad_Click: " + its description with the exclamation icon; the tree,
    /// the objects behind it and the details shown before stay as they were.
    ///
    /// The load and the building of the new tree run beside the window, which goes on painting
    /// and answering; the chooser, the buttons and the tree take no input meanwhile, and the
    /// focus comes back after the load to the control that had it before. A load that
    /// takes longer than LoadProgressDelay() shows a progress window with Cancel: Cancel ends
    /// the load and shows what was loaded so far, the part where it stopped saying "Loading
    /// stopped here: cancelled". Closing the window during a load ends the load, then the
    /// window. Returns when the load has ended; a press during a load does nothing.
    void cmdLoad_Click(std::int16_t index);
    /// Whether a load runs.
    bool IsLoading() const { return m_runner->IsRunning(); }

    /// Shows the details of the part or operation behind `node` in the panel; blanks captions
    /// and text boxes when no object carries the node's index. Reports nothing.
    void tvwPieceList_NodeClick(const Node &node);

    /// Keeps the details panel at the right edge, gives the tree the rest and holds the window
    /// at its minimum outer size of 8300 x 5000 twips. Reports nothing. The menu bar counts as
    /// part of the window's frame: the outer size includes it, positions are measured from
    /// the client area below it, and the tree ends 480 twips plus the bar's height above the
    /// outer bottom edge (inside the client area under a frame of up to 480 twips).
    void Form_Resize();

    // ---- The menu bar's functions; each does nothing while a load runs (the menu's commands
    // are disabled then, LoadRunner's busy state) ----

    /// Opens the database file `path` (DatabaseOpener::OpenFile) in place of the shown one (File >
    /// Open, Open Recent, a file dropped on the window): on success the chooser lists the new
    /// database's parts, the tree is empty, the details are blank, the caption names the file and
    /// the file becomes the most recent one. On failure one message box (exclamation icon) naming
    /// the file, and the database, chooser, tree and details shown before stay. Returns success.
    bool OpenDatabaseFile(const QString &path);
    /// File > Open Server...: opens the database server that `text` names (a postgresql://
    /// URI or a "Provider=PostgreSQL;..." connection text) as OpenDatabaseFile opens a file:
    /// on success the caption names the server's database (or host) and the text as given
    /// becomes the most recent entry; on failure, or for a text that names no server, one
    /// message box and what was shown stays. Returns success.
    bool OpenServer(const QString &text);
    /// Makes the shown database the most recent file (a file given on the command line).
    void RememberDatabase();
    /// File > Reload: loads the shown root part again as the last load did; nothing without one.
    void Reload();
    /// File > Export Piece List...: asks for an HTML file (offered as "<part> explode.html")
    /// and writes ExportPieceList there; nothing without a shown piece list or when cancelled.
    void ExportPieceListWithDialog();
    /// Writes the shown piece list as one HTML page at `path`, whole or not at all: the
    /// explosion of the root part, with the operations when the last load had them (the
    /// window's tree by the same rules, read again within one consistent read). Without a shown
    /// piece list nothing happens; a failure (the database could not be read, the file not
    /// written) is one message box "Export Piece List: <reason>". Returns success.
    bool ExportPieceList(const QString &path);
    /// View > Expand All Below: opens the current node and everything below it.
    void ExpandAllBelow();
    /// View > Collapse All.
    void CollapseAll();
    /// View > Expand to Level: the tree opened `levels` (1..9) levels below the root
    /// (Nodes::ExpandToLevel), the current node kept when it stays in sight, else its shown
    /// ancestor made current.
    void ExpandToLevel(int levels);
    /// View > Columns: shows or hides a figure column (NodeColumns) beside the tree's nodes,
    /// the tree's heading shown while any is; the choice is kept in the settings for the next
    /// start.
    void SetColumnShown(NodeColumns::Figure figure, bool shown);
    /// View > Find (FindCommands::Find): selects, scrolls to and shows the details of the next
    /// node after the current one (before it when `backward`) whose text contains `text`,
    /// ignoring case, wrapping round at the ends; remembered for FindNext. No match: a message
    /// box saying so, nothing changes.
    void Find(const QString &text, bool backward = false);
    /// F3 / Shift+F3: Find with the text last searched for; asks for it when there is none.
    void FindNext(bool backward);
    /// The text last searched for.
    const QString &FindText() const;

    /// Full path of the database of the window's connection, empty without one.
    QString DatabasePath() const;
    MainMenu *Menu() const { return m_menu; }

    // What the window holds; for the program's shutdown and for tests.
    /// The window's one connection: MainModule::gConnection, which the handlers read and the
    /// reports are given; an opened database replaces it, Form_Unload drops it.
    const std::shared_ptr<ado::Connection> &Connection() const;
    const std::shared_ptr<TPart> &RootPart() const { return mRootPart; }
    Nodes &PieceListNodes() { return *m_nodes; }
    const ImageList &TreeImages() const { return imgTree; }

    /// How long a load runs before its progress window shows (300 ms unless set).
    int LoadProgressDelay() const { return m_runner->ProgressDelay(); }
    void SetLoadProgressDelay(int milliseconds) { m_runner->SetProgressDelay(milliseconds); }
    /// Where a load is when the hook of SetLoadHookForTests hears of it.
    using LoadStage = LoadRunner::Stage;
    /// For tests: runs `hook` beside the window, on the thread that loads, after every object a
    /// load creates and after every node the new tree gets; the load waits while it runs, so
    /// that a test acts at exactly the stage it means (Cancel, closing the window) instead of
    /// racing the load with timers. None unless set; not while a load runs.
    void SetLoadHookForTests(LoadRunner::Hook hook) { m_runner->SetHookForTests(std::move(hook)); }
    /// How long a load leaves the window as it was before it is drawn again (50 ms unless set;
    /// it then repaints as usual, its controls drawn disabled): a quick load shows no flash.
    void SetQuietLoadTime(int milliseconds) { m_runner->SetQuietTime(milliseconds); }
    /// The progress window of the running load, or nullptr.
    QProgressDialog *LoadProgress() const { return m_runner->Progress(); }
    /// The load runner that holds the window's busy state.
    LoadRunner &Loads() const { return *m_runner; }

    /// The Reports menu and the piece list's context menu (Where Used, Summarize from Here,
    /// Copy, Expand/Collapse All Below); reports act on the current node's part, else the
    /// loaded part, else the chooser's text.
    ReportsMenu &Reports() const { return *m_reports; }
    PieceListContextMenu &NodeMenu() const { return *m_nodeMenu; }
    /// View > Structure Graph: the graph of the part the reports act on in a new
    /// StructureGraphWindow (non-modal, deleted when closed), drawn once shown; nullptr after a
    /// message when there is no part, no connection or a load runs.
    StructureGraphWindow *OpenStructureGraph();

    /// The piece-list tree (named apart from the namespace PieceList of the model).
    QTreeView *PieceListView() const { return tvwPieceList; }
    QComboBox *PartChooser() const { return cboPart; }
    QPushButton *LoadButton(int index) const;
    QLabel *DetailLabel(int index) const;
    QLineEdit *DetailText(int index) const;
    QListWidget *ResourceList() const { return lstResources; }
    /// The context menu of the resource list for the resource of `item` (Resource Use);
    /// nullptr for no item.
    std::unique_ptr<QMenu> ResourceMenuFor(const QListWidgetItem *item);

    /// View > Show Critical Path (checkable): while checked, the nodes of the loaded part's
    /// critical path (reports::CriticalPathLines, for one unit) are marked in the tree
    /// (PieceListModel::SetMarked), also after each load; unchecked, none. A failure to compute
    /// it is said in a message box and marks none.
    QAction *CriticalPathAction() const { return m_criticalPath; }
    void ShowCriticalPath(bool shown);

    /// The screen's scale for twips.
    TwipsScale Scale() const;
    /// The outer size (with border and caption bar) in twips.
    double OuterWidthTwips() const;
    double OuterHeightTwips() const;
    /// Sets the outer size in twips (rounded up to whole pixels). Refused (false) while the
    /// window is minimised, maximised or full screen.
    bool SetOuterWidthTwips(double twips);
    bool SetOuterHeightTwips(double twips);
    /// A control's geometry in the client area, in twips.
    QRectF TwipsGeometry(const QWidget *control) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void CreateMenu();
    void CreateControls();
    void NameControls();
    void NameDetailBoxes();
    void FollowCurrentNode();
    void MakeCurrentQuietly(std::int32_t node);
    void ShowDatabase(const std::shared_ptr<ado::Connection> &connection, PartChoices parts);
    void PlaceTwips(QWidget *control, int left, int top, int width, int height);

    void AttachReports();
    void AttachColumns();
    /// Marks the critical path of the loaded part (shown) or nothing; see ShowCriticalPath.
    void MarkCriticalPath(bool shown);
    std::string ReportPart(const QModelIndex &node) const;
    void AddChildNodes(std::int32_t parentIndex, TPart &owner);
    /// The documented search by TreeIndex, for a node that names no object of its own.
    std::optional<BomItem> FindByTreeIndex(const BomItem &start, std::int32_t index) const;
    void ShowPart(const TPart &part);
    void ShowOperation(const TProc &proc);
    void BlankDetails();
    void OnItemClicked(const QModelIndex &index);
    /// Answers the busy state's start and end (LoadRunner::Started / Finished).
    void HoldCommands(bool busy, bool holdsControls);
    /// A node's text: "ID, Description".
    static QString NodeText(const BomItem &item);

    MessageBoxes &m_messageBoxes;

    std::shared_ptr<TPart> mRootPart;

    QTreeView *tvwPieceList = nullptr;
    std::array<QLabel *, DetailRows> lblDetail{};
    std::array<QLineEdit *, DetailRows> txtDetail{};
    QComboBox *cboPart = nullptr;
    PartChoicesModel *m_partChoices = nullptr;  // cboPart's entries
    std::array<QPushButton *, 2> cmdLoad{};
    QListWidget *lstResources = nullptr;
    ImageList imgTree;
    std::unique_ptr<Nodes> m_nodes;
    MainMenu *m_menu = nullptr;
    std::int16_t m_lastLoadIndex = 0;
    std::int32_t m_currentBeforePress = 0;  // node current when the mouse was pressed
    bool m_quietCurrent = false;            // a change of current node that shows nothing
    std::unique_ptr<FindCommands> m_find;
    ReportsMenu *m_reports = nullptr;
    PieceListContextMenu *m_nodeMenu = nullptr;
    QAction *m_criticalPath = nullptr;

    bool m_unloading = false;
    LoadRunner *m_runner = nullptr;  // owned by the window
    std::unique_ptr<DatabaseOpener> m_opener;
    QActionGroup *m_commands = nullptr;  // the menu's commands that wait while busy
    WindowTwips m_twips;                 // after the controls: its resize handler reaches them
};
