// Where the keyboard focus is: in the part chooser when the window opens, so that a part ID can
// be typed at once, and after every load where it was before the load.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "WindowSession.h"

namespace {

std::string Sql()
{
    return WindowSession::Tables() +
           "INSERT INTO PART000 VALUES ('P', 'Pump', 'P'), ('A', 'Axle', 'A');"
           "INSERT INTO MATL001 VALUES ('M1', 'Casting', 1);"
           "INSERT INTO BOM000 VALUES ('P', 'M1', 1), ('A', 'M1', 1);";
}

/// Types `text` and Enter into whatever has the focus, replacing a line edit's text.
void TypeIntoFocus(const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

std::string FocusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName().toStdString() : std::string("(none)");
}

class Focus : public testing::Test
{
protected:
    void SetUp() override
    {
        session = std::make_unique<WindowSession>("focus", Sql());
        ASSERT_TRUE(session->Start());
        form = session->Form();
        // A load that outlasts the progress delay (a busy machine, a sanitizer build) would show
        // the progress window, which takes the activation while it is open: the focus checked
        // here is the main window's own.
        form->SetLoadProgressDelay(std::numeric_limits<int>::max());
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    std::unique_ptr<WindowSession> session;
    frmMain *form = nullptr;
};

TEST_F(Focus, StartsInTheChooserWhereTypedPartsLoadOneAfterAnother)
{
    EXPECT_EQ(FocusName(), "cboPart");
    int load = 0;
    for (const char *part : {"P", "A", "P"}) {
        SCOPED_TRACE("load " + std::to_string(++load) + " of " + part);
        TypeIntoFocus(QString::fromLatin1(part));
        EXPECT_EQ(form->DetailText(0)->text().toStdString(), part);
        EXPECT_EQ(FocusName(), "cboPart");
    }
}

struct Start
{
    const char *name;
    const char *focused;                      // where the focus is when the load starts
    std::function<void(frmMain &form)> load;  // starts the load
};

class FocusComesBack : public Focus, public testing::WithParamInterface<Start>
{
};

TEST_P(FocusComesBack, AfterALoadToWhereItWas)
{
    form->PartChooser()->setEditText(QStringLiteral("P"));
    form->findChild<QWidget *>(QString::fromLatin1(GetParam().focused))->setFocus();
    ASSERT_EQ(FocusName(), GetParam().focused);
    GetParam().load(*form);
    EXPECT_EQ(form->DetailText(0)->text(), QStringLiteral("P"));
    EXPECT_EQ(FocusName(), GetParam().focused);
}

INSTANTIATE_TEST_SUITE_P(
    Window, FocusComesBack,
    testing::Values(
        Start{"enter_in_the_chooser", "cboPart",
              [](frmMain &form) { QTest::keyClick(form.PartChooser(), Qt::Key_Return); }},
        Start{"pressed_button", "cmdLoad(1)",
              [](frmMain &form) { QTest::mouseClick(form.LoadButton(1), Qt::LeftButton); }},
        Start{"button_by_space", "cmdLoad(0)",
              [](frmMain &form) { QTest::keyClick(form.LoadButton(0), Qt::Key_Space); }},
        Start{"reload_from_the_tree", "tvwPieceList",
              [](frmMain &form) {
                  form.cmdLoad_Click(0);
                  form.PieceListView()->setFocus();
                  QTest::keyClick(form.PieceListView(), Qt::Key_F5);
              }}),
    [](const testing::TestParamInfo<Start> &p) { return std::string(p.param.name); });

}  // namespace
