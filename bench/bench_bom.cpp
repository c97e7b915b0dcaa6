// bench_bom: the command-line tool against the command-line route (CommandLineRoute.h) on one
// product, each run a process of its own, side by side: `vantorel-bom explode --operations`
// and `vantorel-bom summary` against the route's time, and the explosion's peak memory per
// node of the piece list with operations.
//
//   bench_bom [--reps N] [--suffix S] FILE.mdb PART NODES
//                       prints the figures named with the suffix S (e.g. "1m"); NODES is the
//                       product's node count with operations (productgen tells it)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "CommandLineRoute.h"
#include "Measure.h"
#include "Report.h"

namespace {

int Run(int argc, char **argv)
{
    int reps = 3;
    std::string suffix;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--reps" && i + 1 < argc)
            reps = std::max(1, std::atoi(argv[++i]));
        else if (a == "--suffix" && i + 1 < argc)
            suffix = argv[++i];
        else
            positional.push_back(a);
    }
    if (positional.size() != 3)
        throw std::runtime_error("usage: see bench_bom.cpp");
    const std::string &path = positional[0], &part = positional[1];
    const double nodes = std::stod(positional[2]);
    const std::string tool = bench::ExecutableDir() + "/vantorel-bom";
    const auto run = [](const std::vector<std::string> &command) {
        // Printed to /dev/null, as the route prints its tree.
        bench::ChildRun child = bench::RunChild(command, {}, bench::ChildOutput::Discard);
        if (!child.started || child.exitCode != 0)
            throw std::runtime_error("a run of " + command[0] + " failed");
        return child;
    };
    std::vector<double> route, explode, summary, explodePeak;
    for (int r = 0; r < reps; ++r) {
        route.push_back(run(bench::CommandLineRoute(path, part, "/dev/null")).seconds);
        const bench::ChildRun e = run({tool, "--database", path, "explode", part, "--operations"});
        explode.push_back(e.seconds);
        explodePeak.push_back(double(e.peakResidentBytes));
        summary.push_back(run({tool, "--database", path, "summary", part}).seconds);
    }
    using bench::Report;
    const double routeTime = bench::Median(route);
    const std::string reference =
        Report::Time(routeTime) + " command-line route, " + std::to_string(reps) + " runs";
    Report::Figure("explode_vs_command_line_" + suffix,
                   Report::Time(bench::Median(explode)) + " vantorel-bom explode --operations",
                   reference, bench::Median(explode) / routeTime, "<=", 0.35);
    Report::Figure("summary_vs_command_line_" + suffix,
                   Report::Time(bench::Median(summary)) + " vantorel-bom summary", reference,
                   bench::Median(summary) / routeTime, "<=", 0.35);
    const double perNode = bench::Median(explodePeak) / nodes;
    Report::Figure("explode_memory_per_node_" + suffix,
                   Report::Number(perNode, 0) + " B/node, " +
                       Report::Bytes(bench::Median(explodePeak)) + " peak of the explosion",
                   "-", perNode, "<=", 150);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    try {
        return Run(argc, argv);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_bom: %s\n", e.what());
        return 1;
    }
}
