// bench_server: the product from a PostgreSQL server against from its Jet file. A server of its
// own is started for the run (as the tests start one) and the file is imported into it.
//
//   bench_server [--reps N] FILE.mdb PART   open and first load from the server against the
//                                           file; round trips per load; 50 loads at once
//   bench_server --client TEXT PART         (one viewer process: opens TEXT, loads PART with
//                                           its operations, prints "nodes N hash H")

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LoadTables.h"
#include "Measure.h"
#include "PgServer.h"
#include "Report.h"
#include "ado/Connection.h"
#include "importer/ServerImport.h"
#include "model/TPart.h"
#include "model/TProc.h"
#include "schema/Schema.h"
#include "start/MainModule.h"

namespace {

// Sets the number of output slots, the countdown that ends the watcher, the threads started and
// the equal trees required at the end, so these stay in step.
constexpr int ConcurrentLoads = 50;

struct Loaded
{
    std::int64_t nodes = 0;
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over every node's identifier and text
    // This and the round trips stay out of the compared text, so the two sides may differ in them
    // and still count as the same tree.
    std::uint64_t queries = 0;
    std::uint64_t roundTrips = 0;
};

/// Opens `text` as the viewer does and loads `part` with its operations, every node's
/// description read as the tree shows it.
Loaded OpenAndLoad(const std::string &text, const std::string &part)
{
    Loaded result;
    // The connection is global to the process, so two calls at once would replace each other's;
    // loads at the same time need a process each.
    MainModule::gConnection = ado::Connection::Create();
    MainModule::gConnection->SetLookupIndexes(schema::LookupIndexes());
    MainModule::gConnection->SetNeededTables(schema::Tables());
    MainModule::gConnection->Open(text);
    {
        // The block releases the root and the pending items before the global connection is reset.
        const std::shared_ptr<TPart> root = TPart::Create(MainModule::gConnection);
        root->SetID(part);
        MainModule::gConnection->BeginConsistentRead();
        root->Load(true);
        // An explicit stack instead of recursion, so a deep product does not use up the call
        // stack. Siblings are taken last first; the hash depends on that order, so it also differs
        // when the same nodes come in another order.
        std::vector<BomItem> pending{BomItem(root)};
        while (!pending.empty()) {
            // A copy, because pop_back destroys the element and the insert below may move the
            // others.
            const BomItem item = pending.back();
            pending.pop_back();
            ++result.nodes;
            // The tab and the newline keep the fields apart: ID "A1" with text "2" and ID "A" with
            // text "12" would otherwise feed the same bytes.
            for (const char c : item.ID() + '\t' + item.Description() + '\n') {
                // Without the cast, a byte above 127 would be sign-extended where char is signed
                // and would change the upper bits of the hash too.
                result.hash = (result.hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
            }
            // A part used in several places is walked at each of them, so nodes counts
            // occurrences, not distinct parts.
            if (item.Part()) {
                pending.insert(pending.end(), item.Part()->BOM().begin(), item.Part()->BOM().end());
            }
        }
        MainModule::gConnection->CheckConsistentRead();
        MainModule::gConnection->EndConsistentRead();
    }
    // Both counts are read before the reset, as they are reached through the connection.
    result.queries = MainModule::gConnection->ExecuteCount();
    result.roundTrips = MainModule::gConnection->ServerRoundTrips();
    MainModule::gConnection.reset();
    return result;
}

std::string Output(const Loaded &l)
{
    // The driver compares a client's whole standard output with this text, so anything else
    // printed there would make the trees count as different.
    return "nodes " + std::to_string(l.nodes) + " hash " + std::to_string(l.hash) + "\n";
}

int Client(const std::string &text, const std::string &part)
{
    std::fputs(Output(OpenAndLoad(text, part)).c_str(), stdout);
    return 0;
}

/// Connections of the viewer that the server holds now.
int Connections(const testsupport::PgServer &server)
{
    // Text that does not begin with a number gives 0, which cannot raise the peak.
    return std::atoi(server
                         .Value("SELECT count(*) FROM pg_stat_activity WHERE "
                                "application_name = 'vantorel'")
                         .c_str());
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::string(argv[1]) == "--client") {
        try {
            return Client(argv[2], argv[3]);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "bench_server: %s\n", e.what());
            return 1;
        }
    }
    // The last word is held back from the parser: for "--reps 3 F P" it sees "--reps 3 F", and P
    // is taken as the part.
    const bench::RepsAndFile args = bench::ParseRepsAndFile(argc - 1, argv, 5);
    const std::string part = argc > 1 ? argv[argc - 1] : "";
    if (args.file.empty() || part.empty() || args.file == part) {
        std::fprintf(stderr, "usage: bench_server [--reps N] FILE.mdb PART\n");
        return 2;
    }
    if (!testsupport::PgServer::Available()) {
        // 77: skipped, as scripts/bench and ctest read it.
        std::printf("SKIP: %s\n", testsupport::PgServer::MissingText);
        return 77;
    }
    try {
        testsupport::PgServer server;
        const std::string serverText = server.ConnectionText("bench");
        const std::string fileText = bench::ConnectionTextFor(args.file);
        const double importSeconds =
            bench::Seconds([&] { importer::ServerImport(args.file, serverText, "bench").Run({}); });

        std::vector<double> fromFile, fromServer;
        Loaded file, viaServer;
        // The two sides take turns, so a slow drift of the machine falls on both alike.
        for (int r = 0; r < args.reps; ++r) {
            fromFile.push_back(bench::Seconds([&] { file = OpenAndLoad(fileText, part); }));
            fromServer.push_back(
                bench::Seconds([&] { viaServer = OpenAndLoad(serverText, part); }));
        }
        if (Output(file) != Output(viaServer)) {
            throw std::runtime_error("the server's tree differs from the file's");
        }

        // Viewers at once, each a process of its own on its own connection.
        std::vector<std::string> outputs(ConcurrentLoads);
        // Starts at the full count, before any client exists; counting up from 0 would let the
        // watcher stop at once.
        std::atomic<int> running{ConcurrentLoads};
        std::atomic<int> peak{0};
        std::thread watch([&] {
            while (running > 0) {
                // Only this thread writes the peak, so the separate load and store lose nothing. A
                // peak shorter than the pause between samples can be missed.
                peak = std::max(peak.load(), Connections(server));
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        const double concurrentSeconds = bench::Seconds([&] {
            std::vector<std::thread> clients;
            for (int i = 0; i < ConcurrentLoads; ++i) {
                // The index is copied because the loop goes on changing it; the rest may be
                // references, as the threads are joined before the lambda returns.
                clients.emplace_back([&, i] {
                    const bench::ChildRun run = bench::RunChild(
                        {bench::ExecutableDir() + "/bench_server", "--client", serverText, part});
                    // Each thread writes only its own element of a vector sized beforehand, so no
                    // lock is needed. "failed" can never equal a tree's line.
                    outputs[static_cast<std::size_t>(i)] =
                        run.exitCode == 0 ? run.output : "failed";
                    --running;
                });
            }
            for (std::thread &t : clients) {
                t.join();
            }
        });
        // Joined outside the timed part, so the watcher's last pause and query do not add to the
        // figure.
        watch.join();
        const long same = std::count(outputs.begin(), outputs.end(), Output(file));

        using bench::Report;
        const double f = bench::Median(fromFile), s = bench::Median(fromServer);
        Report::Note("server_import", Report::Time(importSeconds) + " vantorel-import of the file");
        Report::Figure("server_vs_file_end_to_end_100k", Report::Time(s) + " from the server",
                       Report::Time(f) + " from the file", s / f, "<=", 1.5);
        Report::Figure("round_trips_per_load_100k",
                       std::to_string(viaServer.roundTrips) + " round trips",
                       std::to_string(viaServer.queries) + " queries, " +
                           std::to_string(viaServer.nodes) + " nodes",
                       static_cast<double>(viaServer.roundTrips), "<=", 10);
        Report::Note("server_50_concurrent_loads_100k",
                     Report::Time(concurrentSeconds) + " for " + std::to_string(ConcurrentLoads) +
                         " processes, peak " + std::to_string(peak.load()) + " connections, " +
                         std::to_string(same) + " trees equal the file's");
        // Checked after the figures are reported, so they are handed over even when the run then
        // ends with status 1.
        if (same != ConcurrentLoads) {
            throw std::runtime_error("a concurrent load differs from the file's");
        }
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_server: %s\n", e.what());
        return 1;
    }
}
