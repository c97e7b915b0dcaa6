// The explosion written as it is walked by ExplosionWriter: byte for byte what the writers make
// of the whole report, with loops, quantities that are no numbers, operations, the load limit
// (a note added to a row given before), levels cut and a number beyond the range.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelSuite.h"
#include "ReportFixtures.h"
#include "model/TPart.h"
#include "reports/Explosion.h"
#include "reports/ExplosionWriter.h"
#include "reports/ReportFormats.h"
#include "start/MainModule.h"

namespace {

class WalkedLoops : public ModelSuite<WalkedLoops>
{
public:
    static constexpr const char *kName = "report_walked_rows";
    static std::string Sql() { return LoopSql(); }
};

/// Every text form of the whole report.
std::vector<std::string> Written(const reports::Report &report)
{
    std::vector<std::string> texts;
    for (int form = 0; form < 4; ++form) {
        std::ostringstream out;
        reports::CsvOptions csv;
        csv.heading = form == 2;
        try {
            if (form == 0) {
                reports::WriteText(report, out);
            } else if (form == 3) {
                reports::WriteJson(report, out);
            } else {
                reports::WriteCsv(report, out, csv);
            }
        } catch (const reports::NumberOutOfRange &e) {
            EXPECT_TRUE(out.str().empty());
            out << "thrown: " << e.what();
        }
        texts.push_back(out.str());
    }
    return texts;
}

struct WalkedCase
{
    const char *name;
    bool operations;
    std::int64_t limit;
    double units;
    int levels = -1;
};

class WalkedExplosion : public WalkedLoops, public ::testing::WithParamInterface<WalkedCase>
{
};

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
    const std::vector<std::string> expected = Written(whole);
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

TEST_P(WalkedExplosion, WrittenAsItIsWalkedWritesWhatTheWholeReportWrites)
{
    const WalkedCase &c = GetParam();
    reports::ReportOptions options;
    options.operations = c.operations;
    options.units = c.units;
    options.levels = c.levels;
    ExpectWrittenAsTheWholeReport("L", options, c.limit);
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkedExplosion,
                         ::testing::Values(WalkedCase{"parts", false, 0, 1},
                                           WalkedCase{"operations", true, 0, 2.5},
                                           WalkedCase{"limit_below_a_part", false, 2, 1},
                                           WalkedCase{"limit_in_the_operations", true, 5, 1},
                                           WalkedCase{"limit_after_the_first_line", true, 1, 1},
                                           WalkedCase{"levels_cut", true, 0, 1, 1},
                                           WalkedCase{"beyond_the_range", true, 0, 1e308}),
                         [](const ::testing::TestParamInfo<WalkedCase> &param) {
                             return std::string(param.param.name);
                         });

class WalkedStructure : public ModelSuite<WalkedStructure>
{
public:
    static constexpr const char *kName = "report_walked_structure";
    static std::string Sql() { return StructureSql(); }
};

TEST_F(WalkedStructure, TheLimitsNoteJoinsARowsOwnNote)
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

}  // namespace
