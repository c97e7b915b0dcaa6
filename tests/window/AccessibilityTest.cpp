// What the window tells assistive technology, through Qt's accessibility interfaces (the same
// that the AT-SPI bridge reads; e2e/accessibility.sh reads them over the bus).

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>

#include "PieceListFixture.h"
#include "window/reports/ReportWindow.h"

namespace {

using Accessibility = PieceListFixture;

QString Name(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

QStringList DetailNames(frmMain &form)
{
    QStringList names;
    for (int i = 0; i < frmMain::DetailRows; ++i)
        names << Name(form.DetailText(i));
    return names;
}

TEST_F(Accessibility, ButtonsAndListAreNamedAndButtonsHaveToolTips)
{
    const struct
    {
        int button;
        const char *name;
    } cases[] = {{0, "Load piece list with operations"}, {1, "Load piece list"}};
    for (const auto &c : cases) {
        EXPECT_EQ(Name(Form().LoadButton(c.button)), QLatin1String(c.name));
        EXPECT_EQ(Form().LoadButton(c.button)->toolTip(), QLatin1String(c.name));
    }
    EXPECT_EQ(Name(Form().ResourceList()), QStringLiteral("Resources"));
    EXPECT_EQ(Name(Form().PieceListView()), QStringLiteral("Piece list"));
}

TEST_F(Accessibility, DetailBoxesAreNamedAfterTheirLabelsCurrentCaption)
{
    Session().Load("P1", 0);
    EXPECT_EQ(DetailNames(Form()),
              (QStringList{"Part ID", "Description", "Part Type", "Quantity", "Quantity on hand"}));
    Click(9);  // J10, an operation
    EXPECT_EQ(DetailNames(Form()), (QStringList{"Operation ID", "Description", "Setup Time",
                                                "Cycle Time", "Resources"}));
    for (int i = 0; i < frmMain::DetailRows; ++i)
        EXPECT_EQ(Name(Form().DetailText(i)), Form().DetailLabel(i)->text()) << i;
}

// The chooser is named "Part" whatever it shows (its text is its value), after typing and
// after a pick from its list as before.
TEST_F(Accessibility, TheChooserIsNamedPartWhateverItShows)
{
    QComboBox *chooser = Form().PartChooser();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(chooser);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::ComboBox);
    Session().Load("P1", 0);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Part"));
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("P1"));
    const int l1 = chooser->findText(QStringLiteral("L1"));
    ASSERT_GE(l1, 0);
    chooser->setCurrentIndex(l1);
    emit chooser->activated(l1);  // a pick loads, as a click in the list does
    EXPECT_EQ(Form().RootPart()->ID(), "L1");
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Part"));
    EXPECT_EQ(face->text(QAccessible::Value), QStringLiteral("L1"));
    // The list and the text box are still the chooser's children, in that order.
    ASSERT_EQ(face->childCount(), 2);
    EXPECT_EQ(face->child(0)->object(), chooser->view());
    EXPECT_EQ(face->child(1)->object(), chooser->lineEdit());
    EXPECT_EQ(face->focusChild()->object(), chooser->lineEdit());
}

TEST_F(Accessibility, AReportWindowsUnitsTableAndNotesAreNamed)
{
    ReportWindow window(reports::ReportKind::Explode, "P1", Form().Connection(),
                        Session().Messages());
    EXPECT_EQ(Name(window.UnitsField()), QStringLiteral("Units"));
    EXPECT_EQ(Name(window.View()), QStringLiteral("Explosion of P1"));
    EXPECT_EQ(Name(window.findChild<QPlainTextEdit *>()), QStringLiteral("Notes"));
    ReportWindow routing(reports::ReportKind::Routing, "P1", Form().Connection(),
                         Session().Messages());
    EXPECT_EQ(Name(routing.BareUnitChooser()), QStringLiteral("Numbers without unit in"));
}

TEST_F(Accessibility, TreeItemsDescribeTheirKindAndNote)
{
    Session().Load("P1", 0);
    QAbstractItemModel *model = Form().PieceListView()->model();
    auto description = [&](std::int32_t node) {
        return model->data(Form().PieceListNodes().ModelIndex(node), Qt::AccessibleDescriptionRole)
            .toString();
    };
    EXPECT_EQ(description(1), QStringLiteral("manufactured part"));
    EXPECT_EQ(description(3), QStringLiteral("purchased part"));
    EXPECT_EQ(description(4), QStringLiteral("operation"));

    Session().Load("L1", 1);  // L1 -> L2 -> L1: the last closes the loop
    EXPECT_TRUE(description(3).startsWith(QStringLiteral("purchased part. Loop: L1 ")))
        << description(3).toStdString();
}

// Before the first load (and whenever the panel is blank) the detail boxes are named after the
// captions of a part, the kind a load shows first; the chooser's empty entry has a name.
TEST(AccessibilityAtStart, DetailBoxesAndTheEmptyEntryAreNamedBeforeTheFirstLoad)
{
    WindowSession session("accessibility_start", WindowSession::Tables() + R"sql(
INSERT INTO PART000 VALUES ('P1', 'Pump', 'P1'), (NULL, 'No identifier', 'N');
INSERT INTO BOM000 VALUES ('P1', 'M1', 1), ('N', 'M1', 1);
)sql");
    ASSERT_TRUE(session.Start());
    frmMain &form = *session.Form();
    const QStringList partCaptions{"Part ID", "Description", "Part Type", "Quantity",
                                   "Quantity on hand"};
    EXPECT_EQ(DetailNames(form), partCaptions);

    QComboBox *chooser = form.PartChooser();
    ASSERT_EQ(chooser->count(), 2);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(chooser->view());
    ASSERT_NE(list, nullptr);
    QStringList entries;
    for (int i = 0; i < list->childCount(); ++i)
        entries << list->child(i)->text(QAccessible::Name);
    EXPECT_EQ(entries, (QStringList{"P1", "(empty)"}));
}

}  // namespace
