// Controls as created and the resize arithmetic, in twips.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <cmath>

#include <gtest/gtest.h>

#include "WindowSession.h"
#include "window/shell/MainMenu.h"
#include "window/shell/TwipsScale.h"

namespace {

// Checks how lengths in twips become pixels, and where the main window's controls lie when it
// opens, at different sizes and after minimising. The conversion cases use a scale object alone.
// The layout tests share a fixture that starts a session, takes its form and reads control
// positions back in twips through a lookup by object name. Expected positions are plain sums on
// the outer width and height, with the menu bar's height taken off the tree because that height is
// measured at run time.
struct ScaleCase
{
    double dpi;
    double twips;
    int nearest;
    int ceil;
};

class Twips : public testing::TestWithParam<ScaleCase>
{
};

TEST_P(Twips, ConvertAtTheLogicalResolution)
{
    const ScaleCase &c = GetParam();
    const TwipsScale s(c.dpi, c.dpi);
    EXPECT_EQ(s.ToPixelsX(c.twips), c.nearest);
    // The scale is built with the same resolution for both axes, so one expected number serves X
    // and Y.
    EXPECT_EQ(s.ToPixelsY(c.twips), c.nearest);
    EXPECT_EQ(s.ToPixelsXCeil(c.twips), c.ceil);
    // Rounding up must never lose length: at 96 dpi 8300 twips become 554 pixels, which are 8310
    // twips again, while the nearest value, 553, would give only 8295.
    EXPECT_GE(s.ToTwipsX(s.ToPixelsXCeil(c.twips)), c.twips);
}

// An inch has 1440 twips, so a pixel is 1440 / dpi twips: 15 at 96 dpi, 12 at 120, 10 at 144. 8300
// / 15 = 553.33 is the row where nearest and ceiling differ; 8300 / 12 = 691.67 gives 692 both
// ways.
INSTANTIATE_TEST_SUITE_P(Window, Twips,
                         testing::Values(ScaleCase{96, 15, 1, 1}, ScaleCase{96, 1575, 105, 105},
                                         ScaleCase{96, 8300, 553, 554},
                                         ScaleCase{192, 1575, 210, 210},
                                         ScaleCase{144, 8300, 830, 830},
                                         ScaleCase{120, 8300, 692, 692},
                                         ScaleCase{0, 1575, 105, 105}));  // no dpi: 96

class Layout : public testing::Test
{
protected:
    // A failed assertion or a skip here keeps the test body from running, so the tests use the
    // form without checking it again.
    void SetUp() override
    {
        session = std::make_unique<WindowSession>("layout", WindowSession::Tables());
        ASSERT_TRUE(session->Start());
        form = session->Form();
        if (form->logicalDpiX() != 96 || form->logicalDpiY() != 96)
            GTEST_SKIP() << "the expected twips are those of a 96 dpi screen";
    }
    /// The menu bar's height in twips: the tree ends that much above where the frame rule
    /// puts it.
    int MenuTwips() const
    {
        return int(std::lround(form->Scale().ToTwipsY(form->Menu()->height())));
    }
    // A missing control is reported by name and yields an empty rectangle, so the calling test
    // goes on to its other checks. Inside the fixture and its subclasses this method hides the
    // parameterised class of the same name.
    QRect Twips(const char *name) const
    {
        auto *control = form->findChild<QWidget *>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control ? form->TwipsGeometry(control).toRect() : QRect();
    }

    std::unique_ptr<WindowSession> session;
    frmMain *form = nullptr;
};

TEST_F(Layout, ControlsAsCreatedHaveTheirNamesKindsAndPlaces)
{
    struct Expected
    {
        const char *name;
        const char *kind;
        QRect twips;  // left, top, width, height; left of the right-hand column follows W
    };
    // These follow from the opening size of 8310 x 5010: the tree is 8310 - 4350 = 3960 wide and
    // 5010 - 1080 = 3930 high less the menu, and the right-hand column starts at 8310 - 2535 =
    // 5775.
    const Expected controls[] = {
        {"tvwPieceList", "QTreeView", QRect(120, 600, 3960, 3930 - MenuTwips())},
        {"cboPart", "QComboBox", QRect(120, 120, 3135, 315)},
        {"cmdLoad(0)", "QPushButton", QRect(3360, 120, 375, 375)},
        {"cmdLoad(1)", "QPushButton", QRect(3720, 120, 375, 375)},
        {"lstResources", "QListWidget", QRect(5775, 2040, 2295, 1230)},
    };
    for (const Expected &e : controls) {
        EXPECT_EQ(Twips(e.name), e.twips) << e.name;
        EXPECT_STREQ(form->findChild<QWidget *>(e.name)->metaObject()->className(), e.kind);
    }
    // Rows are 360 twips apart, so index 4 lies at 600 + 1440 = 2040, the same top as the list.
    for (int i = 0; i < frmMain::DetailRows; ++i) {
        const std::string label = "lblDetail(" + std::to_string(i) + ")";
        const std::string text = "txtDetail(" + std::to_string(i) + ")";
        EXPECT_EQ(Twips(label.c_str()), QRect(4200, 600 + 360 * i, 1575, 255));
        EXPECT_EQ(Twips(text.c_str()), QRect(5775, 600 + 360 * i, 2295, 285));
    }
    // Opening widened the outer frame (client area 8175 x 4620 plus the border) to the minimum.
    EXPECT_EQ(form->OuterWidthTwips(), 8310);
    EXPECT_EQ(form->OuterHeightTwips(), 5010);
    EXPECT_TRUE(form->LoadButton(0)->text().isEmpty());
    EXPECT_FALSE(form->LoadButton(0)->icon().isNull());
    EXPECT_TRUE(form->PartChooser()->isEditable());
    // Without a completer, typed text is not completed from the entries, and NoInsert keeps Enter
    // from adding it to them.
    EXPECT_EQ(form->PartChooser()->completer(), nullptr);
    EXPECT_EQ(form->PartChooser()->insertPolicy(), QComboBox::NoInsert);
    const QColor buttonFace = form->palette().color(QPalette::Button);
    EXPECT_EQ(form->DetailText(0)->palette().color(QPalette::Base), buttonFace);
    EXPECT_EQ(form->ResourceList()->palette().color(QPalette::Base), buttonFace);
}

TEST_F(Layout, TabOrderRunsTreeDetailsChooserButtonsList)
{
    std::vector<QString> order;
    QWidget *w = form->PieceListView();
    for (int i = 0; i < 9; ++i) {
        order.push_back(w->objectName());
        w = w->nextInFocusChain();
        // The focus chain also holds labels and inner widgets of the controls; only focusable
        // direct children of the form count as tab stops.
        while (w->focusPolicy() == Qt::NoFocus || w->parentWidget() != form)
            w = w->nextInFocusChain();
    }
    EXPECT_EQ(order, (std::vector<QString>{"tvwPieceList", "txtDetail(0)", "txtDetail(1)",
                                           "txtDetail(2)", "txtDetail(3)", "txtDetail(4)",
                                           "cboPart", "cmdLoad(0)", "cmdLoad(1)"}));
    // The loop has already moved on once after recording the ninth name, so this is the tenth
    // stop.
    EXPECT_EQ(w->objectName(), QStringLiteral("lstResources"));
    EXPECT_EQ(form->DetailLabel(0)->focusPolicy(), Qt::NoFocus);
}

struct SizeCase
{
    const char *name;
    int askedWidth, askedHeight;  // outer, twips
    int width, height;            // outer after the handler, twips
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Resize : public Layout, public testing::WithParamInterface<SizeCase>
{
};

TEST_P(Resize, PanelFollowsTheRightEdgeTreeTakesTheRest)
{
    const SizeCase &c = GetParam();
    // Taken before the resize, because these two must stay where they were.
    const QRect chooser = Twips("cboPart");
    const QRect button = Twips("cmdLoad(1)");
    form->SetOuterWidthTwips(c.askedWidth);
    form->SetOuterHeightTwips(c.askedHeight);

    EXPECT_EQ(form->OuterWidthTwips(), c.width);
    EXPECT_EQ(form->OuterHeightTwips(), c.height);
    // At an outer width of 10005 the texts start at 7470, the labels at 5895, and the tree is 5655
    // wide, ending 120 twips before the labels.
    const int textLeft = c.width - 2535;
    for (int i = 0; i < frmMain::DetailRows; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(Twips(("txtDetail(" + n + ")").c_str()).left(), textLeft);
        EXPECT_EQ(Twips(("lblDetail(" + n + ")").c_str()).left(), textLeft - 1575);
        EXPECT_EQ(Twips(("txtDetail(" + n + ")").c_str()).top(), 600 + 360 * i);
    }
    EXPECT_EQ(Twips("lstResources"), QRect(textLeft, 2040, 2295, 1230));
    EXPECT_EQ(Twips("tvwPieceList"),
              QRect(120, 600, c.width - 4350, c.height - 1080 - MenuTwips()));
    EXPECT_EQ(Twips("cboPart"), chooser);
    EXPECT_EQ(Twips("cmdLoad(1)"), button);
}

// All sizes are multiples of 15 twips, whole pixels at 96 dpi, so exact comparison works. A size
// below 8310 or 5010 is raised in that direction only: 7005 x 6000 becomes 8310 x 6000.
INSTANTIATE_TEST_SUITE_P(Window, Resize,
                         testing::Values(SizeCase{"larger", 9000, 6000, 9000, 6000},
                                         SizeCase{"wider_by_1005", 10005, 6000, 10005, 6000},
                                         SizeCase{"minimum", 8310, 5010, 8310, 5010},
                                         SizeCase{"too_narrow", 7005, 6000, 8310, 6000},
                                         SizeCase{"too_low", 9000, 3000, 9000, 5010},
                                         SizeCase{"too_small_both_ways", 1500, 1500, 8310, 5010}),
                         [](const testing::TestParamInfo<SizeCase> &p) {
                             // The name becomes part of the test's name, so it must be unique and
                             // use only letters, digits and underscores.
                             return std::string(p.param.name);
                         });

TEST_F(Layout, MinimisingAndRestoringKeepsTheLayout)
{
    form->SetOuterWidthTwips(9000);
    form->SetOuterHeightTwips(6000);
    const QRect tree = Twips("tvwPieceList");
    const QRect text = Twips("txtDetail(2)");
    form->showMinimized();
    // Called directly, so the handler runs while minimised whether or not the platform sends a
    // resize.
    form->Form_Resize();
    EXPECT_FALSE(form->SetOuterWidthTwips(8310));  // refused while minimised
    form->showNormal();
    EXPECT_EQ(Twips("tvwPieceList"), tree);
    EXPECT_EQ(Twips("txtDetail(2)"), text);
}

}  // namespace

namespace {

TEST_F(Layout, MenuBarLiesAboveTheClientAreaAndCountsAsFrame)
{
    const QWidget *menu = form->Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(menu->width(), form->width());
    EXPECT_GT(menu->height(), 0);
    // 120 twips are 8 pixels at 96 dpi: the chooser's place in the client area, below the bar.
    EXPECT_EQ(form->PartChooser()->y(), menu->height() + 8);
    // 600 twips are 40 pixels.
    EXPECT_EQ(form->PieceListView()->y(), menu->height() + 40);

    form->SetOuterWidthTwips(9000);
    form->SetOuterHeightTwips(6000);
    EXPECT_EQ(form->OuterHeightTwips(), 6000);
    EXPECT_EQ(menu->width(), form->width());
    // The outer height includes the bar: the tree ends at H - 480 - bar in client coordinates,
    // so that at the smallest size it lies in the client area under a frame of 480 twips.
    EXPECT_EQ(Twips("tvwPieceList").bottom() + 1, 6000 - 480 - MenuTwips());
    form->SetOuterHeightTwips(frmMain::MinOuterHeight);
    const double frame = 480;
    const double client = form->OuterHeightTwips() - frame - MenuTwips();
    // QRect::bottom() is top + height - 1, hence the + 1 to get the edge itself.
    EXPECT_LE(Twips("tvwPieceList").bottom() + 1, client);
}

}  // namespace
