// Start-up through MainModule::Main with the real platform: the part chooser's content, what
// the window looks like when shown, the start-up messages and the release of everything at close.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeView>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "WindowSession.h"
#include "ado/Connection.h"
#include "model/TPart.h"
#include "model/TProc.h"
#include "start/MainModule.h"

namespace {

// Keeps the combo box's own order and its repeated entries, so the comparison with the expected
// list also checks sequence and duplicates.
QStringList ChooserEntries(frmMain &form)
{
    QStringList entries;
    for (int i = 0; i < form.PartChooser()->count(); ++i)
        entries << form.PartChooser()->itemText(i);
    return entries;
}

// One database and the chooser content it must give. `name` serves as test name suffix and as part
// of the session's folder name, so it has to be unique in the suite and hold only letters, digits
// and underscores. `rows` is appended to the script that creates the tables.
struct ChooserCase
{
    const char *name;
    const char *rows;  // INSERT statements
    QStringList expected;
};

class PartChooser : public testing::TestWithParam<ChooserCase>
{
};

TEST_P(PartChooser, ListsPartsWhosePlanHasLinesAsStored)
{
    const ChooserCase &c = GetParam();
    WindowSession session(c.name, WindowSession::Tables() + c.rows);
    // Has to be an ASSERT: after a failed start there may be no form to dereference below. The
    // streamed text is the first recorded message, and the empty check comes first because front()
    // needs an element.
    ASSERT_TRUE(session.Start()) << (session.Messages().calls.empty()
                                         ? std::string("no message")
                                         : session.Messages().calls.front().text);
    frmMain &form = *session.Form();
    EXPECT_EQ(ChooserEntries(form), c.expected);
    // The list is filled but nothing is preselected. The index is checked as well as the text,
    // because the text alone could not tell an unselected chooser from a selected entry without
    // text.
    EXPECT_EQ(form.PartChooser()->currentIndex(), -1);
    EXPECT_EQ(form.PartChooser()->currentText(), QString());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(session.Messages().calls.empty());
}

// A part is listed when its third column names a plan that has a row in BOM000. In shared_plan the
// single row of X lists both P1 and P2; in many_lines_unsorted the three rows of PB list A1 just
// once. In null_plans both sides hold a NULL, yet P1 stays out, so NULL must not match NULL. The
// order follows PART000: stored_order_not_plan_order gives P3, P1, P2 although the plans were
// entered as PA, PB, PC.
INSTANTIATE_TEST_SUITE_P(
    Window, PartChooser,
    testing::Values(
        ChooserCase{"no_lines", "INSERT INTO PART000 VALUES ('P1', 'Pump', 'P1');", {}},
        ChooserCase{"null_plans",
                    "INSERT INTO PART000 VALUES ('P1', 'Pump', NULL), ('P2', 'Fan', 'P2');"
                    "INSERT INTO BOM000 VALUES (NULL, 'M1', 1), ('P2', 'M1', 1);",
                    {"P2"}},
        ChooserCase{"shared_plan",
                    "INSERT INTO PART000 VALUES ('P1', 'Pump', 'X'), ('P2', 'Fan', 'X');"
                    "INSERT INTO BOM000 VALUES ('X', 'M1', 1);",
                    {"P1", "P2"}},
        ChooserCase{"null_id_and_spaces",
                    "INSERT INTO PART000 VALUES (NULL, 'Nameless', 'P1'), ('  P2 ', 'Fan', 'P2');"
                    "INSERT INTO BOM000 VALUES ('P1', 'M1', 1), ('P2', 'M1', 1);",
                    {"", "  P2 "}},
        ChooserCase{"many_lines_unsorted",
                    // Stored, and planned, in an order that sorting the ids would turn round.
                    "INSERT INTO PART000 VALUES ('Z9', 'Last', 'PA'), ('A1', 'First', 'PB');"
                    "INSERT INTO BOM000 VALUES ('PB', 'M1', 1), ('PB', 'M2', 1), ('PB', 'M3', 1),"
                    " ('PA', 'M1', 1);",
                    {"Z9", "A1"}},
        ChooserCase{"stored_order_not_plan_order",
                    // Plans named against the stored order of their parts.
                    "INSERT INTO PART000 VALUES ('P3', 'Third', 'PC'), ('P1', 'First', 'PA'),"
                    " ('P2', 'Second', 'PB');"
                    "INSERT INTO BOM000 VALUES ('PA', 'M1', 1), ('PB', 'M1', 1), ('PC', 'M1', 1);",
                    {"P3", "P1", "P2"}},
        ChooserCase{"same_id_twice_and_beyond_ascii",
                    // Kept as stored, one entry per row, whatever their bytes.
                    "INSERT INTO PART000 VALUES ('Ölpumpe-Ø12', 'Pump', 'PA'), ('P1', 'One', 'PA'),"
                    " ('P1', 'Again', 'PA'), ('', 'Blank', 'PA');"
                    "INSERT INTO BOM000 VALUES ('PA', 'M1', 1);",
                    {QStringLiteral(u"Ölpumpe-Ø12"), "P1", "P1", ""}}),
    [](const testing::TestParamInfo<ChooserCase> &p) { return std::string(p.param.name); });

// The tables exist but hold no rows, so this also shows that a database without parts is no reason
// for the start to fail.
TEST(Startup, ShownWindowHasCaptionBlankPanelAndEmptyTree)
{
    WindowSession session("shown", WindowSession::Tables());
    ASSERT_TRUE(session.Start());
    frmMain &form = *session.Form();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vantorel"));
    EXPECT_EQ(form.PieceListView()->model()->rowCount(), 0);
    EXPECT_EQ(form.RootPart(), nullptr);
    EXPECT_EQ(form.Connection(), MainModule::gConnection);
    for (int i = 0; i < frmMain::DetailRows; ++i)
        EXPECT_TRUE(form.DetailText(i)->text().isEmpty());
}

// The database file comes from `sql` or from `raw`, not both: raw bytes would replace a database
// already written from the script.
struct FailureCase
{
    const char *name;
    std::optional<std::string> sql;  // nullopt: no qedo.mdb at all
    const char *raw;                 // bytes written as qedo.mdb instead, when not null
    const char *expectedPart;        // part of the message text
};

class StartupFailure : public testing::TestWithParam<FailureCase>
{
};

TEST_P(StartupFailure, OneCriticalMessageAndNoWindow)
{
    const FailureCase &c = GetParam();
    WindowSession session(c.name, c.sql);
    // Must come after the session's constructor, which empties the folder, and before Start, which
    // reads the file. The stream is a temporary, so it is flushed and closed at the end of this
    // statement.
    if (c.raw != nullptr) {
        std::ofstream(session.Folder() + "/qedo.mdb", std::ios::binary) << c.raw;
    }
    EXPECT_FALSE(session.Start());
    EXPECT_EQ(session.Form(), nullptr);
    // Stops the test here when no message was recorded, since front() on the next line needs one.
    ASSERT_EQ(session.Messages().calls.size(), 1u);
    const auto &call = session.Messages().calls.front();
    EXPECT_EQ(call.style, MainModule::MsgBoxStyle::Critical);
    EXPECT_NE(call.text.find(c.expectedPart), std::string::npos) << call.text;
    // rfind with position 0 can match only at the very beginning, so npos means that the text does
    // not start with this name. A start-up failure must not be reported as one of the load button.
    EXPECT_EQ(call.text.rfind("cmdLoad_Click", 0), std::string::npos);
    EXPECT_EQ(TPart::LiveCount(), 0);
}

// The first three cases have no readable database, so their message has to name the file. In
// no_bom_table the file is a real database with PART000 alone, and the message has to name the
// table instead.
INSTANTIATE_TEST_SUITE_P(
    Window, StartupFailure,
    testing::Values(FailureCase{"missing_file", std::nullopt, nullptr, "qedo.mdb"},
                    FailureCase{"empty_file", std::nullopt, "", "qedo.mdb"},
                    FailureCase{"foreign_file", std::nullopt, "%PDF-1.4 not a database",
                                "qedo.mdb"},
                    FailureCase{"no_bom_table",
                                std::string("CREATE TABLE PART000 (PARTID TEXT(20), "
                                            "DESCR TEXT(50), PROCPLANID TEXT(20));"),
                                nullptr, "BOM000"}),
    [](const testing::TestParamInfo<FailureCase> &p) { return std::string(p.param.name); });

TEST(Shutdown, ClosingAfterLoadsReleasesEveryObjectAndTheConnection)
{
    // P1 has two component lines and one job step, so that loading it creates both TPart and TProc
    // objects.
    WindowSession session(
        "shutdown",
        WindowSession::Tables() +
            "INSERT INTO PART000 VALUES ('P1', 'Pump', 'P1');"
            "INSERT INTO BOM000 VALUES ('P1', 'M1', 1), ('P1', 'M2', 1);"
            "INSERT INTO PROCPLN000 VALUES ('P1', 'J1');"
            "INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR) VALUES ('P1', 'J1', 'Mill');");
    ASSERT_TRUE(session.Start());
    frmMain &form = *session.Form();
    // Loading repeatedly, with and without operations, makes later loads replace an earlier tree,
    // so objects left over from a replaced tree would show in the counts after closing.
    session.Load("P1", 0);
    session.Load("P1", 1);
    session.Load("P1", 0);
    // Without objects alive at this point, the zero counts after closing would prove nothing.
    ASSERT_GT(TPart::LiveCount(), 0);
    ASSERT_GT(TProc::LiveCount(), 0);

    // The form object has to outlive its closing, because the checks below still read it. The
    // session's destructor sees IsUnloading and does not close it again.
    form.close();  // runs Form_Unload

    EXPECT_TRUE(form.IsUnloading());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Connection(), nullptr);
    EXPECT_EQ(form.RootPart(), nullptr);
    EXPECT_EQ(MainModule::gConnection, nullptr);
    EXPECT_EQ(TPart::LiveCount(), 0);
    EXPECT_EQ(TProc::LiveCount(), 0);
    // Null pointers in the form and in MainModule show only that these two let go; the count shows
    // that no other owner keeps a connection alive.
    EXPECT_EQ(ado::Connection::LiveCount(), 0);
    EXPECT_TRUE(session.Messages().calls.empty());
}

}  // namespace
