// A value of the reader's stream converted without the mirror comes back exactly as the mirror
// gives it back after storing it: every value kind in a column of every declared type,
// including those that SQLite's column affinity changes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "WholeTableLines.h"
#include "ado/CatalogTable.h"
#include "ado/FieldValue.h"
#include "ado/MirrorValue.h"
#include "ado/RowStreamParser.h"
#include "ado/SqliteMirror.h"

namespace {

using ado::FieldValue;
using ado::StreamValue;
using ado::stream::ValueTag;

StreamValue Integer(ValueTag tag, std::int64_t v)
{
    StreamValue s;
    s.tag = tag;
    s.integer = v;
    return s;
}

StreamValue Real(double v)
{
    StreamValue s;
    s.tag = ValueTag::Double;
    s.real = v;
    return s;
}

TEST(MirrorValue, GivesWhatTheMirrorGivesBackForEveryKindInEveryColumnType)
{
    // Texts that read as numbers (with blanks, exponents, hex, a sign), that do not, or only
    // nearly; numbers at the edges of each kind; the doubles that SQLite changes.
    const std::vector<std::string> texts = {"",
                                            " ",
                                            "12",
                                            " 12 ",
                                            "12 ",
                                            "012",
                                            "1e3",
                                            "1.5",
                                            "-0",
                                            "0x10",
                                            "abc",
                                            "12abc",
                                            "1e999",
                                            "3.0",
                                            "9223372036854775808",
                                            "Größe",
                                            "-32769",
                                            "  spaced  ",
                                            std::string(300, '7')};
    std::vector<StreamValue> values = {
        StreamValue{},
        Integer(ValueTag::Int16, 0),
        Integer(ValueTag::Int16, -32768),
        Integer(ValueTag::Int16, 32767),
        Integer(ValueTag::Int32, 32768),
        Integer(ValueTag::Int32, std::numeric_limits<std::int32_t>::min()),
        Integer(ValueTag::Int64, std::numeric_limits<std::int64_t>::max()),
        Integer(ValueTag::Int64, std::int64_t{1} << 40),
        Real(0.0),
        Real(-0.0),
        Real(3.0),
        Real(-2.5),
        Real(0.1),
        Real(1e300),
        Real(9007199254740993.0),
        Real(std::numeric_limits<double>::quiet_NaN()),
        Real(std::numeric_limits<double>::infinity()),
        Real(-std::numeric_limits<double>::infinity()),
        Real(std::numeric_limits<double>::denorm_min()),
    };
    for (const std::string &text : texts) {
        StreamValue s;
        s.tag = ValueTag::Text;
        s.text = text;
        values.push_back(s);
    }
    // One column of each declared type: Integer, Long Integer, Large Number, Double, Text and
    // an OLE object's.
    ado::CatalogTable table;
    table.name = "KINDS";
    const std::uint8_t jetTypes[] = {0x03, 0x04, 0x13, 0x07, 0x0A, 0x0B};
    for (const std::uint8_t type : jetTypes) {
        table.columns.push_back({"C" + std::to_string(type), type});
    }
    ado::SqliteMirror mirror("kinds");
    mirror.MirrorTable(table, {},
                       [&](const std::function<void(std::span<const StreamValue>)> &onRow) {
                           for (const StreamValue &v : values) {
                               const std::vector<StreamValue> row(table.columns.size(), v);
                               onRow(row);
                           }
                       });
    std::string error;
    sqlite3_stmt *select = mirror.Statement("SELECT * FROM KINDS ORDER BY rowid", error);
    ASSERT_NE(select, nullptr) << error;
    ado::MirrorValue convert;
    std::size_t row = 0;
    mirror.RunEach(select, {}, [&](const std::vector<FieldValue> &mirrored) {
        ASSERT_LT(row, values.size());
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const FieldValue streamed =
                convert.Of(values[row], ado::MirrorValue::DeclaredType(jetTypes[c]));
            EXPECT_EQ(DescribeValue(streamed), DescribeValue(mirrored[c]))
                << "value " << row << " in a column of Jet type " << int(jetTypes[c]);
        }
        ++row;
    });
    EXPECT_EQ(row, values.size());
    // The cases that must differ from the value as it came, so that the comparison above is
    // no comparison of like with like.
    EXPECT_EQ(DescribeValue(convert.Of(Integer(ValueTag::Int32, 5), ado::MirrorValue::Text)),
              DescribeValue(FieldValue::FromText("5")));
    EXPECT_EQ(DescribeValue(convert.Of(Real(3.0), ado::MirrorValue::Int32)),
              DescribeValue(FieldValue::FromInt32(3)));
    EXPECT_EQ(DescribeValue(convert.Of(Real(-0.0), ado::MirrorValue::Double)),
              DescribeValue(FieldValue::FromDouble(0.0)));
    EXPECT_TRUE(convert.Of(Real(std::nan("")), ado::MirrorValue::Other).IsNull());
    StreamValue twelve;
    twelve.tag = ValueTag::Text;
    twelve.text = " 12 ";
    EXPECT_EQ(DescribeValue(convert.Of(twelve, ado::MirrorValue::Int16)),
              DescribeValue(FieldValue::FromInt16(12)));
    EXPECT_EQ(DescribeValue(convert.Of(twelve, ado::MirrorValue::Text)),
              DescribeValue(FieldValue::FromText(" 12 ")));
}

}  // namespace
