// bench_explosion: a whole piece-list load in the real main window, from the pick to the shown
// details (frmMain::cmdLoad_Click(0) under the offscreen platform), per node and against the
// raw prepared SQLite statements that the same load runs; and the peak memory of a process that
// opens a database and runs such a load.
//
//   bench_explosion [--reps N] FILE.mdb:PART[:NODES] ...   (N = 1: one repetition each)
//                                                  time per node for each database; NODES is
//                                                  the piece list's size as generated
//   bench_explosion --memory FILE.mdb PART         peak resident memory against the tables read
//   bench_explosion --memory-child FILE.mdb PART [--model-only]
//                                                  (the measured process; with --model-only
//                                                  it loads the objects without a tree)
//   bench_explosion --baseline-child               (the baseline: only a Qt application)

#include <QApplication>
#include <QComboBox>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "FailingMessageBoxes.h"
#include "JetTables.h"
#include "LoadTables.h"
#include "Measure.h"
#include "RawLoad.h"
#include "Report.h"
#include "SqliteBulk.h"
#include "model/UserAction.h"
#include "schema/Schema.h"
#include "start/MainModule.h"
#include "window/frmMain.h"

namespace {

/// The window on its own connection to `path`, with its part list filled.
struct Viewer
{
    explicit Viewer(const std::string &path) : window(boxes)
    {
        MainModule::gConnection = ado::Connection::Create();
        MainModule::gConnection->SetLookupIndexes(schema::LookupIndexes());
        MainModule::gConnection->Open(bench::ConnectionTextFor(path));
        window.Form_Load();
    }
    ~Viewer() { MainModule::gConnection.reset(); }

    /// The pick: the chooser's text set, then the load with operations.
    std::int32_t Load(const std::string &part)
    {
        window.PartChooser()->setEditText(QString::fromStdString(part));
        window.cmdLoad_Click(0);
        return window.PieceListNodes().Count();
    }

    bench::FailingMessageBoxes boxes;
    frmMain window;
};

std::string Arg(int argc, char **argv, int i)
{
    if (i >= argc)
        throw std::runtime_error("missing argument; see the usage in bench_explosion.cpp");
    return argv[i];
}

int RunTimes(int reps, const std::vector<std::string> &cases)
{
    struct Result
    {
        std::int64_t nodes;
        double ours, raw;
        std::uint64_t ourQueries, rawQueries;
    };
    std::vector<Result> results;
    for (const std::string &c : cases) {
        std::vector<std::string> fields;
        for (std::size_t start = 0;;) {
            const std::size_t colon = c.find(':', start);
            fields.push_back(c.substr(start, colon - start));
            if (colon == std::string::npos)
                break;
            start = colon + 1;
        }
        if (fields.size() < 2 || fields.size() > 3)
            throw std::runtime_error("expected FILE.mdb:PART[:NODES], got " + c);
        const std::string &path = fields[0], &part = fields[1];

        // The viewer opens first: the SQLite set-up its mirror makes for the process then holds
        // for the reference too, as it would in the viewer.
        Viewer viewer(path);
        const std::vector<bench::TableData> data =
            bench::ReadWithLibmdbText(path, bench::LoadTables(), true);
        bench::SqliteHandle copy = bench::BulkCopy(data, schema::LookupIndexes());
        bench::RawLoad raw(copy.get());

        // The reference runs every query of the load: so does the load, without the cache of
        // its user action.
        UserAction::SetCacheEnabled(false);
        Result r{};
        r.nodes = viewer.Load(part);  // mirrors the tables; not timed
        if (raw.Run(part) != r.nodes)
            throw std::runtime_error("the reference walk and the window disagree on " + part);
        if (fields.size() == 3 && std::to_string(r.nodes) != fields[2])
            throw std::runtime_error("the window shows " + std::to_string(r.nodes) + " nodes for " +
                                     part + ", the generator made " + fields[2]);
        // Each figure is a median over at least 3 repetitions and 2 s of our samples (one
        // repetition with --reps 1), so that a small load is repeated often enough to be stable.
        std::vector<double> ours, reference;
        const std::uint64_t before = MainModule::gConnection->ExecuteCount();
        const std::uint64_t rawBefore = raw.Queries();
        double sampled = 0;
        int n = 0;
        do {
            ours.push_back(bench::Seconds([&] { viewer.Load(part); }));
            reference.push_back(bench::Seconds([&] { raw.Run(part); }));
            sampled += ours.back();
            ++n;
        } while (reps > 1 && n < 1000 && (n < 3 || sampled < 2.0));
        r.ourQueries =
            (MainModule::gConnection->ExecuteCount() - before) / static_cast<unsigned>(n);
        r.rawQueries = (raw.Queries() - rawBefore) / static_cast<unsigned>(n);
        // The reference is only meaningful while it runs the load's own queries.
        if (r.ourQueries != r.rawQueries)
            throw std::runtime_error("the load of " + part + " ran " +
                                     std::to_string(r.ourQueries) + " queries, the reference " +
                                     std::to_string(r.rawQueries) + "; RawLoad needs updating");
        UserAction::SetCacheEnabled(true);
        r.ours = bench::Median(ours);
        r.raw = bench::Median(reference);
        results.push_back(r);
    }

    using bench::Report;
    double fastest = 1e300, slowest = 0;
    for (const Result &r : results) {
        const double perNode = r.ours / static_cast<double>(r.nodes);
        fastest = std::min(fastest, perNode);
        slowest = std::max(slowest, perNode);
        const std::string size = std::to_string(r.nodes);
        Report::Figure("explosion_vs_raw_lookups_" + size,
                       Report::Time(r.ours) + ", " + Report::PerUnit(perNode, "node") + ", " +
                           std::to_string(r.ourQueries) + " queries",
                       Report::Time(r.raw) + ", " + std::to_string(r.rawQueries) + " raw queries",
                       r.ours / r.raw, "<=", 2.0);
    }
    Report::Figure("explosion_per_node_spread", Report::PerUnit(slowest, "node") + " slowest size",
                   Report::PerUnit(fastest, "node") + " fastest size", slowest / fastest,
                   "<=", 1.3);
    return 0;
}

int RunMemory(const std::string &path, const std::string &part)
{
    const std::string self = bench::ExecutableDir() + "/bench_explosion";
    const bench::ChildRun measured = bench::RunChild({self, "--memory-child", path, part});
    const bench::ChildRun baseline = bench::RunChild({self, "--baseline-child"});
    const bench::ChildRun modelOnly =
        bench::RunChild({self, "--memory-child", path, part, "--model-only"});
    if (!measured.started || measured.exitCode != 0 || !baseline.started ||
        baseline.exitCode != 0 || !modelOnly.started || modelOnly.exitCode != 0)
        throw std::runtime_error("a memory child failed");
    const double peak = std::stod(bench::FindValue(measured.output, "peak"));
    const double base = std::stod(bench::FindValue(baseline.output, "peak"));
    const double nodes = std::stod(bench::FindValue(measured.output, "nodes"));
    double tableBytes = 0;
    for (const bench::TableData &t : bench::ReadWithLibmdbText(path, bench::LoadTables(), true))
        tableBytes += static_cast<double>(t.bytes);
    using bench::Report;
    const double opened = std::stod(bench::FindValue(measured.output, "opened"));
    Report::Note("memory_before_load", Report::Bytes(opened - base) + " above Qt alone",
                 "window shown, tables mirrored, no piece list yet");
    const double model = std::stod(bench::FindValue(modelOnly.output, "model"));
    Report::Note("memory_model_objects",
                 Report::Bytes(model) + ", " + Report::Number(model / nodes, 0) + " B/node",
                 "TPart and TProc objects of the piece list alone");
    std::error_code error;
    const auto fileBytes = std::filesystem::file_size(path, error);
    Report::Note("memory_vs_table_bytes",
                 Report::Bytes(peak - base) + " above Qt alone, " +
                     Report::Number((peak - base) / nodes, 0) + " B/node, ratio " +
                     Report::Number((peak - base) / tableBytes),
                 Report::Bytes(tableBytes) + " of values in the tables read (file " +
                     Report::Bytes(error ? 0.0 : static_cast<double>(fileBytes)) + ")");
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    try {
        const std::string mode = Arg(argc, argv, 1);
        if (mode == "--baseline-child") {
            QApplication app(argc, argv);
            std::printf("peak %lld\n", bench::PeakResidentBytes());
            return 0;
        }
        if (mode == "--memory-child") {
            QApplication app(argc, argv);
            Viewer viewer(Arg(argc, argv, 2));
            // The mirror of the load's tables, before any piece list exists.
            for (const std::string &table : bench::LoadTables())
                MainModule::gConnection->Execute("SELECT 1 FROM \"" + table + "\" LIMIT 0");
            std::printf("opened %lld\n", bench::PeakResidentBytes());
            const std::string part = Arg(argc, argv, 3);
            if (argc > 4 && std::string(argv[4]) == "--model-only") {
                // The objects of the piece list without any tree, for the breakdown.
                const long long before = bench::ResidentBytes();
                std::shared_ptr<TPart> root = TPart::Create(MainModule::gConnection);
                root->SetID(part);
                root->Load(true);
                std::printf("model %lld\n", bench::ResidentBytes() - before);
                return 0;
            }
            const std::int32_t nodes = viewer.Load(part);
            std::printf("nodes %d\npeak %lld\n", nodes, bench::PeakResidentBytes());
            return 0;
        }
        if (mode == "--memory")
            return RunMemory(Arg(argc, argv, 2), Arg(argc, argv, 3));

        QApplication app(argc, argv);
        int reps = 5;
        std::vector<std::string> cases;
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "--reps")
                reps = std::max(1, std::atoi(Arg(argc, argv, ++i).c_str()));
            else
                cases.push_back(a);
        }
        return RunTimes(reps, cases);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_explosion: %s\n", e.what());
        return 1;
    }
}
