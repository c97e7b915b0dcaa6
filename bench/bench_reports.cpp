// bench_reports: the summarized materials, the where-used report and the check of the whole
// database (one query per table) against a load
// of that product's piece list with operations (TPart::Load, the objects the window shows),
// both on the same open connection with the tables already mirrored. The reports read each
// plan's lines once instead of creating an object per node, so each should cost at most what
// the load costs.
//
//   bench_reports [--reps N] FILE.mdb PART

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "LoadTables.h"
#include "Measure.h"
#include "Report.h"
#include "model/TPart.h"
#include "reports/DatabaseCheck.h"
#include "reports/Summary.h"
#include "reports/WhereUsed.h"
#include "schema/Schema.h"
#include "start/MainModule.h"

int main(int argc, char **argv)
{
    const bench::RepsAndWords args = bench::ParseRepsAndWords(argc, argv, 3);
    const int reps = args.reps;
    const std::vector<std::string> &words = args.words;
    if (words.size() != 2) {
        std::fprintf(stderr, "usage: bench_reports [--reps N] FILE.mdb PART\n");
        return 2;
    }
    const std::string &path = words[0];
    const std::string &part = words[1];
    try {
        std::shared_ptr<ado::Connection> connection = ado::Connection::Create();
        connection->SetLookupIndexes(schema::LookupIndexes());
        connection->Open(bench::ConnectionTextFor(path));
        MainModule::gConnection = connection;

        long long nodes = 0;
        auto load = [&] {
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
            nodes = count + 1;
            connection->EndConsistentRead();
        };
        // The material used most in the product, for the where-used report.
        std::string material;
        double most = -1;
        std::size_t summaryRows = 0, whereRows = 0;
        auto summary = [&] {
            const reports::Report report = reports::Summarize(connection, part, {});
            summaryRows = report.rows.size();
            const int kind = report.ColumnIndex("Kind");
            const int total = report.ColumnIndex("Total quantity");
            const int id = report.ColumnIndex("ID");
            for (const reports::Row &row : report.rows) {
                if (std::get<std::string>(row.cells[kind]) == "material" &&
                    std::get<double>(row.cells[total]) > most) {
                    most = std::get<double>(row.cells[total]);
                    material = std::get<std::string>(row.cells[id]);
                }
            }
        };
        auto whereUsed = [&] {
            whereRows = reports::WhereUsed(connection, material, {}).rows.size();
        };

        std::size_t findings = 0;
        auto check = [&] { findings = reports::CheckDatabase(connection, {}, {}).rows.size(); };

        load();  // mirrors the tables, for both sides alike
        summary();
        if (material.empty()) {
            throw std::runtime_error("the product " + part + " has no materials");
        }
        check();  // the setup tables, which the load reads only for operations it shows
        std::vector<double> loads, summaries, whereUseds, checks;
        for (int k = 0; k < reps; ++k) {
            loads.push_back(bench::Seconds(load));
            summaries.push_back(bench::Seconds(summary));
            whereUseds.push_back(bench::Seconds(whereUsed));
            checks.push_back(bench::Seconds(check));
        }
        const double loadTime = bench::Median(loads);
        const double summaryTime = bench::Median(summaries);
        const double whereTime = bench::Median(whereUseds);
        using bench::Report;
        const std::string loadText =
            Report::Time(loadTime) + " load of " + std::to_string(nodes) + " nodes";
        Report::Figure("summary_vs_load_1m",
                       Report::Time(summaryTime) + " (" + std::to_string(summaryRows) + " rows)",
                       loadText, summaryTime / loadTime, "<=", 1.0);
        Report::Figure(
            "where_used_vs_load_1m",
            Report::Time(whereTime) + " " + material + " (" + std::to_string(whereRows) + " rows)",
            loadText, whereTime / loadTime, "<=", 1.0);
        const double checkTime = bench::Median(checks);
        Report::Figure(
            "check_vs_load_1m",
            Report::Time(checkTime) + " whole database (" + std::to_string(findings) + " findings)",
            loadText, checkTime / loadTime, "<=", 1.0);
        MainModule::gConnection.reset();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_reports: %s\n", e.what());
        return 1;
    }
    return 0;
}
