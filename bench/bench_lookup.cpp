// bench_lookup: one single-value lookup of a part (TPart::Quantity, one BOM000 query) through
// the model and the data layer, against the same lookup as a raw prepared SQLite statement on
// an in-memory copy of the same tables with the same indexes.
//
//   bench_lookup [--reps N] FILE.mdb

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "JetTables.h"
#include "LoadTables.h"
#include "Measure.h"
#include "RawLoad.h"
#include "Report.h"
#include "SqliteBulk.h"
#include "model/TPart.h"
#include "schema/Schema.h"
#include "start/MainModule.h"

namespace {

struct Line
{
    std::string part;
    std::string plan;
};

/// Up to `count` (component, plan) pairs of BOM000, spread over the table.
std::vector<Line> SampleLines(const bench::TableData &bom, std::size_t count)
{
    const auto column = [&](const char *name) {
        const auto it = std::find(bom.columns.begin(), bom.columns.end(), name);
        if (it == bom.columns.end())
            throw std::runtime_error(std::string("BOM000 has no column ") + name);
        return static_cast<std::size_t>(it - bom.columns.begin());
    };
    const std::size_t material = column(schema::bom000::MaterialId);
    const std::size_t plan = column(schema::bom000::ProcPlanId);
    std::vector<Line> lines;
    const std::size_t step = std::max<std::size_t>(1, bom.rows.size() / count);
    for (std::size_t r = 0; r < bom.rows.size() && lines.size() < count; r += step) {
        const auto *m = std::get_if<std::string>(&bom.rows[r][material]);
        const auto *p = std::get_if<std::string>(&bom.rows[r][plan]);
        if (m && p)
            lines.push_back({*m, *p});
    }
    if (lines.empty())
        throw std::runtime_error("BOM000 has no lines to look up");
    return lines;
}

}  // namespace

int main(int argc, char **argv)
{
    int reps = 5;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--reps" && i + 1 < argc)
            reps = std::max(1, std::atoi(argv[++i]));
        else
            path = a;
    }
    if (path.empty()) {
        std::fprintf(stderr, "usage: bench_lookup [--reps N] FILE.mdb\n");
        return 2;
    }
    try {
        const std::vector<bench::TableData> data =
            bench::ReadWithLibmdbText(path, bench::LoadTables(), true);
        const auto bom = std::find_if(data.begin(), data.end(), [](const bench::TableData &t) {
            return t.name == schema::bom000::Table;
        });
        const std::vector<Line> lines = SampleLines(*bom, 1000);

        bench::SqliteHandle copy = bench::BulkCopy(data, schema::LookupIndexes());
        bench::RawLoad raw(copy.get());

        MainModule::gConnection = ado::Connection::Create();
        MainModule::gConnection->SetLookupIndexes(schema::LookupIndexes());
        MainModule::gConnection->Open(bench::ConnectionTextFor(path));
        std::vector<std::shared_ptr<TPart>> parts;
        for (const Line &l : lines) {
            parts.push_back(TPart::Create());
            parts.back()->SetID(l.part);
            parts.back()->SetProcPlan(l.plan);
        }
        parts.front()->Quantity();  // mirrors BOM000

        const int rounds = reps == 1 ? 1 : 50;
        double sumOurs = 0, sumRaw = 0;
        std::vector<double> ours, reference;
        for (int r = 0; r < reps; ++r) {
            ours.push_back(bench::Seconds([&] {
                for (int k = 0; k < rounds; ++k)
                    for (const auto &p : parts)
                        sumOurs += p->Quantity();
            }));
            reference.push_back(bench::Seconds([&] {
                for (int k = 0; k < rounds; ++k)
                    for (const Line &l : lines)
                        sumRaw += raw.Quantity(l.part, l.plan);
            }));
        }
        if (sumOurs != sumRaw)
            throw std::runtime_error("the two lookups disagree on the quantities");
        const double n = static_cast<double>(rounds) * static_cast<double>(lines.size());
        const double o = bench::Median(ours) / n, t = bench::Median(reference) / n;
        bench::Report::Figure("lookup_vs_raw_sqlite", bench::Report::PerUnit(o, "lookup"),
                              bench::Report::PerUnit(t, "lookup") + " prepared statement", o / t,
                              "<=", 3.0);
        parts.clear();
        MainModule::gConnection.reset();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_lookup: %s\n", e.what());
        return 1;
    }
    return 0;
}
