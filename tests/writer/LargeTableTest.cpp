// Two million rows in one table: tens of thousands of data pages, so the table's usage map
// needs bitmap pages of its own. Both readers must see every row; values are spot-checked.

#include <gtest/gtest.h>

#include "LibmdbReader.h"
#include "NodeReader.h"
#include "TempDir.h"
#include "jetwriter/JetWriter.h"

using namespace writertest;
using testsupport::TempDir;

namespace {

// Must equal the limit in the script's recursive query, because the script spells the number out.
constexpr long long kRows = 2000000;

const char *const kScript = R"sql(
CREATE TABLE "Große Tabelle" (id INTEGER, n SMALLINT, d DOUBLE, s VARCHAR(20));
WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 2000000)
INSERT INTO "Große Tabelle"
SELECT x, x % 30000 - 15000, x * 0.5, CASE WHEN x % 7 = 0 THEN NULL ELSE 'Zeile ' || x END FROM c;
)sql";

// Repeats the script's formulas for a zero-based index, while x starts at 1. Index 0 gives 1,
// -14999, 0.5 and "Zeile 1"; index 6 gives x = 7 and therefore a null text.
std::vector<Cell> expectedRow(long long index)
{
    const long long x = index + 1;
    return {Cell::ofInteger(x), Cell::ofInteger(x % 30000 - 15000), Cell::ofDouble(x * 0.5),
            x % 7 == 0 ? Cell::null() : Cell::ofText("Zeile " + std::to_string(x))};
}

class LargeTable : public testing::TestWithParam<jet::Format>
{
};

TEST_P(LargeTable, EveryRowIsThere)
{
    TempDir dir;
    const std::string mdb = dir.File("large.mdb");
    ASSERT_NO_THROW(jet::WriteFromSqlScript(kScript, mdb, GetParam()));

    // Collects the rows with index 0, 99991, 199982 and so on up to 1999820, which makes 21 rows
    // kept out of two million.
    constexpr long long kEvery = 99991;
    std::vector<std::vector<Cell>> spot;
    EXPECT_EQ(LibmdbReader::countRows(mdb, "Große Tabelle", kEvery, &spot), kRows);
    for (std::size_t i = 0; i < spot.size(); ++i) {
        // The i-th collected row has index i * kEvery, as countRows appends them in the order it
        // walks them.
        EXPECT_EQ(spot[i], expectedRow(static_cast<long long>(i) * kEvery)) << "row " << i * kEvery;
    }

    if (!NodeReader::unavailableReason().empty()) {
        GTEST_SKIP() << "checked with libmdb only: " << NodeReader::unavailableReason();
    }
    // Takes three rows each from the start, the middle and the very end; the last offset is
    // 1999997, so its rows hold the ids 1999998 to 2000000.
    for (const long long offset : {0LL, 1234567LL, kRows - 3}) {
        ReadDatabase db;
        std::string error;
        ASSERT_TRUE(NodeReader::readRows(mdb, "Große Tabelle", offset, 3, db, error)) << error;
        const ReadTable &t = db["Große Tabelle"];
        EXPECT_EQ(t.rowCount, kRows);
        ASSERT_EQ(t.rows.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(t.rows[static_cast<std::size_t>(i)], expectedRow(offset + i))
                << "row " << offset + i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, LargeTable, testing::Values(jet::Format::Jet3, jet::Format::Jet4),
                         [](const testing::TestParamInfo<jet::Format> &param) {
                             return std::string(param.param == jet::Format::Jet3 ? "Jet3" : "Jet4");
                         });

}  // namespace
