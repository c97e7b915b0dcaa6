// Tables of random shape and content are written and read back by two independent readers:
// libmdb (raw row bytes and null flags) and mdb-reader (JavaScript). Every value must survive.

#include <gtest/gtest.h>

#include <sstream>

#include "ExpectSame.h"
#include "Fixtures.h"
#include "LibmdbReader.h"
#include "NodeReader.h"
#include "RandomTables.h"
#include "TempDir.h"
#include "jetwriter/JetWriter.h"

using namespace writertest;
using testsupport::TempDir;

namespace {

struct RoundTripCase
{
    jet::Format format;
    std::uint32_t seed;
};

void PrintTo(const RoundTripCase &c, std::ostream *os)
{
    *os << fixtures::FormatName(c.format) << ", seed " << c.seed;
}

std::string caseName(const testing::TestParamInfo<RoundTripCase> &info)
{
    return fixtures::FormatName(info.param.format) + "_seed" + std::to_string(info.param.seed);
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
    ASSERT_TRUE(RandomTables::writeSqlite(tables, dir.File("in.sqlite"), error)) << error;
    const std::string mdb = dir.File("out.mdb");
    ASSERT_NO_THROW(jet::WriteFromSqliteFile(dir.File("in.sqlite"), mdb, p.format));

    expectBothReadersAgree(tables, p.format, mdb);
    if (!NodeReader::unavailableReason().empty()) {
        GTEST_SKIP() << "checked with libmdb only: " << NodeReader::unavailableReason();
    }
}

std::vector<RoundTripCase> cases()
{
    std::vector<RoundTripCase> out;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        out.push_back({jet::Format::Jet3, seed});
        out.push_back({jet::Format::Jet4, seed});
        if (seed <= 4) {
            out.push_back({jet::Format::Ace12, seed});  // Jet 4's pages under another header
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoundTrip, testing::ValuesIn(cases()), caseName);

}  // namespace
