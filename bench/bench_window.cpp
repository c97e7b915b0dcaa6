// bench_window: the viewer as a user meets it, on one large product, each run a process of its
// own: from the start of the open to the painted tree after a first load with operations,
// against the command-line route (mdb-export of the five tables into sqlite3, the same
// indexes, one recursive query printing the indented tree; checked byte-identical to our
// tree); peak memory above the shown empty window, and against that route's peak; the longest
// time the window does not answer during a load; a click on the last node; a reload.
//
//   bench_window [--reps N] FILE.mdb PART      driver: prints the figures
//   bench_window --run FILE.mdb PART [--tree OUT] [--no-probe]
//                                              one run (the measured process): prints
//                                              "key value" lines

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "LoadTables.h"
#include "Measure.h"
#include "Report.h"
#include "ado/Connection.h"
#include "model/UserAction.h"
#include "schema/Schema.h"
#include "start/MainModule.h"
#include "window/MessageBoxes.h"
#include "window/frmMain.h"

#include "../tests/support/ViewWalk.h"

namespace {

class FailingMessageBoxes : public MessageBoxes
{
public:
    void Show(const std::string &text, MainModule::MsgBoxStyle) override
    {
        throw std::runtime_error("the window reported: " + text);
    }
};

/// The longest gap between two turns of the event loop, probed by a 2 ms timer.
class FreezeProbe
{
public:
    FreezeProbe()
    {
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
    }
    void Start()
    {
        m_clock.start();
        m_last = 0;
        m_longest = 0;
        m_timer.start();
    }
    double StopSeconds()
    {
        m_timer.stop();
        m_longest = std::max(m_longest, m_clock.nsecsElapsed() - m_last);
        return double(m_longest) / 1e9;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

/// Runs the event loop until the window has painted what it shows.
void Paint(frmMain &window)
{
    QCoreApplication::processEvents();
    window.repaint();
    QCoreApplication::processEvents();
}

std::string TreeOf(frmMain &window)
{
    std::string out;
    WalkView(*window.PieceList()->model(), [&](const QModelIndex &index, int depth) {
        out +=
            std::string(std::size_t(depth) * 2, ' ') + index.data().toString().toStdString() + "\n";
    });
    return out;
}

int RunSession(int argc, char **argv)
{
    QApplication app(argc, argv);
    const std::string path = argv[2];
    const std::string part = argv[3];
    std::string treeFile;
    bool probe = true;
    for (int i = 4; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--tree" && i + 1 < argc)
            treeFile = argv[++i];
        else if (a == "--no-probe")
            probe = false;
    }
    if (std::getenv("BENCH_NO_CACHE"))
        UserAction::SetCacheEnabled(false);
    FailingMessageBoxes boxes;
    QElapsedTimer clock;
    clock.start();
    MainModule::gConnection = ado::Connection::Create();
    MainModule::gConnection->SetLookupIndexes(schema::LookupIndexes());
    MainModule::gConnection->Open(bench::ConnectionTextFor(path));
    auto window = std::make_unique<frmMain>(boxes);
    window->Form_Load();
    Paint(*window);
    const double shown = double(clock.nsecsElapsed()) / 1e9;
    const long long emptyWindow = bench::ResidentBytes();

    FreezeProbe freeze;
    if (probe)
        freeze.Start();
    QElapsedTimer load;
    load.start();
    window->PartChooser()->setEditText(QString::fromStdString(part));
    window->cmdLoad_Click(0);
    Paint(*window);
    const double firstLoad = double(load.nsecsElapsed()) / 1e9;
    const double endToEnd = double(clock.nsecsElapsed()) / 1e9;
    const double longestFreeze = probe ? freeze.StopSeconds() : 0;
    const long long peak = bench::PeakResidentBytes();
    const std::int32_t nodes = window->PieceListNodes().Count();

    if (!treeFile.empty())
        std::ofstream(treeFile, std::ios::binary) << TreeOf(*window);

    std::vector<double> clicks;
    for (int r = 0; r < 21; ++r) {
        clicks.push_back(bench::Seconds(
            [&] { window->tvwPieceList_NodeClick(window->PieceListNodes().Item(nodes)); }));
    }

    QElapsedTimer reload;
    reload.start();
    window->cmdLoad_Click(0);
    Paint(*window);
    const double secondLoad = double(reload.nsecsElapsed()) / 1e9;

    std::printf(
        "nodes %d\nshown %.6f\nfirst_load %.6f\nend_to_end %.6f\nfreeze %.6f\n"
        "empty_window %lld\npeak %lld\nclick %.9f\nreload %.6f\n",
        nodes, shown, firstLoad, endToEnd, longestFreeze, emptyWindow, peak, bench::Median(clicks),
        secondLoad);
    std::fflush(stdout);
    window->Form_Unload();
    window.reset();
    MainModule::gConnection.reset();
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    try {
        if (argc >= 4 && std::string(argv[1]) == "--run")
            return RunSession(argc, argv);
        throw std::runtime_error("usage: see bench_window.cpp");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_window: %s\n", e.what());
        return 1;
    }
}
