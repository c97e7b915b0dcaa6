// bench_compare: the comparison of two revisions of a product, by line with operations, against
// loading both revisions' piece lists with operations (TPart::Load, the objects the window
// shows), each on its own open connection with the tables already mirrored. The comparison
// walks both structures once from the plans' lines, so it should cost at most the two loads.
//
//   bench_compare [--reps N] BEFORE.mdb AFTER.mdb PART

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "LoadTables.h"
#include "Measure.h"
#include "Report.h"
#include "model/TPart.h"
#include "reports/Compare.h"
#include "schema/Schema.h"
#include "start/MainModule.h"

namespace {

std::shared_ptr<ado::Connection> Opened(const std::string &path)
{
    std::shared_ptr<ado::Connection> connection = ado::Connection::Create();
    connection->SetLookupIndexes(schema::LookupIndexes());
    connection->Open(bench::ConnectionTextFor(path));
    return connection;
}

/// Loads the part's piece list with operations, as the window does; returns its node count.
long long Load(const std::shared_ptr<ado::Connection> &connection, const std::string &part)
{
    MainModule::gConnection = connection;
    connection->BeginConsistentRead();
    std::shared_ptr<TPart> root = TPart::Create(connection);
    root->SetID(part);
    root->Load(true);
    long long count = 0;
    std::vector<const TPart *> pending{root.get()};
    while (!pending.empty()) {
        const TPart *p = pending.back();
        pending.pop_back();
        for (const BomItem &item : p->BOM()) {
            ++count;
            if (item.Part() && item.Tag() == 1) {
                pending.push_back(item.Part().get());
            }
        }
    }
    connection->EndConsistentRead();
    MainModule::gConnection.reset();
    return count + 1;
}

}  // namespace

int main(int argc, char **argv)
{
    const bench::RepsAndWords args = bench::ParseRepsAndWords(argc, argv, 3);
    const int reps = args.reps;
    const std::vector<std::string> &words = args.words;
    if (words.size() != 3) {
        std::fprintf(stderr, "usage: bench_compare [--reps N] BEFORE.mdb AFTER.mdb PART\n");
        return 2;
    }
    const std::string &part = words[2];
    try {
        const std::shared_ptr<ado::Connection> before = Opened(words[0]);
        const std::shared_ptr<ado::Connection> after = Opened(words[1]);
        long long nodes = 0;
        std::size_t rows = 0;
        auto loads = [&] { nodes = Load(before, part) + Load(after, part); };
        auto compare = [&] {
            reports::ReportOptions options;
            options.operations = true;
            options.withConnection = after;
            rows = reports::Compare(before, part, options).rows.size();
        };
        loads();  // mirrors the tables of both files, for both sides alike
        compare();
        std::vector<double> loadTimes, compareTimes;
        for (int k = 0; k < reps; ++k) {
            loadTimes.push_back(bench::Seconds(loads));
            compareTimes.push_back(bench::Seconds(compare));
        }
        const double loadTime = bench::Median(loadTimes);
        const double compareTime = bench::Median(compareTimes);
        using bench::Report;
        Report::Figure("compare_vs_two_loads_1m",
                       Report::Time(compareTime) + " (" + std::to_string(rows) + " rows)",
                       Report::Time(loadTime) + " two loads of " + std::to_string(nodes) + " nodes",
                       compareTime / loadTime, "<=", 1.0);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_compare: %s\n", e.what());
        return 1;
    }
    return 0;
}
