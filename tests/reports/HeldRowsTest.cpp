// The explosion given row by row to HeldRows and written from there, and written as it is
// walked by ExplosionWriter: byte for byte what the writers make of the whole report, with
// loops, quantities that are no numbers, operations, the load limit (a note added to a row
// given before), levels cut and a number beyond the range.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelSuite.h"
#include "ReportFixtures.h"
#include "model/TPart.h"
#include "reports/Explosion.h"
#include "reports/ExplosionWriter.h"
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
    int levels = -1;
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
    options.levels = c.levels;
    const reports::Report whole = reports::Explode(MainModule::gConnection, "L", options);
    reports::Report head;
    reports::HeldRows held;
    reports::ExplodeTo(MainModule::gConnection, "L", options, head, held);
    TPart::SetMaxObjectsPerLoad(saved);
    EXPECT_TRUE(head.rows.empty());
    EXPECT_EQ(held.Size(), whole.rows.size());
    EXPECT_EQ(Written(head, &held), Written(whole, nullptr));
}

/// Expects ExplosionWriter to write every form of the explosion of `part` as the whole report's
/// writers do, with the load limit at `limit` (0: as it is).
void ExpectWrittenAsTheWholeReport(const std::string &part, const reports::ReportOptions &options,
                                   std::int64_t limit)
{
    const std::int64_t saved = TPart::MaxObjectsPerLoad();
    if (limit > 0) {
        TPart::SetMaxObjectsPerLoad(limit);
    }
    const reports::Report whole = reports::Explode(MainModule::gConnection, part, options);
    const std::vector<std::string> expected = Written(whole, nullptr);
    using Form = reports::ExplosionWriter::Form;
    std::vector<std::string> streamed;
    for (int form = 0; form < 4; ++form) {
        reports::ExplosionWriter writer(MainModule::gConnection, part, options,
                                        form == 0   ? Form::Text
                                        : form == 3 ? Form::Json
                                                    : Form::Csv);
        EXPECT_EQ(writer.Rows(), whole.rows.size());
        EXPECT_EQ(writer.Head().notes, whole.notes);
        reports::CsvOptions csv;
        csv.heading = form == 2;
        std::ostringstream out;
        try {
            writer.Write(out, csv);
        } catch (const reports::NumberOutOfRange &e) {
            EXPECT_TRUE(out.str().empty());
            out << "thrown: " << e.what();
        }
        streamed.push_back(out.str());
    }
    TPart::SetMaxObjectsPerLoad(saved);
    EXPECT_EQ(streamed, expected);
}

TEST_P(HeldExplosion, WrittenAsItIsWalkedWritesWhatTheWholeReportWrites)
{
    const HeldCase &c = GetParam();
    reports::ReportOptions options;
    options.operations = c.operations;
    options.units = c.units;
    options.levels = c.levels;
    ExpectWrittenAsTheWholeReport("L", options, c.limit);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldExplosion,
                         ::testing::Values(HeldCase{"parts", false, 0, 1},
                                           HeldCase{"operations", true, 0, 2.5},
                                           HeldCase{"limit_below_a_part", false, 2, 1},
                                           HeldCase{"limit_in_the_operations", true, 5, 1},
                                           HeldCase{"limit_after_the_first_line", true, 1, 1},
                                           HeldCase{"levels_cut", true, 0, 1, 1},
                                           HeldCase{"beyond_the_range", true, 0, 1e308}),
                         [](const ::testing::TestParamInfo<HeldCase> &param) {
                             return std::string(param.param.name);
                         });

class HeldStructure : public ModelSuite<HeldStructure>
{
public:
    static constexpr const char *kName = "report_held_structure";
    static std::string Sql() { return StructureSql(); }
};

TEST_F(HeldStructure, TheLimitsNoteJoinsARowsOwnNote)
{
    // T's 17th line is N (a Null quantity, noted), whose line to M3 is the 18th: the limit's
    // note joins N's own, and the Note column widens to both.
    reports::ReportOptions options;
    ExpectWrittenAsTheWholeReport("T", options, 17);
    const std::int64_t saved = TPart::MaxObjectsPerLoad();
    TPart::SetMaxObjectsPerLoad(17);
    const reports::Report whole = reports::Explode(MainModule::gConnection, "T", options);
    TPart::SetMaxObjectsPerLoad(saved);
    ASSERT_FALSE(whole.rows.empty());
    const std::string note = reports::CellText(whole.rows.back().cells.back());
    EXPECT_NE(note.find("; Loading stopped here"), std::string::npos) << note;
    options.operations = true;
    options.units = 3;
    ExpectWrittenAsTheWholeReport("T", options, 0);
}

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
