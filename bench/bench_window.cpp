// bench_window: the viewer as a user meets it, on one large product, each run a process of its
// own: from the start of the open to the painted tree after a first load with operations,
// against the command-line route (mdb-export of the five tables into sqlite3, the same
// indexes, one recursive query printing the indented tree; checked byte-identical to our
// tree); peak memory above the shown empty window, and against that route's peak; the longest
// time the window does not answer during a load; a click on the last node; a reload.
//
//   bench_window [--reps N] [--suffix S] [--empty-reference REF.mdb] FILE.mdb PART [--all]
//                                              driver: prints the figures named with the
//                                              suffix S (e.g. "1m"); --all adds the memory,
//                                              freeze, click and reload figures, and with
//                                              --empty-reference the shown empty window
//                                              against that of the (smaller) file REF.mdb
//   bench_window [--reps N] [--suffix S] FILE.mdb PART --columns
//                                              driver: the memory, freeze and click figures
//                                              with every figure column of View > Columns on
//                                              (named "..._S_columns"), no reference route
//   bench_window --run FILE.mdb PART [--tree OUT] [--no-probe] [--first-only] [--empty-only]
//                [--columns]                   one run (the measured process): prints
//                                              "key value" lines; --first-only stops after
//                                              the first load (for a memory profile),
//                                              --empty-only once the empty window is shown;
//                                              --columns turns the figure columns on first

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "CommandLineRoute.h"
#include "FailingMessageBoxes.h"
#include "LoadTables.h"
#include "Measure.h"
#include "Report.h"
#include "ado/Connection.h"
#include "model/PieceList.h"
#include "model/UserAction.h"
#include "schema/Schema.h"
#include "start/MainModule.h"
#include "window/frmMain.h"

#include "../tests/support/ViewWalk.h"

namespace {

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
    WalkView(*window.PieceListView()->model(), [&](const QModelIndex &index, int depth) {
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
    bool firstOnly = false;  // for a memory profile of the first load alone
    bool emptyOnly = false;  // the shown empty window alone
    bool columns = false;
    for (int i = 4; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--columns")
            columns = true;
        else if (a == "--tree" && i + 1 < argc)
            treeFile = argv[++i];
        else if (a == "--no-probe")
            probe = false;
        else if (a == "--first-only")
            firstOnly = true;
        else if (a == "--empty-only")
            emptyOnly = true;
    }
    if (std::getenv("BENCH_NO_CACHE"))
        UserAction::SetCacheEnabled(false);
    bench::FailingMessageBoxes boxes;
    QElapsedTimer clock;
    clock.start();
    MainModule::gConnection = ado::Connection::Create();
    MainModule::gConnection->SetLookupIndexes(schema::LookupIndexes());
    MainModule::gConnection->Open(bench::ConnectionTextFor(path));
    // The choice of columns is kept in settings of the run's own, never the user's.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    auto window = std::make_unique<frmMain>(boxes);
    if (columns)
        for (int figure = 0; figure < NodeColumns::FigureCount; ++figure)
            window->SetColumnShown(NodeColumns::Figure(figure), true);
    window->Form_Load();
    Paint(*window);
    const double shown = double(clock.nsecsElapsed()) / 1e9;
    const long long emptyWindow = bench::ResidentBytes();
    if (emptyOnly) {
        std::printf("shown %.6f\nempty_window %lld\nparts %d\n", shown, emptyWindow,
                    window->PartChooser()->count());
        return 0;
    }

    if (std::getenv("BENCH_PHASES")) {
        // The breakdown: the tables the load reads, then the objects alone.
        for (const std::string &table : bench::LoadTables())
            MainModule::gConnection->Execute("SELECT 1 FROM \"" + table + "\" LIMIT 0");
        const long long mirrored = bench::ResidentBytes();
        {
            UserAction action(MainModule::gConnection);
            std::shared_ptr<TPart> root = PieceList::Load(action, part, true);
            action.ReleaseCache();
            std::printf("mirror %lld\nobjects %lld\n", mirrored - emptyWindow,
                        bench::ResidentBytes() - mirrored);
        }
    }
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
    if (firstOnly) {
        std::printf("nodes %d\nfirst_load %.6f\nfreeze %.6f\nempty_window %lld\npeak %lld\n", nodes,
                    firstLoad, longestFreeze, emptyWindow, peak);
        return 0;
    }

    // The figures of the rows in sight were read while painting; a column shows on every one.
    const QAbstractItemModel &shownTree = *window->PieceListView()->model();
    if (columns && shownTree.index(0, NodeColumns::FigureCount).data().toString().isEmpty())
        throw std::runtime_error("the figure columns show nothing");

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
        "empty_window %lld\npeak %lld\nclick %.9f\nreload %.6f\nparts %d\n",
        nodes, shown, firstLoad, endToEnd, longestFreeze, emptyWindow, peak, bench::Median(clicks),
        secondLoad, window->PartChooser()->count());
    std::fflush(stdout);
    window->Form_Unload();
    window.reset();
    MainModule::gConnection.reset();
    return 0;
}

std::string ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

double Value(const bench::ChildRun &run, const std::string &key)
{
    const std::string text = bench::FindValue(run.output, key);
    if (text.empty())
        throw std::runtime_error("the measured run gave no " + key);
    return std::stod(text);
}

/// The window figures with every figure column on: the memory per node, the longest freeze of
/// the load and the click on the last node, each the median of at least three runs, against the
/// goals of the same figures without columns.
int RunColumns(const std::string &self, const std::string &path, const std::string &part, int reps,
               const std::string &suffix)
{
    std::vector<double> perNode, peak, freeze, click;
    double total = 0;
    for (int r = 0; r < reps && (r < std::min(reps, 3) || total < 2.0); ++r) {
        const bench::ChildRun o = bench::RunChild({self, "--run", path, part, "--columns"});
        if (!o.started || o.exitCode != 0)
            throw std::runtime_error("a run failed");
        total += Value(o, "end_to_end");
        peak.push_back(Value(o, "peak") - Value(o, "empty_window"));
        perNode.push_back(peak.back() / Value(o, "nodes"));
        freeze.push_back(Value(o, "freeze"));
        click.push_back(Value(o, "click"));
    }
    using bench::Report;
    const std::string runs = ", " + std::to_string(perNode.size()) + " runs, 4 figure columns on";
    Report::Figure("memory_per_node_" + suffix + "_columns",
                   Report::Number(bench::Median(perNode), 0) + " B/node, " +
                       Report::Bytes(bench::Median(peak)) + " peak above the shown empty window" +
                       runs,
                   "-", bench::Median(perNode), "<=", 250);
    Report::Figure("longest_freeze_" + suffix + "_columns",
                   Report::Time(bench::Median(freeze)) + " longest turn of the event loop" + runs,
                   "-", bench::Median(freeze) * 1000, "<=", 100);
    Report::Note("click_last_node_" + suffix + "_columns",
                 Report::Time(bench::Median(click)) + " to the filled details" + runs);
    return 0;
}

int RunDriver(int argc, char **argv)
{
    int reps = 10;
    std::string suffix;
    std::string emptyReference;
    bool all = false;
    bool columns = false;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--reps" && i + 1 < argc)
            reps = std::max(1, std::atoi(argv[++i]));
        else if (a == "--suffix" && i + 1 < argc)
            suffix = argv[++i];
        else if (a == "--empty-reference" && i + 1 < argc)
            emptyReference = argv[++i];
        else if (a == "--all")
            all = true;
        else if (a == "--columns")
            columns = true;
        else
            positional.push_back(a);
    }
    if (positional.size() != 2)
        throw std::runtime_error("usage: see bench_window.cpp");
    const std::string &path = positional[0], &part = positional[1];
    const std::string self = bench::ExecutableDir() + "/bench_window";
    const std::string oursTree = path + ".ours.txt", routeTree = path + ".route.txt";
    if (columns)
        return RunColumns(self, path, part, reps, suffix);

    // Both sides first once, to check that they show the same tree.
    const bench::ChildRun check = bench::RunChild({self, "--run", path, part, "--tree", oursTree});
    const bench::ChildRun route = bench::RunChild(bench::CommandLineRoute(path, part, routeTree));
    if (!check.started || check.exitCode != 0 || !route.started || route.exitCode != 0)
        throw std::runtime_error("a run failed");
    if (ReadAll(oursTree) != ReadAll(routeTree))
        throw std::runtime_error("the command-line route prints another tree than the window (" +
                                 oursTree + ", " + routeTree + ")");

    // Side by side until at least `reps` repetitions or 2 s of samples each, whichever ends
    // first (a run of a million nodes is a sample of many seconds); with --all at least three
    // runs, as the freeze, the click and the reload are one sample a run.
    std::vector<double> ours, cli, oursPeak, cliPeak, freeze, click, reload, first, perNode, empty;
    double oursTotal = 0, cliTotal = 0;
    const int minRuns = std::min(reps, all ? 3 : 1);
    for (int r = 0; r < reps && (r < minRuns || oursTotal < 2.0 || cliTotal < 2.0); ++r) {
        const bench::ChildRun o = bench::RunChild({self, "--run", path, part});
        const bench::ChildRun c = bench::RunChild(bench::CommandLineRoute(path, part, "/dev/null"));
        if (!o.started || o.exitCode != 0 || !c.started || c.exitCode != 0)
            throw std::runtime_error("a run failed");
        ours.push_back(Value(o, "end_to_end"));
        cli.push_back(c.seconds);
        oursTotal += ours.back();
        cliTotal += cli.back();
        const double nodes = Value(o, "nodes");
        empty.push_back(Value(o, "empty_window"));
        oursPeak.push_back(Value(o, "peak") - empty.back());
        perNode.push_back(oursPeak.back() / nodes);
        cliPeak.push_back(double(c.peakResidentBytes));
        freeze.push_back(Value(o, "freeze"));
        click.push_back(Value(o, "click"));
        reload.push_back(Value(o, "reload"));
        first.push_back(Value(o, "first_load"));
    }
    using bench::Report;
    const auto spread = [](std::vector<double> v) {
        const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        const double m = bench::Median(v);
        return m > 0 && (*hi - *lo) / m > 0.15 ? std::string(", spread over 15%") : std::string();
    };
    const std::string runs = std::to_string(ours.size()) + " runs";
    Report::Figure(
        "end_to_end_vs_command_line_" + suffix,
        Report::Time(bench::Median(ours)) + " open + first load + paint, " +
            std::to_string(static_cast<long long>(Value(check, "nodes"))) + " nodes, " + runs +
            spread(ours),
        Report::Time(bench::Median(cli)) + " mdb-export, sqlite3, recursive query" + spread(cli),
        bench::Median(ours) / bench::Median(cli), "<=", 0.25);
    if (!all)
        return 0;
    Report::Figure("memory_per_node_" + suffix,
                   Report::Number(bench::Median(perNode), 0) + " B/node, " +
                       Report::Bytes(bench::Median(oursPeak)) +
                       " peak above the shown empty window",
                   "-", bench::Median(perNode), "<=", suffix == "10m" ? 200 : 250);
    Report::Figure("memory_vs_command_line_" + suffix,
                   Report::Bytes(bench::Median(oursPeak)) + " above the shown empty window",
                   Report::Bytes(bench::Median(cliPeak)) + " peak of the command-line route",
                   bench::Median(oursPeak) / bench::Median(cliPeak), "<=", 2.0);
    Report::Figure(
        "longest_freeze_" + suffix,
        Report::Time(bench::Median(freeze)) + " longest turn of the event loop" + spread(freeze),
        "-", bench::Median(freeze) * 1000, "<=", 100);
    Report::Figure("click_last_node_" + suffix,
                   Report::Time(bench::Median(click)) + " to the filled details", "-",
                   bench::Median(click) * 1000, "<=", 5);
    Report::Figure(
        "reload_vs_first_load_" + suffix,
        Report::Time(bench::Median(reload)) + " second load, clear included" + spread(reload),
        Report::Time(bench::Median(first)) + " first load" + spread(first),
        bench::Median(reload) / bench::Median(first), "<=", 1.1);
    if (emptyReference.empty())
        return 0;
    // The empty window of the reference file: an open alone, a second or so; three runs.
    std::vector<double> referenceEmpty;
    double referenceParts = 0;
    for (int r = 0; r < 3; ++r) {
        const bench::ChildRun e =
            bench::RunChild({self, "--run", emptyReference, part, "--empty-only"});
        if (!e.started || e.exitCode != 0)
            throw std::runtime_error("a run of the empty window failed");
        referenceEmpty.push_back(Value(e, "empty_window"));
        referenceParts = Value(e, "parts");
    }
    const double parts = Value(check, "parts");
    Report::Figure("empty_window_memory_" + suffix,
                   Report::Bytes(bench::Median(empty)) + " shown empty window, " +
                       Report::Number(parts, 0) + " parts listed",
                   Report::Bytes(bench::Median(referenceEmpty)) + " the same for " +
                       Report::Number(referenceParts, 0) + " parts",
                   bench::Median(empty) / bench::Median(referenceEmpty), "<=", 2.0);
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
        return RunDriver(argc, argv);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_window: %s\n", e.what());
        return 1;
    }
}
