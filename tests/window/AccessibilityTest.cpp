// What the window tells assistive technology, through Qt's accessibility interfaces (the same
// that the AT-SPI bridge reads; e2e/accessibility.sh reads them over the bus).

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>

#include "PieceListFixture.h"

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
    EXPECT_EQ(Name(Form().PieceList()), QStringLiteral("Piece list"));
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

TEST_F(Accessibility, TreeItemsDescribeTheirKindAndNote)
{
    Session().Load("P1", 0);
    QAbstractItemModel *model = Form().PieceList()->model();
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

}  // namespace
