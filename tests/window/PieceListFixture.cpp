/*
 * Starts one window on a small parts database and shares it among the tests of a suite. A failed
 * start is kept as text while the suite is set up, and the set-up of each test turns it into a
 * failed assertion. Recorded messages are emptied before each test, but the loaded tree stays in
 * the window, so a test must load what it needs itself.
 */
#include "PieceListFixture.h"

#include <QTest>
#include <QTreeView>

std::unique_ptr<WindowSession> PieceListFixture::s_session;
std::string PieceListFixture::s_error;

void PieceListFixture::SetUpTestSuite()
{
    try {
        s_session = std::make_unique<WindowSession>("piecelist", WindowSession::Tables() + R"sql(
INSERT INTO PART000 VALUES ('P1', 'Pump', 'P1'), ('A1', 'Housing', 'A1'),
  ('L1', 'Loop head', 'L1'), ('L2', 'Loop tail', 'L2');
INSERT INTO MATL001 VALUES ('M1', 'Screw M8', 40), ('M2', 'Bolt', 2.5);
INSERT INTO BOM000 VALUES ('P1', 'A1', 1), ('P1', 'M1', 2.5), ('P1', 'A1', 2), ('A1', 'M2', 4),
  ('L1', 'L2', 1), ('L2', 'L1', 1);
INSERT INTO PROCPLN000 VALUES ('P1', 'J10'), ('A1', 'K1');
INSERT INTO JOBSTEP000 VALUES
  ('P1', 'J10', 'Cast', 'J20', 3, '1.5 h', 'R1', NULL, '  ', 'R4', '', 'R6'),
  ('P1', 'J20', NULL, '', 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('A1', 'K1', 'Drill', NULL, 3, '5 min', ' DR1 ', NULL, NULL, NULL, NULL, NULL);
INSERT INTO JS3VR000 VALUES ('P1', 'J10', '20 min'), ('A1', 'K1', '2 min');
)sql");
        if (!s_session->Start())
            s_error = s_session->Messages().calls.empty() ? "Main failed"
                                                          : s_session->Messages().calls[0].text;
    } catch (const std::exception &e) {
        s_error = e.what();
        // Start can throw after the session was assigned; dropping it makes the check in SetUp
        // fail with the stored text.
        s_session.reset();
    }
}

void PieceListFixture::TearDownTestSuite()
{
    s_session.reset();
}

void PieceListFixture::SetUp()
{
    // A fatal failure here keeps the test body from running, so Form() is not reached without a
    // session.
    ASSERT_TRUE(s_session && s_session->Form()) << "The window could not be started: " << s_error;
    s_session->Messages().calls.clear();
}

void PieceListFixture::Click(std::int32_t index)
{
    QTreeView *tree = Form().PieceListView();
    const QModelIndex item = Form().PieceListNodes().Item(index).ModelIndex();
    // The item must be inside the viewport before its rectangle is taken, or the click would miss
    // it.
    tree->scrollTo(item);
    const QRect rect = tree->visualRect(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}
