// Tables of random shape and content are written and read back by two independent readers:
// libmdb (raw row bytes and null flags) and mdb-reader (JavaScript). Every value must survive.

#include <gtest/gtest.h>

#include <sstream>

#include "LibmdbReader.h"
#include "NodeReader.h"
#include "RandomTables.h"
#include "TempDir.h"
#include "jetwriter/JetWriter.h"

using namespace writertest;

namespace {

struct RoundTripCase
{
    jet::Format format;
    std::uint32_t seed;
};

std::string caseName(const testing::TestParamInfo<RoundTripCase> &info)
{
    return std::string(info.param.format == jet::Format::Jet3 ? "Jet3" : "Jet4") + "_seed" +
           std::to_string(info.param.seed);
}

/// Compares what a reader gave back with what was written; reports at most a few differing
/// values per table.
void expectSame(const std::vector<GeneratedTable> &written, const ReadDatabase &read,
                jet::Format format, const std::string &reader)
{
    SCOPED_TRACE(reader);
    ASSERT_EQ(read.size(), written.size()) << "number of user tables";
    for (const GeneratedTable &t : written) {
        SCOPED_TRACE("table " + t.name);
        const auto it = read.find(t.name);
        ASSERT_NE(it, read.end()) << "table missing";
        const ReadTable &r = it->second;
        EXPECT_EQ(r.rowCount, static_cast<long long>(t.rows.size())) << "row count in definition";
        ASSERT_EQ(r.columns.size(), t.columns.size());
        for (std::size_t c = 0; c < t.columns.size(); ++c) {
            const GeneratedColumn &g = t.columns[c];
            EXPECT_EQ(r.columns[c].name, g.name);
            EXPECT_EQ(r.columns[c].type, g.jetType) << g.name;
            if (g.jetType == 10) {
                EXPECT_EQ(r.columns[c].size,
                          format == jet::Format::Jet3 ? g.textLength : 2 * g.textLength)
                    << g.name;
            }
        }
        ASSERT_EQ(r.rows.size(), t.rows.size());
        int reported = 0;
        for (std::size_t row = 0; row < t.rows.size() && reported < 5; ++row) {
            for (std::size_t c = 0; c < t.columns.size() && reported < 5; ++c) {
                if (!(r.rows[row][c] == t.rows[row][c])) {
                    ++reported;
                    ADD_FAILURE() << "row " << row + 1 << ", column " << t.columns[c].name
                                  << ": wrote " << t.rows[row][c] << ", read " << r.rows[row][c];
                }
            }
        }
    }
}

class RoundTrip : public testing::TestWithParam<RoundTripCase>
{
};

TEST_P(RoundTrip, ValuesSurviveBothReaders)
{
    const RoundTripCase p = GetParam();
    TempDir dir;
    const std::vector<GeneratedTable> tables = RandomTables::generate(p.seed, p.format);
    std::string error;
    ASSERT_TRUE(RandomTables::writeSqlite(tables, dir.file("in.sqlite"), error)) << error;
    const std::string mdb = dir.file("out.mdb");
    ASSERT_NO_THROW(jet::WriteFromSqliteFile(dir.file("in.sqlite"), mdb, p.format));

    ReadDatabase viaLibmdb;
    ASSERT_TRUE(LibmdbReader::read(mdb, viaLibmdb, error)) << error;
    expectSame(tables, viaLibmdb, p.format, "libmdb");

    const std::string unavailable = NodeReader::unavailableReason();
    if (!unavailable.empty()) {
        GTEST_SKIP() << "mdb-reader check skipped: " << unavailable;
    }
    ReadDatabase viaNode;
    ASSERT_TRUE(NodeReader::read(mdb, viaNode, error)) << error;
    expectSame(tables, viaNode, p.format, "mdb-reader");
}

std::vector<RoundTripCase> cases()
{
    std::vector<RoundTripCase> out;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        out.push_back({jet::Format::Jet3, seed});
        out.push_back({jet::Format::Jet4, seed});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoundTrip, testing::ValuesIn(cases()), caseName);

}  // namespace
