// A long load keeps the window alive: it paints and answers meanwhile, shows its progress with
// Cancel, stops when cancelled showing what was loaded, and ends cleanly when the window closes.
// A load is held at the object or node where the test acts (a test hook of the window) until
// the window's thread has done what the test means there: nothing depends on how fast either
// thread runs.

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "WindowSession.h"
#include "ado/Connection.h"
#include "model/TPart.h"
#include "model/TProc.h"

namespace {

/// P with 12 materials and a plan of 3 job steps: 16 nodes with operations.
std::string Sql()
{
    std::string sql = WindowSession::Tables() + "INSERT INTO PART000 VALUES ('P', 'Pump', 'P');";
    sql += "INSERT INTO BOM000 VALUES ";
    for (int i = 1; i <= 12; ++i)
        sql += std::string(i > 1 ? "," : "") + "('P','M" + std::to_string(i) + "',1)";
    sql +=
        ";INSERT INTO PROCPLN000 VALUES ('P', 'J1');"
        "INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR, NEXTJSID, TYPE) VALUES"
        " ('P', 'J1', 'Cut', 'J2', 3), ('P', 'J2', 'Bend', 'J3', 3), ('P', 'J3', 'Weld', '', 3);";
    return sql;
}

/// Runs `step` every `ms` milliseconds while it lives.
class Every
{
public:
    Every(int ms, std::function<void()> step)
    {
        m_timer.setInterval(ms);
        QObject::connect(&m_timer, &QTimer::timeout, std::move(step));
        m_timer.start();
    }

private:
    QTimer m_timer;
};

/// Holds a load beside the window the first time it reaches `count` at `stage`, until `act`,
/// asked again and again on the window's thread meanwhile, answers true (it has done what the
/// test means at that moment); at the latest after a minute, so that a test that waits in vain
/// fails instead of hanging. The hook goes with the object.
class LoadGate
{
public:
    LoadGate(frmMain &form, frmMain::LoadStage stage, std::int64_t count, std::function<bool()> act)
        : m_form(form), m_act(std::move(act))
    {
        form.SetLoadHookForTests([this, stage, count](frmMain::LoadStage at, std::int64_t made) {
            if (at != stage || made != count || m_reached.exchange(true))
                return;
            const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            while (!m_released && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (m_reached && !m_released && m_act()) {
                m_acted = true;
                m_released = true;
            }
        });
        m_poll.start();
    }
    ~LoadGate()
    {
        m_released = true;
        m_form.SetLoadHookForTests({});
    }
    LoadGate(const LoadGate &) = delete;
    LoadGate &operator=(const LoadGate &) = delete;

    /// Whether the load reached the stage and the action was done there.
    bool Acted() const { return m_acted; }

private:
    frmMain &m_form;
    std::function<bool()> m_act;
    QTimer m_poll;
    std::atomic<bool> m_reached{false};
    std::atomic<bool> m_released{false};
    bool m_acted = false;
};

/// Presses the progress window's Cancel once it shows; true when pressed.
bool PressCancel(frmMain &form)
{
    QProgressDialog *progress = form.LoadProgress();
    if (progress == nullptr || !progress->isVisible())
        return false;
    auto *button = progress->findChild<QPushButton *>();
    if (button == nullptr)
        return false;
    button->click();
    return true;
}

class LoadProgress : public testing::Test
{
protected:
    void SetUp() override
    {
        m_session = std::make_unique<WindowSession>("progress", Sql());
        ASSERT_TRUE(m_session->Start());
        Form().SetLoadProgressDelay(100);
    }
    frmMain &Form() { return *m_session->Form(); }
    std::unique_ptr<WindowSession> m_session;
};

TEST_F(LoadProgress, TheWindowAnswersAndShowsProgressDuringALongLoad)
{
    int ticks = 0;
    bool sawProgress = false;
    bool controlsHeld = true;
    Every probe(20, [&] {
        if (!Form().IsLoading())
            return;
        ++ticks;
        controlsHeld = controlsHeld && !Form().LoadButton(0)->isEnabled() &&
                       !Form().PieceListView()->isEnabled();
        if (QProgressDialog *progress = Form().LoadProgress())
            sawProgress = sawProgress || progress->isVisible();
        Form().repaint();         // the window paints in the middle of the load
        Form().cmdLoad_Click(1);  // a press during the load does nothing
    });
    LoadGate gate(Form(), frmMain::LoadStage::Objects, 8,
                  [&] { return ticks >= 5 && sawProgress; });
    m_session->Load("P", 0);
    EXPECT_TRUE(gate.Acted());
    EXPECT_GE(ticks, 5);
    EXPECT_TRUE(sawProgress);
    EXPECT_TRUE(controlsHeld);
    EXPECT_EQ(Form().LoadProgress(), nullptr);
    EXPECT_TRUE(Form().LoadButton(0)->isEnabled());
    EXPECT_EQ(Form().PieceListNodes().Count(), 16);  // the whole load, with operations
    EXPECT_TRUE(m_session->Messages().calls.empty());
}

/// Counts the paints a widget gets, and how many came while the window was loading.
class PaintCounter : public QObject
{
public:
    PaintCounter(QWidget *widget, frmMain &form) : m_form(form)
    {
        widget->installEventFilter(this);
    }
    int during = 0;
    int after = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++(m_form.IsLoading() ? during : after);
        return false;
    }

private:
    frmMain &m_form;
};

TEST_F(LoadProgress, TheWindowIsDrawnAgainOnlyAfterTheQuietTimeOfALoad)
{
    // Within the quiet time nothing is drawn, even when asked (here all of the load, held
    // until the window was asked often); after it the window paints during the load, its
    // controls drawn disabled.
    for (const int quietMs : {60000, 0}) {
        SCOPED_TRACE("quiet time " + std::to_string(quietMs) + " ms");
        Form().SetQuietLoadTime(quietMs);
        PaintCounter paints(Form().PieceListView()->viewport(), Form());
        int probes = 0;
        Every probe(20, [&] {
            if (!Form().IsLoading())
                return;
            ++probes;
            Form().PieceListView()->viewport()->repaint();
        });
        LoadGate gate(Form(), frmMain::LoadStage::Objects, 8,
                      [&] { return probes >= 5 && (quietMs > 0 || paints.during >= 3); });
        m_session->Load("P", 0);
        EXPECT_TRUE(gate.Acted());
        EXPECT_GE(probes, 5);
        if (quietMs > 0)
            EXPECT_EQ(paints.during, 0);
        else
            EXPECT_GE(paints.during, 3);
        EXPECT_TRUE(Form().updatesEnabled());
        Form().PieceListView()->viewport()->repaint();
        EXPECT_GT(paints.after, 0);
        EXPECT_EQ(Form().PieceListNodes().Count(), 16);
    }
}

TEST_F(LoadProgress, CancelShowsWhatWasLoadedMarkedWhereItStopped)
{
    {
        LoadGate cancel(Form(), frmMain::LoadStage::Objects, 3,
                        [&] { return PressCancel(Form()); });
        m_session->Load("P", 0);
        EXPECT_TRUE(cancel.Acted());
    }
    ASSERT_TRUE(Form().RootPart());
    EXPECT_TRUE(Form().RootPart()->LoadCancelled());
    const std::int32_t count = Form().PieceListNodes().Count();
    EXPECT_GT(count, 1);
    EXPECT_LT(count, 16);
    int marked = 0;
    for (std::int32_t index = 1; index <= count; ++index) {
        if (Form().PieceListNodes().Item(index).ToolTip() == "Loading stopped here: cancelled")
            ++marked;
    }
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(Form().DetailText(0)->text(), QStringLiteral("P"));  // the root's details
    EXPECT_TRUE(m_session->Messages().calls.empty());  // the user stopped it: no warning

    // The next load is whole again.
    m_session->Load("P", 0);
    EXPECT_EQ(Form().PieceListNodes().Count(), 16);
    EXPECT_FALSE(Form().RootPart()->LoadCancelled());
}

TEST_F(LoadProgress, CancelWhileTheTreeIsBuiltShowsTheNodesBuiltMarkedWhereTheyEnd)
{
    // Every object is loaded; Cancel comes when the new tree has 3 of its 16 nodes.
    {
        LoadGate cancel(Form(), frmMain::LoadStage::Tree, 3, [&] { return PressCancel(Form()); });
        m_session->Load("P", 0);
        EXPECT_TRUE(cancel.Acted());
    }
    ASSERT_TRUE(Form().RootPart());
    EXPECT_FALSE(Form().RootPart()->LoadCancelled());  // every object was loaded
    const std::int32_t count = Form().PieceListNodes().Count();
    EXPECT_GT(count, 1);
    EXPECT_LT(count, 16);
    // Every member is the root's: the root says where the list ends, and it keeps exactly the
    // members that have nodes, each node showing its own object.
    EXPECT_EQ(Form().PieceListNodes().Item(1).ToolTip(), "Loading stopped here: cancelled");
    EXPECT_EQ(Form().RootPart()->BOM().size(), std::size_t(count - 1));
    for (std::int32_t index = 2; index <= count; ++index) {
        const Node node = Form().PieceListNodes().Item(index);
        EXPECT_TRUE(node.Part() != nullptr || node.Proc() != nullptr) << index;
        EXPECT_TRUE(node.ToolTip().isEmpty()) << index;
    }
    EXPECT_EQ(Form().DetailText(0)->text(), QStringLiteral("P"));
    EXPECT_TRUE(m_session->Messages().calls.empty());

    m_session->Load("P", 0);
    EXPECT_EQ(Form().PieceListNodes().Count(), 16);
    EXPECT_TRUE(Form().PieceListNodes().Item(1).ToolTip().isEmpty());
}

TEST_F(LoadProgress, ClosingTheWindowDuringALoadEndsTheLoadAndThenTheWindow)
{
    LoadGate close(Form(), frmMain::LoadStage::Objects, 3, [&] {
        Form().close();
        return true;
    });
    m_session->Load("P", 0);
    EXPECT_TRUE(close.Acted());
    EXPECT_TRUE(Form().IsUnloading());
    EXPECT_FALSE(Form().IsLoading());
    EXPECT_EQ(Form().RootPart(), nullptr);
    EXPECT_EQ(TPart::LiveCount(), 0);
    EXPECT_EQ(TProc::LiveCount(), 0);
    EXPECT_EQ(ado::Connection::LiveCount(), 0);
    EXPECT_TRUE(m_session->Messages().calls.empty());
}

}  // namespace
