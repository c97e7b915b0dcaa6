// The explosion given row by row to HeldRows and written from there: byte for byte what the
// writers make of the whole report, with loops, quantities that are no numbers, operations,
// the load limit (a note added to a row given before) and a number beyond the range.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelSuite.h"
#include "ReportFixtures.h"
#include "model/TPart.h"
#include "reports/Explosion.h"
#include "reports/HeldRows.h"
#include "reports/ReportFormats.h"
#include "start/MainModule.h"

namespace {

class HeldLoops : public ModelSuite<HeldLoops>
{
public:
    static constexpr const char *kName = "report_held_rows";
    static std::string Sql() { return LoopSql(); }
};

/// Every text form of a report, from the whole report or from the held rows.
std::vector<std::string> Written(const reports::Report &head, const reports::HeldRows *held)
{
    std::vector<std::string> texts;
    for (int form = 0; form < 4; ++form) {
        std::ostringstream out;
        reports::CsvOptions csv;
        csv.heading = form == 2;
        try {
            if (form == 0) {
                held ? reports::WriteText(head, *held, out) : reports::WriteText(head, out);
            } else if (form == 3) {
                held ? reports::WriteJson(head, *held, out) : reports::WriteJson(head, out);
            } else {
                held ? reports::WriteCsv(head, *held, out, csv) : reports::WriteCsv(head, out, csv);
            }
        } catch (const reports::NumberOutOfRange &e) {
            EXPECT_TRUE(out.str().empty());
            out << "thrown: " << e.what();
        }
        texts.push_back(out.str());
    }
    return texts;
}

struct HeldCase
{
    const char *name;
    bool operations;
    std::int64_t limit;
    double units;
};

class HeldExplosion : public HeldLoops, public ::testing::WithParamInterface<HeldCase>
{
};

TEST_P(HeldExplosion, WritesWhatTheWholeReportWrites)
{
    const HeldCase &c = GetParam();
    const std::int64_t saved = TPart::MaxObjectsPerLoad();
    if (c.limit > 0) {
        TPart::SetMaxObjectsPerLoad(c.limit);
    }
    reports::ReportOptions options;
    options.operations = c.operations;
    options.units = c.units;
    const reports::Report whole = reports::Explode(MainModule::gConnection, "L", options);
    reports::Report head;
    reports::HeldRows held;
    reports::ExplodeTo(MainModule::gConnection, "L", options, head, held);
    TPart::SetMaxObjectsPerLoad(saved);
    EXPECT_TRUE(head.rows.empty());
    EXPECT_EQ(held.Size(), whole.rows.size());
    EXPECT_EQ(Written(head, &held), Written(whole, nullptr));
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldExplosion,
                         ::testing::Values(HeldCase{"parts", false, 0, 1},
                                           HeldCase{"operations", true, 0, 2.5},
                                           HeldCase{"limit_below_a_part", false, 2, 1},
                                           HeldCase{"limit_in_the_operations", true, 5, 1},
                                           HeldCase{"beyond_the_range", true, 0, 1e308}),
                         [](const ::testing::TestParamInfo<HeldCase> &param) {
                             return std::string(param.param.name);
                         });

TEST_F(HeldLoops, ANoteOnARowGivenBeforeWidensItsColumn)
{
    reports::Report head;
    head.columns = {{"ID", false}, {"Note", false}};
    reports::HeldRows held;
    held.Begin(head);
    reports::Row row;
    row.cells = {std::string("A"), std::string()};
    held.Add(std::move(row));
    held.AddNote(0, 1, "first");
    held.AddNote(0, 1, "second");
    EXPECT_EQ(held.Widths().at(1), std::string("first; second").size());
    EXPECT_THROW(held.AddNote(1, 1, "none"), std::out_of_range);
    EXPECT_THROW(held.AddNote(0, 2, "none"), std::out_of_range);
}

}  // namespace
