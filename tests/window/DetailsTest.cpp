// The details panel: what a click on a node shows, and which of the fifth text box and the
// resource list is visible.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>

#include "PieceListFixture.h"
#include "WindowTexts.h"
#include "window/NumberText.h"

namespace {

// Compared as a whole with what the panel's labels show, so the order here is the order on the
// panel; the fifth entry belongs to DetailText(4).
const QStringList PartCaptions = {"Part ID", "Description", "Part Type", "Quantity",
                                  "Quantity on hand"};
// The fifth caption heads the resource list rather than a text box, so the operation cases expect
// an empty fifth text.
const QStringList OperationCaptions = {"Operation ID", "Description", "Setup Time", "Cycle Time",
                                       "Resources"};

struct DetailCase
{
    // Becomes the last part of the test's name, so it must be unique in the suite and hold just
    // letters, digits and underscores.
    const char *name;
    int node;  // index in the tree of P1 loaded with operations
    QStringList captions;
    QStringList texts;
    // One flag for two widgets: the list is visible exactly when the fifth text box is not.
    bool resourcesShown;
    QStringList resources;
};

class Details : public PieceListFixture, public testing::WithParamInterface<DetailCase>
{
};

TEST_P(Details, ClickShowsTheObjectOfTheNode)
{
    const DetailCase &c = GetParam();
    Session().Load("P1", 0);
    Click(c.node);
    EXPECT_EQ(DetailCaptions(Form()), c.captions);
    EXPECT_EQ(DetailTexts(Form()), c.texts);
    // isVisible() is true only while every ancestor is shown as well, so this needs the window
    // itself to be open.
    EXPECT_EQ(Form().ResourceList()->isVisible(), c.resourcesShown);
    EXPECT_EQ(Form().DetailText(4)->isVisible(), !c.resourcesShown);
    EXPECT_EQ(ResourceEntries(Form()), c.resources);
}

// Visibility follows the kind of node, not its content: J20 has no resources and still shows the
// empty list. Quantity belongs to the line under the parent, quantity on hand to the part, so M1
// gives 2.5 and 40.
INSTANTIATE_TEST_SUITE_P(
    Window, Details,
    testing::Values(
        // The root has no parent plan: quantity 0.
        DetailCase{"root", 1, PartCaptions, {"P1", "Pump", "Manufactured", "0", "0"}, false, {}},
        DetailCase{
            "assembly", 2, PartCaptions, {"A1", "Housing", "Manufactured", "1", "0"}, false, {}},
        DetailCase{
            "material", 5, PartCaptions, {"M1", "Screw M8", "Purchased", "2.5", "40"}, false, {}},
        DetailCase{"second_line_of_same_part",
                   6,
                   PartCaptions,
                   {"A1", "Housing", "Manufactured", "1", "0"},
                   false,
                   {}},
        DetailCase{"operation_with_some_resources",
                   9,
                   OperationCaptions,
                   {"J10", "Cast", "20 min", "1.5 h", ""},
                   true,
                   {"R1", "R4", "R6"}},
        DetailCase{
            "operation_without_anything", 10, OperationCaptions, {"J20", "", "", "", ""}, true, {}},
        DetailCase{"operation_of_a_component",
                   4,
                   OperationCaptions,
                   {"K1", "Drill", "2 min", "5 min", ""},
                   true,
                   {"DR1"}}),
    [](const testing::TestParamInfo<DetailCase> &p) { return std::string(p.param.name); });

TEST_F(PieceListFixture, PartAfterOperationHidesTheListAndShowsQuantityOnHand)
{
    Session().Load("P1", 0);
    Click(9);
    // Without this the check after the next click would also pass if the list had never appeared.
    ASSERT_TRUE(Form().ResourceList()->isVisible());
    Click(5);
    EXPECT_FALSE(Form().ResourceList()->isVisible());
    // Hiding alone is not enough: the entries of node 9 must be gone too.
    EXPECT_EQ(Form().ResourceList()->count(), 0);
    EXPECT_TRUE(Form().DetailText(4)->isVisible());
    EXPECT_EQ(Form().DetailText(4)->text(), QStringLiteral("40"));
}

TEST_F(PieceListFixture, LoadShowsTheRootAndClickingTwiceShowsTheSame)
{
    Session().Load("P1", 0);
    Click(9);
    // A1 is node 2 with quantity 1 under P1; as the root it has no parent line, so its quantity is
    // 0.
    Session().Load("A1", 0);  // a load ends with the root's details
    EXPECT_EQ(DetailTexts(Form()), QStringList({"A1", "Housing", "Manufactured", "0", "0"}));
    Click(2);
    const QStringList first = DetailTexts(Form());
    Click(2);
    EXPECT_EQ(DetailTexts(Form()), first);
    EXPECT_EQ(first, QStringList({"M2", "Bolt", "Purchased", "4", "2.5"}));
}

TEST_F(PieceListFixture, NodeWithoutObjectBlanksThePanelButKeepsTheList)
{
    Session().Load("P1", 0);
    Click(9);
    // A node that no object of the piece list carries.
    Node stray = Form().PieceListNodes().Add(QStringLiteral("stray"));
    // The handler is called directly. It blanks captions and texts but leaves the list as node 9
    // filled it, unlike a click on a part.
    Form().tvwPieceList_NodeClick(stray);
    EXPECT_EQ(DetailCaptions(Form()), QStringList({"", "", "", "", ""}));
    EXPECT_EQ(DetailTexts(Form()), QStringList({"", "", "", "", ""}));
    EXPECT_TRUE(Form().ResourceList()->isVisible());
    EXPECT_EQ(ResourceEntries(Form()), QStringList({"R1", "R4", "R6"}));
}

struct NumberCase
{
    QLocale::Language language;
    QLocale::Territory territory;
    double value;
    const char *text;
};

class Numbers : public testing::TestWithParam<NumberCase>
{
};

TEST_P(Numbers, GeneralFormatInTheUsersLocale)
{
    const NumberCase &c = GetParam();
    EXPECT_EQ(NumberText::General(c.value, QLocale(c.language, c.territory)).toStdString(), c.text);
}

// No group separators and no exponent, even for 1234567; 0.1 + 0.2 is 0.30000000000000004 as a
// double and must come out rounded as 0.3.
INSTANTIATE_TEST_SUITE_P(
    Window, Numbers,
    testing::Values(NumberCase{QLocale::German, QLocale::Germany, 2.5, "2,5"},
                    NumberCase{QLocale::English, QLocale::UnitedStates, 2.5, "2.5"},
                    NumberCase{QLocale::German, QLocale::Germany, 40.0, "40"},
                    NumberCase{QLocale::German, QLocale::Germany, 1234567.0, "1234567"},
                    NumberCase{QLocale::English, QLocale::UnitedStates, 0.1 + 0.2, "0.3"},
                    NumberCase{QLocale::English, QLocale::UnitedStates, 0.0, "0"}));

TEST_F(PieceListFixture, QuantityUsesTheDefaultLocale)
{
    // A default-constructed QLocale takes the current default, which is put back after the click
    // because setDefault() acts on the whole process and other tests expect "2.5".
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Session().Load("P1", 0);
    Click(5);
    QLocale::setDefault(saved);
    EXPECT_EQ(Form().DetailText(3)->text(), QStringLiteral("2,5"));
}

}  // namespace
