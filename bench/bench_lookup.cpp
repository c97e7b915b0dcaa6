// bench_lookup: one single-value lookup of a part (TPart::Quantity, one BOM000 query) through
// the model and the data layer, against the same lookup as a raw prepared SQLite statement on
// an in-memory copy of the same tables with the same indexes; and the same for an operation
// (TProc::Description, one JOBSTEP000 query, a trimmed text).
//
//   bench_lookup [--reps N] FILE.mdb

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "JetTables.h"
#include "LoadTables.h"
#include "Measure.h"
#include "RawLoad.h"
#include "Report.h"
#include "SqliteBulk.h"
#include "model/TPart.h"
#include "model/TProc.h"
#include "schema/Schema.h"
#include "start/MainModule.h"

namespace {

/// Two identifiers of one row: (component, plan) of BOM000, (plan, job step) of JOBSTEP000.
struct Line
{
    std::string first;
    std::string second;
};

/// Up to `count` pairs of the columns `a` and `b` of `table`, spread over its rows.
std::vector<Line> SampleLines(const std::vector<bench::TableData> &tables, const char *table,
                              const char *a, const char *b, std::size_t count)
{
    const auto t = std::find_if(tables.begin(), tables.end(),
                                [&](const bench::TableData &d) { return d.name == table; });
    if (t == tables.end())
        throw std::runtime_error(std::string("the database has no table ") + table);
    const auto column = [&](const char *name) {
        const auto it = std::find(t->columns.begin(), t->columns.end(), name);
        if (it == t->columns.end())
            throw std::runtime_error(std::string(table) + " has no column " + name);
        return static_cast<std::size_t>(it - t->columns.begin());
    };
    const std::size_t ca = column(a), cb = column(b);
    std::vector<Line> lines;
    const std::size_t step = std::max<std::size_t>(1, t->rows.size() / count);
    for (std::size_t r = 0; r < t->rows.size() && lines.size() < count; r += step) {
        const auto *va = std::get_if<std::string>(&t->rows[r][ca]);
        const auto *vb = std::get_if<std::string>(&t->rows[r][cb]);
        if (va && vb)
            lines.push_back({*va, *vb});
    }
    if (lines.empty())
        throw std::runtime_error(std::string(table) + " has no rows to look up");
    return lines;
}

/// Median seconds per call of `ours` and `reference` over `n` calls each, interleaved in reps.
std::pair<double, double> TimePair(int reps, double n, const std::function<void()> &ours,
                                   const std::function<void()> &reference)
{
    std::vector<double> o, r;
    for (int k = 0; k < reps; ++k) {
        o.push_back(bench::Seconds(ours));
        r.push_back(bench::Seconds(reference));
    }
    return {bench::Median(o) / n, bench::Median(r) / n};
}

}  // namespace

int main(int argc, char **argv)
{
    const bench::RepsAndFile args = bench::ParseRepsAndFile(argc, argv, 5);
    const int reps = args.reps;
    const std::string &path = args.file;
    if (path.empty()) {
        std::fprintf(stderr, "usage: bench_lookup [--reps N] FILE.mdb\n");
        return 2;
    }
    try {
        const std::vector<bench::TableData> data =
            bench::ReadWithLibmdbText(path, bench::LoadTables(), true);
        namespace bom = schema::bom000;
        namespace js = schema::jobstep000;
        const std::vector<Line> lines =
            SampleLines(data, bom::Table, bom::MaterialId, bom::ProcPlanId, 1000);
        const std::vector<Line> steps =
            SampleLines(data, js::Table, js::ProcPlanId, js::JsId, 1000);

        // The connection opens first: the SQLite set-up its mirror makes for the process then
        // holds for the reference too, as it would in the viewer.
        MainModule::gConnection = ado::Connection::Create();
        MainModule::gConnection->SetLookupIndexes(schema::LookupIndexes());
        MainModule::gConnection->Open(bench::ConnectionTextFor(path));

        bench::SqliteHandle copy = bench::BulkCopy(data, schema::LookupIndexes());
        bench::RawLoad raw(copy.get());
        std::vector<std::shared_ptr<TPart>> parts;
        for (const Line &l : lines) {
            parts.push_back(TPart::Create(MainModule::gConnection));
            parts.back()->SetID(l.first);
            parts.back()->SetProcPlan(l.second);
        }
        std::vector<std::shared_ptr<TProc>> procs;
        for (const Line &l : steps) {
            procs.push_back(TProc::Create(MainModule::gConnection));
            procs.back()->SetID(l.second);
            procs.back()->SetProcPlan(l.first);  // mirrors JOBSTEP000
        }
        parts.front()->Quantity();  // mirrors BOM000

        const int rounds = reps == 1 ? 1 : 50;
        double sumOurs = 0, sumRaw = 0;
        std::size_t bytesOurs = 0, bytesRaw = 0;
        const auto [partOurs, partRaw] = TimePair(
            reps, static_cast<double>(rounds) * static_cast<double>(lines.size()),
            [&] {
                for (int k = 0; k < rounds; ++k)
                    for (const auto &p : parts)
                        sumOurs += p->Quantity();
            },
            [&] {
                for (int k = 0; k < rounds; ++k)
                    for (const Line &l : lines)
                        sumRaw += raw.Quantity(l.first, l.second);
            });
        const auto [stepOurs, stepRaw] = TimePair(
            reps, static_cast<double>(rounds) * static_cast<double>(steps.size()),
            [&] {
                for (int k = 0; k < rounds; ++k)
                    for (const auto &p : procs)
                        bytesOurs += p->Description().size();
            },
            [&] {
                for (int k = 0; k < rounds; ++k)
                    for (const Line &l : steps)
                        bytesRaw += raw.StepDescription(l.first, l.second).size();
            });
        if (sumOurs != sumRaw || bytesOurs != bytesRaw)
            throw std::runtime_error("the lookups and their references disagree on the values");
        using bench::Report;
        Report::Figure("lookup_vs_raw_sqlite", Report::PerUnit(partOurs, "lookup") + " TPart",
                       Report::PerUnit(partRaw, "lookup") + " prepared statement",
                       partOurs / partRaw, "<=", 3.0);
        Report::Figure("lookup_operation_vs_raw_sqlite",
                       Report::PerUnit(stepOurs, "lookup") + " TProc",
                       Report::PerUnit(stepRaw, "lookup") + " prepared statement",
                       stepOurs / stepRaw, "<=", 3.0);
        procs.clear();
        parts.clear();
        MainModule::gConnection.reset();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_lookup: %s\n", e.what());
        return 1;
    }
    return 0;
}
