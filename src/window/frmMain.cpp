#include "frmMain.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>
#include <cmath>
#include <exception>
#include <vector>

#include "ApplicationInfo.h"
#include "MessageBoxes.h"
#include "NumberText.h"
#include "Pictures.h"
#include "ado/Connection.h"
#include "ado/Error.h"
#include "ado/Recordset.h"
#include "model/TProc.h"
#include "schema/Schema.h"
#include "start/MainModule.h"

namespace {

// The window as created, in twips.
constexpr int ClientWidth = 8175;
constexpr int ClientHeight = 4620;
constexpr int RowTop = 600;
constexpr int RowPitch = 360;

constexpr std::array<const char *, frmMain::DetailRows> PartCaptions = {
    "Part ID", "Description", "Part Type", "Quantity", "Quantity on hand"};
constexpr std::array<const char *, frmMain::DetailRows> OperationCaptions = {
    "Operation ID", "Description", "Setup Time", "Cycle Time", "Resources"};

QString Indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

/// Runs one step of a handler that skips what fails and goes on with the next step.
template <typename Step>
void Skipping(Step &&step)
{
    try {
        step();
    } catch (const std::exception &) {
        // Skipped by design: the handler carries on with its next step.
    }
}

/// A node's text: the identifier (read first), ", ", the description.
QString NodeText(const BomItem &item)
{
    const std::string id = item.ID();
    const std::string description = item.Description();
    return QString::fromStdString(id + ", " + description);
}

std::string PartListQuery()
{
    using namespace schema;
    return std::string("SELECT ") + part000::PartId + " FROM " + part000::Table + " WHERE " +
           part000::ProcPlanId + " IN (SELECT " + bom000::ProcPlanId + " FROM " + bom000::Table +
           ")";
}

/// One state of the database for all queries of one handler (see
/// ado::Connection::BeginConsistentRead); does nothing without a connection.
class ConsistentRead
{
public:
    explicit ConsistentRead(std::shared_ptr<ado::Connection> connection)
        : m_connection(std::move(connection))
    {
        if (m_connection)
            m_connection->BeginConsistentRead();
    }
    ~ConsistentRead()
    {
        if (m_connection)
            m_connection->EndConsistentRead();
    }
    ConsistentRead(const ConsistentRead &) = delete;
    ConsistentRead &operator=(const ConsistentRead &) = delete;

private:
    std::shared_ptr<ado::Connection> m_connection;
};

/// Keeps a Nodes collection between BeginUpdate and EndUpdate, also when a step throws.
class NodesUpdate
{
public:
    explicit NodesUpdate(Nodes &nodes) : m_nodes(nodes) { m_nodes.BeginUpdate(); }
    ~NodesUpdate() { End(); }
    NodesUpdate(const NodesUpdate &) = delete;
    NodesUpdate &operator=(const NodesUpdate &) = delete;
    void End()
    {
        if (m_open) {
            m_open = false;
            m_nodes.EndUpdate();
        }
    }

private:
    Nodes &m_nodes;
    bool m_open = true;
};

}  // namespace

frmMain::frmMain(MessageBoxes &messageBoxes, QWidget *parent)
    : QWidget(parent), m_messageBoxes(messageBoxes), imgTree(Pictures::TreeImages())
{
    setObjectName(QStringLiteral("frmMain"));
    CreateControls();
    m_nodes = std::make_unique<Nodes>(tvwPieceList, &imgTree);
    const TwipsScale s = Scale();
    resize(s.ToPixelsX(ClientWidth), s.ToPixelsY(ClientHeight));
}

frmMain::~frmMain()
{
    // Before the tree widget goes: it would delete a deep tree recursively.
    m_nodes.reset();
}

void frmMain::CreateControls()
{
    tvwPieceList = new QTreeWidget(this);
    tvwPieceList->setObjectName(QStringLiteral("tvwPieceList"));
    tvwPieceList->setColumnCount(1);
    tvwPieceList->setHeaderHidden(true);
    tvwPieceList->setUniformRowHeights(true);
    tvwPieceList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvwPieceList->setRootIsDecorated(true);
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
    PlaceTwips(lstResources, 5760, 2040, 2295, 1230);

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
    connect(tvwPieceList, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item, int) { OnItemClicked(item); });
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
    setWindowTitle(ApplicationInfo::Title());
    mConnection = MainModule::gConnection;
    if (!mConnection || mConnection->State() != 1)
        throw ado::Error("The main window needs an open database connection.");

    std::shared_ptr<ado::Recordset> result = mConnection->Execute(PartListQuery());
    cboPart->clear();
    cboPart->clearEditText();
    QStringList entries;
    const ado::FieldValue emptyText = ado::FieldValue::FromText(std::string());
    while (!result->Eof()) {
        const ado::FieldValue value =
            MainModule::NullToDefault(result->Fields().Item(0).Value(), emptyText);
        entries.append(QString::fromStdString(value.ToText().value_or(std::string())));
        result->MoveNext();
    }
    result.reset();
    // One insertion for the whole list: a chooser of many thousand parts fills at once.
    cboPart->addItems(entries);
    cboPart->setCurrentIndex(-1);
    cboPart->clearEditText();

    show();
}

void frmMain::Form_Unload()
{
    if (m_unloading)
        return;
    m_unloading = true;
    Skipping([this] { mConnection.reset(); });
    Skipping([this] {
        // The tree shows texts only; the objects behind it go with the root part.
        m_nodes->Clear();
        mRootPart.reset();
    });
    Skipping([] { MainModule::AppShutdown(); });
}

void frmMain::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvwPieceList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Asterisk) {
        const std::int32_t index = m_nodes->IndexOf(tvwPieceList->currentItem());
        if (index > 0)
            Skipping([&] { m_nodes->ExpandAllBelow(index); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Piece-list tree -------------------------------------------------------------------------

void frmMain::cboPart_Click()
{
    cmdLoad_Click(0);
}

void frmMain::cmdLoad_Click(std::int16_t index)
{
    try {
        const QString text = cboPart->currentText();
        if (text.isEmpty())
            return;
        // Parts and operations query MainModule::gConnection: one check of the file per load.
        const ConsistentRead consistent(MainModule::gConnection);
        // Lookups that fail fall back to their defaults without a word, so a file deleted or
        // damaged since the last load would give a one-node tree as if all were well. Checked
        // first, its description reaches this handler's report, and the shown tree stays.
        if (MainModule::gConnection)
            MainModule::gConnection->Verify();
        // Loaded beside what is shown: a load that fails leaves the tree, its objects and the
        // details as they were.
        std::shared_ptr<TPart> part = TPart::Create();
        part->SetID(text.toStdString());
        part->Load(index == 0);
        // Lookups that failed fell back to defaults, and the file may have changed during the
        // load: either is reported instead of a tree of defaults or of two versions.
        if (MainModule::gConnection)
            MainModule::gConnection->CheckConsistentRead();
        m_nodes->Clear();
        mRootPart = std::move(part);

        NodesUpdate update(*m_nodes);
        const BomItem root(mRootPart);
        Node rootNode = m_nodes->Add(NodeText(root));
        mRootPart->SetTreeIndex(rootNode.Index());
        rootNode.SetImage(mRootPart->Tag());
        if (!root.LoopNote().empty()) {
            rootNode.SetToolTip(QString::fromStdString(root.LoopNote()));
            rootNode.SetItalic(true);
        }
        AddChildNodes(rootNode.Index(), mRootPart->BOM());
        rootNode.SetExpanded(true);
        update.End();

        tvwPieceList_NodeClick(rootNode);
        // A structure that would exhaust memory was cut short: the tree shows what was loaded,
        // the node where loading stopped says so, and the user is told why the list ends.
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
}

void frmMain::AddChildNodes(std::int32_t parentIndex, BomCollection &bom)
{
    // The same pre-order as descending member by member, with an explicit stack: a product
    // structure may be far deeper than the call stack allows.
    struct Level
    {
        std::int32_t parentIndex;
        BomCollection *bom;
        std::size_t next;
    };
    std::vector<Level> levels;
    levels.push_back(Level{parentIndex, &bom, 0});
    while (!levels.empty()) {
        Level &level = levels.back();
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
        std::optional<Node> node;
        Skipping([&] { node = m_nodes->Add(level.parentIndex, NodeText(member)); });
        if (!node)
            continue;  // without a node of its own the member has nothing to show
        Skipping([&] { member.SetTreeIndex(node->Index()); });
        Skipping([&] { node->SetImage(member.Tag()); });
        Skipping([&] {
            if (!member.LoopNote().empty()) {
                node->SetToolTip(QString::fromStdString(member.LoopNote()));
                node->SetItalic(true);
            }
        });
        Skipping([&] {
            if (member.Tag() == 1 && member.Part())
                levels.push_back(Level{node->Index(), &member.Part()->BOM(), 0});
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
    if (start.Part())
        levels.push_back(Level{&start.Part()->BOM(), 0});
    while (!levels.empty()) {
        Level &level = levels.back();
        if (level.next == level.bom->size()) {
            levels.pop_back();
            continue;
        }
        const BomItem &member = (*level.bom)[level.next++];
        if (member.TreeIndex() == index)
            return member;
        if (member.Part())
            levels.push_back(Level{&member.Part()->BOM(), 0});
    }
    return std::nullopt;
}

void frmMain::OnItemClicked(QTreeWidgetItem *item)
{
    const std::int32_t index = m_nodes->IndexOf(item);
    if (index > 0)
        tvwPieceList_NodeClick(Node(m_nodes.get(), index));
}

void frmMain::tvwPieceList_NodeClick(const Node &node)
{
    // The members shown are read from one state of the database.
    const ConsistentRead consistent(MainModule::gConnection);
    std::int32_t index = -1;
    Skipping([&] { index = node.Index(); });
    std::optional<BomItem> found;
    Skipping([&] {
        if (mRootPart)
            found = FindByTreeIndex(BomItem(mRootPart), index);
    });
    const std::string kind = found ? found->TypeName() : "";
    if (kind == "TPart" && found->Part())
        ShowPart(*found->Part());
    else if (kind == "TProc" && found->Proc())
        ShowOperation(*found->Proc());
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
    for (int i = 0; i < DetailRows; ++i)
        Skipping([&] { lblDetail[i]->setText(QString::fromUtf8(PartCaptions[i])); });
    Skipping([&] { SetDetailText(txtDetail[0], QString::fromStdString(part.ID())); });
    Skipping([&] { SetDetailText(txtDetail[1], QString::fromStdString(part.Description())); });
    Skipping([&] { SetDetailText(txtDetail[2], QString::fromStdString(part.PartType())); });
    Skipping([&] { SetDetailText(txtDetail[3], NumberText::General(part.Quantity())); });
    Skipping([&] { SetDetailText(txtDetail[4], NumberText::General(part.QuantityOnHand())); });
    Skipping([&] { txtDetail[4]->show(); });
    Skipping([&] {
        lstResources->clear();
        lstResources->hide();
    });
}

void frmMain::ShowOperation(const TProc &proc)
{
    for (int i = 0; i < DetailRows; ++i)
        Skipping([&] { lblDetail[i]->setText(QString::fromUtf8(OperationCaptions[i])); });
    Skipping([&] { SetDetailText(txtDetail[0], QString::fromStdString(proc.ID())); });
    Skipping([&] { SetDetailText(txtDetail[1], QString::fromStdString(proc.Description())); });
    Skipping([&] { SetDetailText(txtDetail[2], QString::fromStdString(proc.Setup())); });
    Skipping([&] { SetDetailText(txtDetail[3], QString::fromStdString(proc.Step())); });
    Skipping([&] {
        txtDetail[4]->setText(QString());
        txtDetail[4]->hide();
    });
    Skipping([&] {
        lstResources->clear();
        for (const std::string &resource : proc.Resources())
            lstResources->addItem(QString::fromStdString(resource));
        lstResources->show();
    });
}

void frmMain::BlankDetails()
{
    for (QLabel *label : lblDetail)
        Skipping([&] { label->setText(QString()); });
    for (QLineEdit *text : txtDetail)
        Skipping([&] { text->setText(QString()); });
}

// ---- Geometry --------------------------------------------------------------------------------

TwipsScale frmMain::Scale() const
{
    return TwipsScale(logicalDpiX(), logicalDpiY());
}

void frmMain::PlaceTwips(QWidget *control, int left, int top, int width, int height)
{
    const TwipsScale s = Scale();
    control->setGeometry(s.ToPixelsX(left), s.ToPixelsY(top), s.ToPixelsX(width),
                         s.ToPixelsY(height));
}

void frmMain::SetLeftTwips(QWidget *control, double left)
{
    control->move(Scale().ToPixelsX(left), control->y());
}

void frmMain::SetWidthTwips(QWidget *control, double width)
{
    control->resize(std::max(0, Scale().ToPixelsX(width)), control->height());
}

void frmMain::SetHeightTwips(QWidget *control, double height)
{
    control->resize(control->width(), std::max(0, Scale().ToPixelsY(height)));
}

QRectF frmMain::TwipsGeometry(const QWidget *control) const
{
    const TwipsScale s = Scale();
    const QRect g = control->geometry();
    return QRectF(s.ToTwipsX(g.x()), s.ToTwipsY(g.y()), s.ToTwipsX(g.width()),
                  s.ToTwipsY(g.height()));
}

double frmMain::OuterWidthTwips() const
{
    return Scale().ToTwipsX(frameGeometry().width());
}

double frmMain::OuterHeightTwips() const
{
    return Scale().ToTwipsY(frameGeometry().height());
}

bool frmMain::ResizeOuter(double widthTwips, double heightTwips)
{
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return false;
    const TwipsScale s = Scale();
    const QSize frameExtra = frameGeometry().size() - size();
    const int clientWidth = s.ToPixelsXCeil(widthTwips) - frameExtra.width();
    const int clientHeight = s.ToPixelsYCeil(heightTwips) - frameExtra.height();
    // A visible window reports the change through a nested resize event before resize()
    // returns; a hidden one does not, so the nested run is made here.
    const int runsBefore = m_resizeRuns;
    ++m_resizeNesting;
    resize(std::max(1, clientWidth), std::max(1, clientHeight));
    if (m_resizeRuns == runsBefore)
        Form_Resize();
    --m_resizeNesting;
    return true;
}

bool frmMain::SetOuterWidthTwips(double twips)
{
    return ResizeOuter(twips, OuterHeightTwips());
}

bool frmMain::SetOuterHeightTwips(double twips)
{
    return ResizeOuter(OuterWidthTwips(), twips);
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmMain::Form_Resize()
{
    ++m_resizeRuns;
    // A size change that does not take (a window manager's limit) must not loop.
    if (m_resizeNesting > 2)
        return;
    const TwipsScale s = Scale();
    long labelWidth = 1575;
    long textWidth = 2295;
    Skipping([&] { labelWidth = std::lround(s.ToTwipsX(lblDetail[0]->width())); });
    Skipping([&] { textWidth = std::lround(s.ToTwipsX(txtDetail[0]->width())); });

    const long width = std::lround(OuterWidthTwips());
    if (width < MinOuterWidth) {
        Skipping([&] { SetOuterWidthTwips(MinOuterWidth); });
    } else {
        for (int i = 0; i < DetailRows; ++i) {
            Skipping([&] { SetLeftTwips(txtDetail[i], width - (textWidth + 240)); });
            Skipping([&] { SetLeftTwips(lstResources, width - (textWidth + 240)); });
            Skipping([&] { SetLeftTwips(lblDetail[i], width - (labelWidth + textWidth + 240)); });
        }
        Skipping([&] { SetWidthTwips(tvwPieceList, width - (labelWidth + textWidth + 480)); });
    }

    const double height = OuterHeightTwips();
    if (height < MinOuterHeight) {
        Skipping([&] { SetOuterHeightTwips(MinOuterHeight); });
    } else {
        Skipping([&] {
            const double top = s.ToTwipsY(tvwPieceList->y());
            SetHeightTwips(tvwPieceList, height - (top + 480));
        });
    }
}
