#include <gtest/gtest.h>

#include <cstring>

#include "ado/RowStreamParser.h"

namespace {

using ado::RowStreamParser;
using ado::StreamValue;
using ado::stream::ValueTag;

/// Builds streams byte by byte, as the helper writes them.
class Bytes
{
public:
    Bytes &Raw(const std::string &s)
    {
        m_s += s;
        return *this;
    }
    Bytes &U8(unsigned v)
    {
        m_s += static_cast<char>(v);
        return *this;
    }
    Bytes &U16(unsigned v) { return U8(v & 0xFF).U8(v >> 8); }
    Bytes &U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    Bytes &Magic() { return Raw("VJR1"); }
    Bytes &Text(const std::string &s)
    {
        U8(static_cast<unsigned>(ValueTag::Text)).U32(static_cast<std::uint32_t>(s.size()));
        return Raw(s);
    }
    Bytes &Int16(std::int16_t v)
    {
        return U8(static_cast<unsigned>(ValueTag::Int16)).U16(static_cast<std::uint16_t>(v));
    }
    Bytes &Null() { return U8(static_cast<unsigned>(ValueTag::Null)); }
    Bytes &End(std::uint32_t n) { return U8('E').U32(n); }
    const std::string &Str() const { return m_s; }

private:
    std::string m_s;
};

class Collect : public RowStreamParser::Sink
{
public:
    void OnRow(std::span<const StreamValue> row) override
    {
        std::string line;
        for (const StreamValue &v : row) {
            switch (v.tag) {
                case ValueTag::Null:
                    line += "N|";
                    break;
                case ValueTag::Int16:
                case ValueTag::Int32:
                case ValueTag::Int64:
                    line += std::to_string(v.integer) + "|";
                    break;
                case ValueTag::Double:
                    line += std::to_string(v.real) + "|";
                    break;
                case ValueTag::Text:
                    line += "'" + std::string(v.text) + "'|";
                    break;
            }
        }
        rows.push_back(line);
    }
    void OnTable(ado::CatalogTable &&t) override { tables.push_back(std::move(t)); }
    std::vector<std::string> rows;
    std::vector<ado::CatalogTable> tables;
};

RowStreamParser::Limits TwoColumns()
{
    RowStreamParser::Limits limits;
    limits.columns = 2;
    limits.maxTotalBytes = 4096;
    limits.maxRecords = 4;
    limits.maxTextBytes = 64;
    return limits;
}

const std::string GoodRows =
    Bytes().Magic().U8('R').Text("A1").Int16(-3).U8('R').Null().Text("").End(2).Str();

TEST(RowStreamParser, WholeStreamInOnePieceOrByteByByteGivesTheSameRows)
{
    for (std::size_t piece : {GoodRows.size(), std::size_t{1}, std::size_t{3}}) {
        SCOPED_TRACE(piece);
        Collect sink;
        RowStreamParser parser(RowStreamParser::Mode::Rows, TwoColumns(), sink);
        for (std::size_t i = 0; i < GoodRows.size(); i += piece) {
            ASSERT_TRUE(parser.Feed(GoodRows.data() + i, std::min(piece, GoodRows.size() - i)))
                << parser.ErrorText();
        }
        EXPECT_TRUE(parser.Finish());
        EXPECT_EQ(sink.rows, (std::vector<std::string>{"'A1'|-3|", "N|''|"}));
    }
}

TEST(RowStreamParser, ReadsACatalog)
{
    const std::string s = Bytes()
                              .Magic()
                              .U8('C')
                              .U16(6)
                              .Raw("BOM000")
                              .U32(10)
                              .U16(1)
                              .U16(8)
                              .Raw("QUANTITY")
                              .U8(7)
                              .End(1)
                              .Str();
    Collect sink;
    RowStreamParser parser(RowStreamParser::Mode::Catalog, {}, sink);
    ASSERT_TRUE(parser.Feed(s.data(), s.size())) << parser.ErrorText();
    ASSERT_TRUE(parser.Finish());
    ASSERT_EQ(sink.tables.size(), 1u);
    EXPECT_EQ(sink.tables[0].name, "BOM000");
    EXPECT_EQ(sink.tables[0].rowCount, 10u);
    ASSERT_EQ(sink.tables[0].columns.size(), 1u);
    EXPECT_EQ(sink.tables[0].columns[0].name, "QUANTITY");
    EXPECT_EQ(sink.tables[0].columns[0].jetType, 7);
}

struct MalformedCase
{
    const char *name;
    RowStreamParser::Mode mode;
    std::string bytes;
    const char *errorPart;  // a part of the expected description
};

class RowStreamParserMalformed : public testing::TestWithParam<MalformedCase>
{
};

TEST_P(RowStreamParserMalformed, FailsWithADescriptionAndDeliversNoMore)
{
    const MalformedCase &c = GetParam();
    Collect sink;
    RowStreamParser parser(c.mode, TwoColumns(), sink);
    parser.Feed(c.bytes.data(), c.bytes.size());
    EXPECT_FALSE(parser.Finish());
    EXPECT_TRUE(parser.Failed());
    EXPECT_NE(parser.ErrorText().find(c.errorPart), std::string::npos) << parser.ErrorText();
    // Once failed it stays failed, whatever follows.
    EXPECT_FALSE(parser.Feed(GoodRows.data(), GoodRows.size()));
    EXPECT_LE(sink.rows.size(), 4u);
}

const auto Rows = RowStreamParser::Mode::Rows;
const auto Catalog = RowStreamParser::Mode::Catalog;

INSTANTIATE_TEST_SUITE_P(
    Cases, RowStreamParserMalformed,
    testing::Values(
        MalformedCase{"Empty", Rows, "", "empty"},
        MalformedCase{"WrongSignature", Rows, "XJR1E\0\0\0\0", "signature"},
        MalformedCase{"ShortWrongSignature", Rows, "VX", "signature"},
        MalformedCase{"NoEndRecord", Rows, Bytes().Magic().U8('R').Null().Null().Str(),
                      "ends before"},
        MalformedCase{"CutInsideAText", Rows,
                      Bytes().Magic().U8('R').Text("abcdef").Str().substr(0, 10), "ends before"},
        MalformedCase{"EndCountsWrong", Rows, Bytes().Magic().U8('R').Null().Null().End(5).Str(),
                      "counts 5"},
        MalformedCase{"BytesAfterEnd", Rows, Bytes().Magic().End(0).U8('R').Str(), "follow"},
        MalformedCase{"UnknownRecord", Rows, Bytes().Magic().U8('Z').Str(), "record type"},
        MalformedCase{"TableRecordInRowStream", Rows, Bytes().Magic().U8('C').Str(), "record type"},
        MalformedCase{"UnknownValueTag", Rows, Bytes().Magic().U8('R').U8(9).Str(), "value type"},
        MalformedCase{"TextBeyondLimit", Rows, Bytes().Magic().U8('R').U8(4).U32(0xFFFFFFF0).Str(),
                      "exceeds"},
        MalformedCase{"TooManyRecords", Rows,
                      Bytes()
                          .Magic()
                          .U8('R')
                          .Null()
                          .Null()
                          .U8('R')
                          .Null()
                          .Null()
                          .U8('R')
                          .Null()
                          .Null()
                          .U8('R')
                          .Null()
                          .Null()
                          .U8('R')
                          .Null()
                          .Null()
                          .Str(),
                      "more than 4 records"},
        MalformedCase{"LongerThanTotalBound", Rows,
                      Bytes().Magic().U8('R').Text(std::string(60, 'x')).Text("").Str() +
                          std::string(5000, 'R'),
                      "longer than"},
        MalformedCase{"CatalogNameTooLong", Catalog, Bytes().Magic().U8('C').U16(5000).Str(),
                      "too long"},
        MalformedCase{"CatalogTooManyColumns", Catalog,
                      Bytes().Magic().U8('C').U16(1).Raw("T").U32(0).U16(300).Str(), "columns"}),
    [](const testing::TestParamInfo<MalformedCase> &p) { return p.param.name; });

}  // namespace
