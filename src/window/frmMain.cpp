#include "window/frmMain.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include "model/LoadObserver.h"
#include "model/PieceList.h"
#include "model/StructureWalk.h"
#include "model/TProc.h"
#include "model/UserAction.h"
#include "reports/CriticalPath.h"
#include "reports/ExportFormats.h"
#include "reports/ReportKind.h"
#include "start/MainModule.h"
#include "window/ComboBoxAccessible.h"
#include "window/DetailRowTable.h"
#include "window/Pictures.h"
#include "window/Skipping.h"
#include "window/graph/StructureGraphWindow.h"
#include "window/piecelist/NodePath.h"
#include "window/piecelist/NodeTextMemo.h"
#include "window/piecelist/PieceListContextMenu.h"
#include "window/piecelist/PieceListModel.h"
#include "window/piecelist/TreeInPieces.h"
#include "window/reports/ReportsMenu.h"
#include "window/shell/AboutBox.h"
#include "window/shell/ApplicationInfo.h"
#include "window/shell/DatabaseOpener.h"
#include "window/shell/FindCommands.h"
#include "window/shell/FreedMemory.h"
#include "window/shell/LoadRunner.h"
#include "window/shell/MainMenu.h"
#include "window/shell/MessageBoxes.h"
#include "window/shell/PartChoicesModel.h"
#include "window/shell/RecentFiles.h"
#include "window/shell/WindowPlacement.h"

namespace {

/// A structure of at least this many objects is freed beside the window (a few milliseconds
/// for fewer, which costs less than handing it over).
constexpr std::int32_t BesideWindowObjects = 100000;
// The longest the window spends opening pieces of a large tree before it answers again.
constexpr int PieceTimeMs = 30;

/// Hands the memory freed by this thread back to the system. Called beside the window after a
/// large structure was freed: otherwise the allocator sorts millions of freed blocks later, at
/// the first larger request of whichever thread takes over their arena, and a painting window
/// that waits for that thread (the toolkit converts images on helper threads) stands still.
void GiveBackFreedMemory()
{
    FreedMemory::GiveBack();
}

// The window as created, in twips.
constexpr int ClientWidth = 8175;
constexpr int ClientHeight = 4620;
constexpr int RowTop = 600;
constexpr int RowPitch = 360;

// Accessible names and tool tips of the load buttons, by index: 0 loads with operations.
constexpr std::array<const char *, 2> LoadButtonNames = {
    QT_TRANSLATE_NOOP("frmMain", "Load piece list with operations"),
    QT_TRANSLATE_NOOP("frmMain", "Load piece list")};

/// Where the figure columns turned on are kept between starts (as the recent files are).
constexpr const char *ColumnsKey = "treeColumns";

QSettings SettingsStore()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vantorel"),
                     QStringLiteral("vantorel"));
}

QString Indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

/// Keeps a Nodes collection building a new tree apart until End; lets it go otherwise.
class NodesUpdate
{
public:
    explicit NodesUpdate(Nodes &nodes) : m_nodes(nodes) { m_nodes.BeginUpdate(); }
    ~NodesUpdate()
    {
        if (m_open)
            m_nodes.CancelUpdate();
    }
    NodesUpdate(const NodesUpdate &) = delete;
    NodesUpdate &operator=(const NodesUpdate &) = delete;
    void End(Nodes::Opening opening = Nodes::Opening::AtOnce)
    {
        if (m_open) {
            m_open = false;
            m_nodes.EndUpdate(opening);
        }
    }

private:
    Nodes &m_nodes;
    bool m_open = true;
};

}  // namespace

frmMain::frmMain(MessageBoxes &messageBoxes, QWidget *parent)
    : QWidget(parent),
      m_messageBoxes(messageBoxes),
      imgTree(Pictures::TreeImages()),
      m_twips(*this, [this] { Form_Resize(); })
{
    setObjectName(QStringLiteral("frmMain"));
    CreateMenu();
    CreateControls();
    m_nodes = std::make_unique<Nodes>(tvwPieceList, &imgTree);
    m_find = std::make_unique<FindCommands>(*tvwPieceList, *m_nodes, m_messageBoxes,
                                            [this] { return IsLoading(); });
    NameControls();
    FollowCurrentNode();
    AttachReports();
    AttachColumns();
    const TwipsScale s = Scale();
    resize(s.ToPixelsX(ClientWidth), m_twips.ClientTop() + s.ToPixelsY(ClientHeight));
    setAcceptDrops(true);
}

frmMain::~frmMain()
{
    m_nodes.reset();
}

void frmMain::CreateMenu()
{
    // The one busy state: a load or a check beside the window disables the commands that wait
    // for it (and, for a load, the controls) as it starts, and enables them as it ends.
    m_runner = new LoadRunner(*this, [] {
        if (MainModule::gConnection)
            MainModule::gConnection->Interrupt();
    });
    connect(m_runner, &LoadRunner::Started, this,
            [this](bool holdsControls) { HoldCommands(true, holdsControls); });
    connect(m_runner, &LoadRunner::Finished, this,
            [this](bool holdsControls) { HoldCommands(false, holdsControls); });
    m_menu = new MainMenu(this, RecentFiles::Files());
    m_commands = new QActionGroup(this);
    m_commands->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (QAction *command : m_menu->WaitingCommands())
        m_commands->addAction(command);
    m_twips.SetClientTop(m_menu->sizeHint().height());
    m_menu->setGeometry(0, 0, width(), m_twips.ClientTop());
    m_opener = std::make_unique<DatabaseOpener>(
        *this, m_messageBoxes, *m_menu,
        [this](const std::shared_ptr<ado::Connection> &connection, PartChoices parts) {
            ShowDatabase(connection, std::move(parts));
        },
        [this] { return IsLoading() || m_unloading; },
        [this](const std::function<void()> &work, const QString &what) {
            // Commands wait, the controls and the focus stay as they are.
            const LoadRunner::Busy busy(*m_runner, false);
            m_runner->Run(work, what, true);
        });
    connect(m_menu, &MainMenu::OpenRequested, this, [this] { m_opener->AskOpenFile(); });
    connect(m_menu, &MainMenu::OpenServerRequested, this, [this] { m_opener->AskOpenServer(); });
    connect(m_menu, &MainMenu::OpenRecentRequested, this,
            [this](const QString &path) { m_opener->OpenFile(path); });
    connect(m_menu, &MainMenu::ReloadRequested, this, &frmMain::Reload);
    connect(m_menu, &MainMenu::ExportPieceListRequested, this, &frmMain::ExportPieceListWithDialog);
    connect(m_menu, &MainMenu::QuitRequested, this, &QWidget::close);
    connect(m_menu, &MainMenu::ExpandAllBelowRequested, this, &frmMain::ExpandAllBelow);
    connect(m_menu, &MainMenu::CollapseAllRequested, this, &frmMain::CollapseAll);
    connect(m_menu, &MainMenu::ExpandToLevelRequested, this, &frmMain::ExpandToLevel);
    connect(m_menu, &MainMenu::ColumnToggled, this,
            [this](int figure, bool shown) { SetColumnShown(NodeColumns::Figure(figure), shown); });
    connect(m_menu, &MainMenu::FindRequested, this, [this] { m_find->AskFindText(); });
    connect(m_menu, &MainMenu::FindNextRequested, this, [this] { FindNext(false); });
    connect(m_menu, &MainMenu::FindPreviousRequested, this, [this] { FindNext(true); });
    connect(m_menu, &MainMenu::StructureGraphRequested, this, [this] { OpenStructureGraph(); });
    connect(m_menu, &MainMenu::AboutRequested, this, [this] {
        AboutBox::Show(this, DatabasePath(),
                       MainModule::gConnection
                           ? QString::fromStdString(MainModule::gConnection->FileFormat())
                           : QString());
    });
}

void frmMain::NameControls()
{
    tvwPieceList->setAccessibleName(tr("Piece list"));
    cboPart->setAccessibleName(tr("Part"));
    for (int i = 0; i < 2; ++i) {
        cmdLoad[i]->setAccessibleName(tr(LoadButtonNames[i]));
        cmdLoad[i]->setToolTip(tr(LoadButtonNames[i]));
    }
    lstResources->setAccessibleName(tr("Resources"));
    NameDetailBoxes();
    m_menu->AttachTreeShortcuts(tvwPieceList);
    // A file dropped anywhere on the window opens it, also over the chooser's text.
    cboPart->lineEdit()->setAcceptDrops(false);
    // Enter in the chooser loads what was typed, as cmdLoad(0) does.
    connect(cboPart->lineEdit(), &QLineEdit::returnPressed, this, [this] { cmdLoad_Click(0); });
}

void frmMain::NameDetailBoxes()
{
    // A screen reader names a text box by its label's caption, which changes with the kind of
    // object shown; a blank panel's boxes keep a part's, the kind a load shows first.
    for (int i = 0; i < DetailRows; ++i)
        Skipping([&] {
            const QString caption = lblDetail[i]->text();
            txtDetail[i]->setAccessibleName(
                caption.isEmpty() ? DetailRowTable::Caption(DetailRowTable::Table()[i].partCaption)
                                  : caption);
        });
}

void frmMain::FollowCurrentNode()
{
    // The details follow the current node, reached by mouse or keys. A click on the node that
    // was already current reads its values again; a click that makes a node current has shown
    // it through the change of current node already.
    tvwPieceList->viewport()->installEventFilter(this);
    connect(tvwPieceList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (!m_quietCurrent)
                    OnItemClicked(current);
            });
}

void frmMain::MakeCurrentQuietly(std::int32_t node)
{
    m_quietCurrent = true;
    Skipping([&] { tvwPieceList->setCurrentIndex(m_nodes->ModelIndex(node)); });
    m_quietCurrent = false;
}

void frmMain::CreateControls()
{
    ComboBoxAccessible::Install();  // before the chooser: it names the chooser "Part"
    tvwPieceList = new QTreeView(this);
    tvwPieceList->setObjectName(QStringLiteral("tvwPieceList"));
    tvwPieceList->setHeaderHidden(true);
    tvwPieceList->setUniformRowHeights(true);
    tvwPieceList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvwPieceList->setRootIsDecorated(true);
    // A text longer than the tree is wide can be scrolled to: the one column is as wide as the
    // longest text in sight, measured on the rows shown only (nothing per node), again at each
    // layout (a load, opening or closing nodes, a resize).
    tvwPieceList->header()->setStretchLastSection(false);
    tvwPieceList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tvwPieceList->header()->setResizeContentsPrecision(0);
    PlaceTwips(tvwPieceList, 120, 600, 3975, 3855);

    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));

    for (int i = 0; i < DetailRows; ++i) {
        lblDetail[i] = new QLabel(this);
        lblDetail[i]->setObjectName(Indexed("lblDetail", i));
        lblDetail[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        PlaceTwips(lblDetail[i], 4200, RowTop + RowPitch * i, 1575, 255);

        txtDetail[i] = new QLineEdit(this);
        txtDetail[i]->setObjectName(Indexed("txtDetail", i));
        txtDetail[i]->setReadOnly(true);
        txtDetail[i]->setPalette(buttonFace);
        PlaceTwips(txtDetail[i], 5760, RowTop + RowPitch * i, 2295, 285);
    }

    cboPart = new QComboBox(this);
    cboPart->setObjectName(QStringLiteral("cboPart"));
    cboPart->setEditable(true);
    cboPart->setInsertPolicy(QComboBox::NoInsert);
    cboPart->setDuplicatesEnabled(true);
    cboPart->setCompleter(nullptr);
    // Compact entries: a database of hundreds of thousands of parts lists them all.
    m_partChoices = new PartChoicesModel(cboPart);
    cboPart->setModel(m_partChoices);
    // Finishing an edit would otherwise select a matching entry and report it as a pick; only
    // a pick from the list loads.
    QObject::disconnect(cboPart->lineEdit(), &QLineEdit::editingFinished, cboPart, nullptr);
    PlaceTwips(cboPart, 120, 120, 3135, 315);

    const std::array<int, 2> buttonPictures = {Pictures::Hierarchy, Pictures::Gear};
    const std::array<int, 2> buttonLefts = {3360, 3720};
    for (int i = 0; i < 2; ++i) {
        cmdLoad[i] = new QPushButton(this);
        cmdLoad[i]->setObjectName(Indexed("cmdLoad", i));
        cmdLoad[i]->setIcon(Pictures::ButtonIcon(buttonPictures[i]));
        PlaceTwips(cmdLoad[i], buttonLefts[i], 120, 375, 375);
        const int side = std::max(8, cmdLoad[i]->width() - 8);
        cmdLoad[i]->setIconSize(QSize(side, side));
    }

    lstResources = new QListWidget(this);
    lstResources->setObjectName(QStringLiteral("lstResources"));
    lstResources->setPalette(buttonFace);
    // The list stands in the last row, in place of the text box an operation hides there.
    PlaceTwips(lstResources, 5760, RowTop + RowPitch * (DetailRows - 1), 2295, 1230);

    // Tab order 0..14: tree, then label/text-box pairs (labels take no focus), chooser,
    // buttons, resource list.
    QWidget *previous = tvwPieceList;
    auto chain = [&previous](QWidget *next) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (QLineEdit *text : txtDetail)
        chain(text);
    chain(cboPart);
    chain(cmdLoad[0]);
    chain(cmdLoad[1]);
    chain(lstResources);

    connect(cboPart, &QComboBox::activated, this, [this](int) { cboPart_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(cmdLoad[i], &QPushButton::clicked, this,
                [this, i] { cmdLoad_Click(static_cast<std::int16_t>(i)); });
    // The view's own "open everything below" key would lay out any depth recursively.
    tvwPieceList->installEventFilter(this);
    connect(tvwPieceList, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        if (m_nodes->IndexOf(index) == m_currentBeforePress)
            OnItemClicked(index);
    });
}

void frmMain::AttachReports()
{
    // The reports read the window's connection, never while a load uses it beside the window.
    m_reports = new ReportsMenu(
        this, m_messageBoxes, [this] { return ReportPart(tvwPieceList->currentIndex()); },
        [] { return MainModule::gConnection; });
    m_reports->SetBusyCheck([this] { return m_runner->IsRunning(); });
    // A comparison row's node: from the top part, or from the current node (a comparison
    // started from a node's part).
    m_reports->SetNodeSelector([this](const std::vector<reports::PathStep> &path) {
        if (IsLoading() || m_nodes->Count() == 0)
            return false;
        const std::int32_t node =
            NodePath::Find(*m_nodes, {1, m_nodes->IndexOf(tvwPieceList->currentIndex())}, path);
        if (node == 0)
            return false;
        const QModelIndex index = m_nodes->ModelIndex(node);
        for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
            tvwPieceList->expand(above);
        tvwPieceList->setCurrentIndex(index);
        tvwPieceList->scrollTo(index);
        activateWindow();
        return true;
    });
    // The Reports menu goes into the menu bar before Help; its shortcuts work in the whole
    // window.
    QMenu *reportsMenu = m_reports->CreateMenu(m_menu);
    m_menu->AddMenu(reportsMenu);
    addActions(reportsMenu->actions());
    m_nodeMenu =
        new PieceListContextMenu(tvwPieceList, *m_nodes, *m_reports, [this](const QModelIndex &i) {
            const std::int32_t index = m_nodes->IndexOf(i);
            const TPart *part = index > 0 ? Node(m_nodes.get(), index).Part() : nullptr;
            return part != nullptr ? part->ID() : std::string();
        });
    tvwPieceList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tvwPieceList, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (IsLoading())
            return;
        if (std::unique_ptr<QMenu> menu = m_nodeMenu->MenuFor(tvwPieceList->indexAt(at)))
            menu->exec(tvwPieceList->viewport()->mapToGlobal(at));
    });

    // The reports of a resource act on the one chosen in an operation's resource list.
    m_reports->SetCurrentResource([this] {
        const QListWidgetItem *item = lstResources->currentItem();
        return item != nullptr && lstResources->isVisible() ? item->text().toStdString()
                                                            : std::string();
    });
    lstResources->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lstResources, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (IsLoading())
            return;
        if (std::unique_ptr<QMenu> menu = ResourceMenuFor(lstResources->itemAt(at)))
            menu->exec(lstResources->viewport()->mapToGlobal(at));
    });

    m_menu->ViewMenu()->addSeparator();
    m_criticalPath = m_menu->ViewMenu()->addAction(tr("Show C&ritical Path"));
    m_criticalPath->setObjectName(QStringLiteral("actShowCriticalPath"));
    m_criticalPath->setCheckable(true);
    connect(m_criticalPath, &QAction::toggled, this, &frmMain::ShowCriticalPath);
}

std::unique_ptr<QMenu> frmMain::ResourceMenuFor(const QListWidgetItem *item)
{
    if (item == nullptr || item->text().isEmpty())
        return nullptr;
    auto menu = std::make_unique<QMenu>(lstResources);
    m_reports->AddResourceEntries(*menu, item->text().toStdString());
    return menu;
}

void frmMain::ShowCriticalPath(bool shown)
{
    // A load marks its own tree once it is shown (MarkCriticalPath).
    if (!IsLoading())
        MarkCriticalPath(shown);
}

void frmMain::MarkCriticalPath(bool shown)
{
    std::vector<std::int32_t> marked;
    if (shown && mRootPart) {
        try {
            // The tree holds the parts of each BOM in line order, operations after them: the
            // chain's line positions are positions among a part's parts.
            const std::vector<std::size_t> lines = reports::CriticalPathLines(
                MainModule::gConnection, mRootPart->ID(), reports::ReportOptions());
            const TPart *part = mRootPart.get();
            marked.push_back(part->TreeIndex());
            for (const std::size_t line : lines) {
                const TPart *next = nullptr;
                std::size_t parts = 0;
                for (const BomItem &item : part->BOM()) {
                    if (item.Kind() == ItemKind::Part && parts++ == line) {
                        next = item.Part().get();
                        break;
                    }
                }
                if (next == nullptr)
                    break;  // the tree stopped above (a loop, the load limit)
                marked.push_back(next->TreeIndex());
                part = next;
            }
        } catch (const std::exception &e) {
            marked.clear();
            m_messageBoxes.Show(tr("Show Critical Path").toStdString() + ": " + e.what(),
                                MainModule::MsgBoxStyle::Exclamation);
        }
    }
    m_nodes->Model()->SetMarked(marked);
    if (marked.size() > 1)
        tvwPieceList->scrollTo(m_nodes->ModelIndex(marked.back()));
}

void frmMain::AttachColumns()
{
    NodeColumns &columns = m_nodes->Model()->Columns();
    // The figures read the window's connection, never while a load uses it beside the window.
    columns.SetReadCheck([this] { return !m_runner->IsRunning(); });
    const QStringList kept = SettingsStore().value(QLatin1String(ColumnsKey)).toStringList();
    for (const QString &key : kept)
        if (NodeColumns::Named(key) != NodeColumns::FigureCount)
            SetColumnShown(NodeColumns::Named(key), true);
}

void frmMain::SetColumnShown(NodeColumns::Figure figure, bool shown)
{
    if (figure < 0 || figure >= NodeColumns::FigureCount)
        return;
    PieceListModel &model = *m_nodes->Model();
    // The current node and the selection move to the first column, which stays.
    const std::int32_t current = m_nodes->IndexOf(tvwPieceList->currentIndex());
    if (!shown && tvwPieceList->currentIndex().column() > 0)
        MakeCurrentQuietly(current);
    model.SetFigureShown(figure, shown);
    const std::vector<NodeColumns::Figure> &figures = model.Columns().Shown();
    tvwPieceList->setHeaderHidden(figures.empty());
    for (int column = 1; column < model.columnCount(); ++column)
        tvwPieceList->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    QList<int> checked;
    for (NodeColumns::Figure f : figures)
        checked.append(int(f));
    m_menu->SetColumnsShown(checked);
    Skipping(
        [&] { SettingsStore().setValue(QLatin1String(ColumnsKey), model.Columns().ShownKeys()); });
}

StructureGraphWindow *frmMain::OpenStructureGraph()
{
    const std::string part = ReportPart(tvwPieceList->currentIndex());
    if (part.empty()) {
        m_messageBoxes.Show("Load a piece list or choose a part first.",
                            MainModule::MsgBoxStyle::Exclamation);
        return nullptr;
    }
    if (!MainModule::gConnection) {
        m_messageBoxes.Show("No database is open.", MainModule::MsgBoxStyle::Exclamation);
        return nullptr;
    }
    if (m_runner->IsRunning()) {
        m_messageBoxes.Show("Wait until the load has ended.", MainModule::MsgBoxStyle::Exclamation);
        return nullptr;
    }
    auto *window = new StructureGraphWindow(part, MainModule::gConnection, m_messageBoxes, this);
    window->SetBusyCheck([this] { return m_runner->IsRunning(); });
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QPointer<StructureGraphWindow> guard(window);
    QTimer::singleShot(0, window, [guard] {
        if (guard) {
            guard->Refresh();
        }
    });
    return window;
}

std::string frmMain::ReportPart(const QModelIndex &node) const
{
    const std::int32_t index = m_nodes->IndexOf(node);
    if (const TPart *part = index > 0 ? Node(m_nodes.get(), index).Part() : nullptr)
        return part->ID();
    if (mRootPart)
        return mRootPart->ID();
    return cboPart->currentText().toStdString();
}

QPushButton *frmMain::LoadButton(int index) const
{
    return cmdLoad.at(static_cast<std::size_t>(index));
}

QLabel *frmMain::DetailLabel(int index) const
{
    return lblDetail.at(static_cast<std::size_t>(index));
}

QLineEdit *frmMain::DetailText(int index) const
{
    return txtDetail.at(static_cast<std::size_t>(index));
}

// ---- Loading and unloading -------------------------------------------------------------------

void frmMain::Form_Load()
{
    // The title alone for qedo.mdb beside the executable; a chosen file is named.
    setWindowTitle(DatabaseOpener::Caption(MainModule::gConnection));
    // One reset for the whole list: a chooser of many thousand parts fills at once.
    m_partChoices->SetEntries(DatabaseOpener::PartEntries(MainModule::gConnection));
    cboPart->setCurrentIndex(-1);
    cboPart->clearEditText();

    // As the user left it; the first start keeps the size as created.
    WindowPlacement::Restore(*this);
    show();
    // A part ID can be typed at once.
    cboPart->setFocus();
}

const std::shared_ptr<ado::Connection> &frmMain::Connection() const
{
    return MainModule::gConnection;
}

QString frmMain::DatabasePath() const
{
    return DatabaseOpener::PathOf(MainModule::gConnection);
}

bool frmMain::OpenDatabaseFile(const QString &path)
{
    return m_opener->OpenFile(path);
}

bool frmMain::OpenServer(const QString &text)
{
    return m_opener->OpenServer(text);
}

void frmMain::RememberDatabase()
{
    m_opener->RememberDatabase();
}

void frmMain::ShowDatabase(const std::shared_ptr<ado::Connection> &connection, PartChoices parts)
{
    // The objects of the old piece list hold the old connection; they go with the tree.
    m_nodes->Clear();
    mRootPart.reset();
    MainModule::gConnection = connection;
    m_partChoices->SetEntries(std::move(parts));
    cboPart->setCurrentIndex(-1);
    cboPart->clearEditText();
    // The panel as at start: blank, nothing listed.
    BlankDetails();
    lstResources->clear();
    lstResources->show();
    for (QLineEdit *text : txtDetail)
        text->show();
}

void frmMain::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_opener->AcceptsDrop(*event->mimeData()))
        event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent *event)
{
    if (!m_opener->AcceptsDrop(*event->mimeData()))
        return;
    event->acceptProposedAction();
    m_opener->Drop(*event->mimeData());
}

void frmMain::Reload()
{
    if (IsLoading() || !mRootPart)
        return;
    cboPart->setEditText(QString::fromStdString(mRootPart->ID()));
    cmdLoad_Click(m_lastLoadIndex);
}

void frmMain::ExportPieceListWithDialog()
{
    if (IsLoading() || !mRootPart)
        return;
    const QString offered = QString::fromStdString(reports::ExportFileName(
        reports::ReportName(reports::ReportKind::Explode), mRootPart->ID(), "html"));
    const QString path = QFileDialog::getSaveFileName(this, tr("Export Piece List"), offered,
                                                      tr("HTML pages (*.html)"));
    if (!path.isEmpty())
        ExportPieceList(path);
}

bool frmMain::ExportPieceList(const QString &path)
{
    if (IsLoading() || !mRootPart)
        return false;
    try {
        const LoadRunner::Busy busy(*m_runner, false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct RestoreCursor
        {
            ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
        } restoreCursor;
        reports::ReportOptions options;
        options.operations = m_lastLoadIndex == 0;
        const reports::Report report = reports::RunReport(
            reports::ReportKind::Explode, MainModule::gConnection, mRootPart->ID(), options);
        reports::WriteExport(*reports::ExportFormatNamed("html"), report, path.toStdString());
    } catch (const std::exception &e) {
        m_messageBoxes.Show(tr("Export Piece List").toStdString() + ": " + e.what(),
                            MainModule::MsgBoxStyle::Exclamation);
        return false;
    }
    return true;
}

void frmMain::ExpandAllBelow()
{
    if (IsLoading())
        return;
    const std::int32_t index = m_nodes->IndexOf(tvwPieceList->currentIndex());
    if (index > 0)
        Skipping([&] { m_nodes->ExpandAllBelow(index); });
}

void frmMain::CollapseAll()
{
    if (IsLoading())
        return;
    tvwPieceList->collapseAll();
}

void frmMain::ExpandToLevel(int levels)
{
    if (IsLoading() || levels < 1)
        return;
    std::int32_t current = m_nodes->IndexOf(tvwPieceList->currentIndex());
    Skipping([&] { m_nodes->ExpandToLevel(levels); });
    // A current node now hidden below a closed one gives way to the ancestor in sight.
    const NodeTable &table = m_nodes->Model()->Table();
    while (current > 0 && table.At(current).depth > levels)
        current = table.At(current).parent;
    if (current > 0) {
        MakeCurrentQuietly(current);
        tvwPieceList->scrollTo(tvwPieceList->currentIndex());
    }
}

void frmMain::Find(const QString &text, bool backward)
{
    m_find->Find(text, backward);
}

void frmMain::FindNext(bool backward)
{
    m_find->FindNext(backward);
}

const QString &frmMain::FindText() const
{
    return m_find->FindText();
}

void frmMain::Form_Unload()
{
    if (m_unloading)
        return;
    m_unloading = true;
    Skipping([] { MainModule::gConnection.reset(); });
    Skipping([this] {
        // The tree shows texts only; the objects behind it go with the root part.
        m_nodes->Clear();
        mRootPart.reset();
    });
    Skipping([] { MainModule::AppShutdown(); });
}

void frmMain::closeEvent(QCloseEvent *event)
{
    if (m_runner->CloseAfterLoad()) {
        // The load ends first; the window closes as soon as it has.
        event->ignore();
        return;
    }
    WindowPlacement::Save(*this);
    Form_Unload();
    event->accept();
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvwPieceList->viewport() && event->type() == QEvent::MouseButtonPress)
        m_currentBeforePress = m_nodes->IndexOf(tvwPieceList->currentIndex());
    if (watched == tvwPieceList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Asterisk) {
        ExpandAllBelow();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Piece-list tree -------------------------------------------------------------------------

void frmMain::cboPart_Click()
{
    cmdLoad_Click(0);
}

QString frmMain::NodeText(const BomItem &item)
{
    // The identifier is read first, then the description. Within a load both come from the
    // action's answers after the first node of a part; the tree keeps each text once.
    const std::string id = item.ID();
    const std::string description = item.Description();
    return QString::fromStdString(id + ", " + description);
}

void frmMain::HoldCommands(bool busy, bool holdsControls)
{
    // The figures not read while busy are read now.
    if (!busy)
        m_nodes->Model()->FiguresChanged();
    // The menu's commands wait for any busy state (their shortcuts act in the whole window);
    // a load holds the controls too, a short check leaves the focus where it is.
    m_commands->setEnabled(!busy);
    if (!holdsControls)
        return;
    cboPart->setEnabled(!busy);
    m_menu->setEnabled(!busy);
    for (QPushButton *button : cmdLoad)
        button->setEnabled(!busy);
    tvwPieceList->setEnabled(!busy);
}

void frmMain::cmdLoad_Click(std::int16_t index)
{
    if (IsLoading() || m_unloading)
        return;  // the running load holds the window
    try {
        const QString text = cboPart->currentText();
        if (text.isEmpty())
            return;
        m_lastLoadIndex = index;
        m_nodes->Model()->Columns().SetWithOperations(index == 0);
        // The controls held during the load pass the focus on; it comes back after, once the
        // busy state has ended (declared first, it goes last).
        struct RestoreFocus
        {
            QPointer<QWidget> focused;
            ~RestoreFocus()
            {
                if (focused)
                    focused->setFocus();
            }
        } restoreFocus{focusWidget()};
        const LoadRunner::Busy busy(*m_runner, true);

        // One state of the database for the load, the new tree's texts and the root's details;
        // lookups answered once per action. The new tree is built apart and shown only when
        // all of it could be read: until then the tree, the objects and the details stay.
        UserAction action(MainModule::gConnection);
        std::shared_ptr<TPart> root;
        NodesUpdate update(*m_nodes);
        std::optional<Node> rootNode;
        const std::string id = text.toStdString();
        m_runner->Run(
            [&] {
                LoadRunner::Observer observer(*m_runner);
                root = PieceList::Load(action, id, index == 0, &observer);
                // What only loading read is let go: handed back before the tree is built, as
                // the tree's memory comes on top of the structure's.
                if (m_runner->Count() >= BesideWindowObjects)
                    GiveBackFreedMemory();
                // Cancelled while loading: what was loaded is shown whole.
                if (root->LoadCancelled())
                    m_runner->ClearCancel();
                // The root and one node per object created: the table is not grown on the way.
                m_nodes->Reserve(static_cast<std::int32_t>(std::min<std::int64_t>(
                    m_runner->Count() + 2, std::numeric_limits<std::int32_t>::max())));
                const BomItem rootItem(root);
                rootNode = m_nodes->Add(NodeText(rootItem));
                root->SetTreeIndex(rootNode->Index());
                rootNode->SetImage(Pictures::ForItem(ItemKind::Part, root->Tag()));
                rootNode->SetObject(rootItem);
                AddChildNodes(rootNode->Index(), *root);
                rootNode->SetExpanded(true);
                action.Check();
                // Freed here, beside the window: a large structure's answers take a while.
                // Handing memory back walks the whole heap: worth it only after much was freed.
                // The tree is finished after, so that its indexes do not add to the answers.
                action.ReleaseCache();
                m_nodes->FinishBuilding();
                if (m_nodes->Count() >= BesideWindowObjects)
                    GiveBackFreedMemory();
            },
            text, true);

        const std::int32_t oldNodes = m_nodes->Model()->Table().Count();
        TreeInPieces::Show(
            tvwPieceList, m_nodes->Count() >= BesideWindowObjects,
            [&update](Nodes::Opening opening) { update.End(opening); },
            [this] { return m_nodes->OpenNextPieces(PieceTimeMs); });
        // The previous piece list goes after the view has let go of its nodes, beside the
        // window: nothing else refers to its objects any more.
        std::swap(mRootPart, root);
        // A small structure goes at once; a large one beside the window.
        if (root && oldNodes >= BesideWindowObjects) {
            m_runner->Run(
                [&root] {
                    root.reset();
                    GiveBackFreedMemory();
                },
                text, false);
        }
        root.reset();
        // Keys move on from the root; its details are shown just below.
        MakeCurrentQuietly(rootNode->Index());
        tvwPieceList_NodeClick(*rootNode);
        // A structure that would exhaust memory was cut short: the tree shows what was loaded,
        // the node where loading stopped says so, and the user is told why the list ends.
        if (m_criticalPath->isChecked())
            MarkCriticalPath(true);
        if (mRootPart->LoadIncomplete()) {
            m_messageBoxes.Show("cmdLoad_Click: The piece list of " + mRootPart->ID() +
                                    " has more than " + std::to_string(TPart::MaxObjectsPerLoad()) +
                                    " parts and operations; only that many are shown.",
                                MainModule::MsgBoxStyle::Exclamation);
        }
    } catch (const std::exception &e) {
        m_messageBoxes.Show(std::string("cmdLoad_Click: ") + e.what(),
                            MainModule::MsgBoxStyle::Exclamation);
    }
    if (m_runner->TakeCloseAfterLoad())
        close();
}

void frmMain::AddChildNodes(std::int32_t parentIndex, TPart &owner)
{
    // The same pre-order as descending member by member, with an explicit stack: a product
    // structure may be far deeper than the call stack allows.
    struct Level
    {
        std::int32_t parentIndex;
        BomCollection *bom;
        std::size_t next;
        TPart *part;
    };
    std::vector<Level> levels;
    levels.push_back(Level{parentIndex, &owner.BOM(), 0, &owner});
    NodeTextMemo texts(UserAction::ActiveCache(owner.Connection().get()), *m_nodes);
    while (!levels.empty()) {
        Level &level = levels.back();
        if (m_runner->CancelRequested()) {
            // Cancelled while the tree is built: what has no node yet is let go, and the
            // innermost part whose members end early says so.
            for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
                if (it->next < it->bom->size()) {
                    it->part->SetLoopNote(StructureWalk::CancelledNote());
                    break;
                }
            }
            for (Level &open : levels)
                open.bom->erase(open.bom->begin() + std::ptrdiff_t(open.next), open.bom->end());
        }
        if (level.bom->empty()) {
            levels.pop_back();  // no members: the parent is not opened here
            continue;
        }
        if (level.next == level.bom->size()) {
            const std::int32_t parent = level.parentIndex;
            levels.pop_back();
            Skipping([&] { m_nodes->Item(parent).SetExpanded(true); });
            continue;
        }
        BomItem &member = (*level.bom)[level.next++];
        // The next member's identifier is read for its text: asked for while this one is added.
        if (level.next < level.bom->size()) {
            if (const TPart *next = (*level.bom)[level.next].PartObject())
                next->IDKey().Prefetch();
        }
        std::optional<Node> node;
        Skipping([&] {
            const std::int32_t like = texts.Shown(member);
            node = like != 0 ? m_nodes->AddWithTextOf(level.parentIndex, like)
                             : m_nodes->Add(level.parentIndex, NodeText(member));
        });
        if (!node)
            continue;  // without a node of its own the member has nothing to show
        m_runner->ReachedNode(node->Index());
        Skipping([&] { member.SetTreeIndex(node->Index()); });
        Skipping([&] { node->SetImage(Pictures::ForItem(member.Kind(), member.Tag())); });
        Skipping([&] { node->SetObject(member); });
        Skipping([&] { texts.Remember(member, node->Index()); });
        Skipping([&] {
            if (TPart *part = member.PartObject(); member.Tag() == 1 && part)
                levels.push_back(Level{node->Index(), &part->BOM(), 0, part});
        });
    }
}

// ---- Details panel ---------------------------------------------------------------------------

std::optional<BomItem> frmMain::FindByTreeIndex(const BomItem &start, std::int32_t index) const
{
    if (start.TreeIndex() == index)
        return start;
    // Pre-order over the BOM collections, iteratively for any depth.
    struct Level
    {
        const BomCollection *bom;
        std::size_t next;
    };
    std::vector<Level> levels;
    if (const TPart *part = start.PartObject())
        levels.push_back(Level{&part->BOM(), 0});
    while (!levels.empty()) {
        Level &level = levels.back();
        if (level.next == level.bom->size()) {
            levels.pop_back();
            continue;
        }
        const BomItem &member = (*level.bom)[level.next++];
        if (member.TreeIndex() == index)
            return member;
        if (const TPart *part = member.PartObject())
            levels.push_back(Level{&part->BOM(), 0});
    }
    return std::nullopt;
}

void frmMain::OnItemClicked(const QModelIndex &modelIndex)
{
    if (IsLoading())
        return;
    const std::int32_t index = m_nodes->IndexOf(modelIndex);
    if (index > 0)
        tvwPieceList_NodeClick(Node(m_nodes.get(), index));
}

void frmMain::tvwPieceList_NodeClick(const Node &node)
{
    // The members shown are read from one state of the database.
    const UserAction action(MainModule::gConnection);
    // A server's check for changes waits for its answer: beside the window, which answers
    // meanwhile and ignores clicks (it counts as loading), and Cancel ends the wait. A failure
    // is shown instead of details whose lookups would fall back to defaults. Within a load the
    // load's check stands.
    if (!IsLoading() && action.Connection() && !action.Connection()->ServerName().empty()) {
        std::string failure;
        {
            const LoadRunner::Busy busy(*m_runner, false);
            try {
                m_runner->Run([&action] { action.Connection()->Verify(); }, node.Text(), true);
            } catch (const std::exception &e) {
                failure = e.what();
            }
        }
        if (m_runner->TakeCloseAfterLoad()) {
            close();
            return;
        }
        if (!failure.empty()) {
            BlankDetails();
            m_messageBoxes.Show("tvwPieceList_NodeClick: " + failure,
                                MainModule::MsgBoxStyle::Exclamation);
            return;
        }
    }
    const TPart *part = nullptr;
    const TProc *proc = nullptr;
    Skipping([&] {
        // The node names its object: found in constant time. A node that names none is
        // looked up by its index, as documented for FindByTreeIndex.
        part = node.Part();
        proc = node.Proc();
        if (part == nullptr && proc == nullptr && mRootPart) {
            const std::optional<BomItem> found = FindByTreeIndex(BomItem(mRootPart), node.Index());
            if (found) {
                part = found->PartObject();
                proc = found->ProcObject();
            }
        }
    });
    if (part != nullptr)
        ShowPart(*part);
    else if (proc != nullptr)
        ShowOperation(*proc);
    else
        BlankDetails();
}

namespace {
void SetDetailText(QLineEdit *box, const QString &text)
{
    box->setText(text);
    box->setCursorPosition(0);  // show the start of a long text, not its end
}
}  // namespace

void frmMain::ShowPart(const TPart &part)
{
    const auto &rows = DetailRowTable::Table();
    for (int i = 0; i < DetailRows; ++i)
        Skipping([&] { lblDetail[i]->setText(DetailRowTable::Caption(rows[i].partCaption)); });
    for (int i = 0; i < DetailRows; ++i)
        Skipping([&] { SetDetailText(txtDetail[i], rows[i].partValue(part)); });
    for (QLineEdit *text : txtDetail)
        Skipping([&] { text->show(); });
    Skipping([&] {
        lstResources->clear();
        lstResources->hide();
    });
    NameDetailBoxes();
}

void frmMain::ShowOperation(const TProc &proc)
{
    const auto &rows = DetailRowTable::Table();
    for (int i = 0; i < DetailRows; ++i)
        Skipping([&] { lblDetail[i]->setText(DetailRowTable::Caption(rows[i].operationCaption)); });
    for (int i = 0; i < DetailRows; ++i) {
        if (rows[i].operationValue != nullptr)
            Skipping([&] { SetDetailText(txtDetail[i], rows[i].operationValue(proc)); });
    }
    for (int i = 0; i < DetailRows; ++i) {
        if (rows[i].operationValue == nullptr)
            Skipping([&] {
                txtDetail[i]->setText(QString());
                txtDetail[i]->hide();
            });
    }
    Skipping([&] {
        lstResources->clear();
        for (const Ident &resource : proc.Resources())
            lstResources->addItem(QString::fromStdString(resource.Text()));
        lstResources->show();
    });
    NameDetailBoxes();
}

void frmMain::BlankDetails()
{
    for (QLabel *label : lblDetail)
        Skipping([&] { label->setText(QString()); });
    for (QLineEdit *text : txtDetail)
        Skipping([&] { text->setText(QString()); });
    NameDetailBoxes();
}

// ---- Geometry --------------------------------------------------------------------------------

TwipsScale frmMain::Scale() const
{
    return m_twips.Scale();
}

void frmMain::PlaceTwips(QWidget *control, int left, int top, int width, int height)
{
    m_twips.Place(control, left, top, width, height);
}

QRectF frmMain::TwipsGeometry(const QWidget *control) const
{
    return m_twips.Geometry(control);
}

double frmMain::OuterWidthTwips() const
{
    return m_twips.OuterWidth();
}

double frmMain::OuterHeightTwips() const
{
    return m_twips.OuterHeight();
}

bool frmMain::SetOuterWidthTwips(double twips)
{
    return m_twips.SetOuterWidth(twips);
}

bool frmMain::SetOuterHeightTwips(double twips)
{
    return m_twips.SetOuterHeight(twips);
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmMain::Form_Resize()
{
    WindowTwips::Controls controls;
    controls.menu = m_menu;
    controls.tree = tvwPieceList;
    controls.labels.assign(lblDetail.begin(), lblDetail.end());
    controls.texts.assign(txtDetail.begin(), txtDetail.end());
    controls.resources = lstResources;
    m_twips.Arrange(controls);
}
