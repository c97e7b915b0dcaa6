// Row and table layouts at the format's edges: one-byte offsets past 256 (the Jet 3 jump
// table), a jump-table trailer that itself spans a 256-byte boundary, a fixed area longer than
// 256 bytes, table definitions spread over several pages, pages full of tiny rows, tables
// without variable or without fixed columns.

#include <gtest/gtest.h>

#include "ExpectSame.h"
#include "TempDir.h"
#include "jetwriter/JetWriter.h"

using namespace writertest;
using testsupport::TempDir;

namespace {

GeneratedColumn textColumn(const std::string &name, int length)
{
    return {name, "VARCHAR(" + std::to_string(length) + ")", 10, length};
}

GeneratedColumn fixedColumn(const std::string &name, const std::string &declared)
{
    return {name, declared, declared == "SMALLINT" ? 3 : declared == "INTEGER" ? 4 : 7, 0};
}

// 255 short text columns (the most a table has): the trailer (offsets, jump table, count, null
// mask) alone is longer than 256 bytes. Row r holds 17 * r bytes of text, so the end of the
// variable data falls on every part of a 256-byte stretch.
GeneratedTable manyVariableColumns()
{
    GeneratedTable t{"ManyVar", {}, {}};
    for (int c = 0; c < 255; ++c) {
        t.columns.push_back(textColumn("v" + std::to_string(c), 6));
    }
    for (int r = 0; r < 90; ++r) {
        int left = 17 * r;
        std::vector<Cell> row;
        for (int c = 0; c < 255; ++c) {
            const int n = std::min(left, 6);
            left -= n;
            row.push_back(n == 0 && c % 3 == 0 ? Cell::null()
                                               : Cell::ofText(std::string(n, 'a' + c % 26)));
        }
        t.rows.push_back(row);
    }
    return t;
}

// 120 doubles put the first variable column past offset 960: several jumps at index 0.
GeneratedTable wideFixedArea()
{
    GeneratedTable t{"WideFixed", {}, {}};
    for (int c = 0; c < 120; ++c) {
        t.columns.push_back(fixedColumn("d" + std::to_string(c), "DOUBLE"));
    }
    for (int c = 0; c < 8; ++c) {
        t.columns.push_back(textColumn("t" + std::to_string(c), 30));
    }
    for (int r = 0; r < 20; ++r) {
        std::vector<Cell> row;
        for (int c = 0; c < 120; ++c) {
            row.push_back((r + c) % 9 == 0 ? Cell::null() : Cell::ofDouble(r * 1000.0 + c + 0.25));
        }
        for (int c = 0; c < 8; ++c) {
            row.push_back(
                Cell::ofText(std::string(static_cast<std::size_t>((r * 7 + c) % 31), 'x')));
        }
        t.rows.push_back(row);
    }
    return t;
}

// 255 columns with 64-character names: the definition needs many continuation pages.
GeneratedTable longDefinition()
{
    GeneratedTable t{"LongDefinition", {}, {}};
    for (int c = 0; c < 255; ++c) {
        std::string name = "column_" + std::to_string(c) + "_";
        name += std::string(64 - name.size(), 'n');
        t.columns.push_back(c % 2 ? textColumn(name, 2) : fixedColumn(name, "SMALLINT"));
    }
    for (int r = 0; r < 3; ++r) {
        std::vector<Cell> row;
        for (int c = 0; c < 255; ++c) {
            row.push_back(c % 2 ? Cell::ofText(std::to_string(r)) : Cell::ofInteger(r * 255 + c));
        }
        t.rows.push_back(row);
    }
    return t;
}

// Tiny rows: more fit a page's space than a row pointer can number.
GeneratedTable tinyRows()
{
    GeneratedTable t{"Tiny", {fixedColumn("n", "SMALLINT")}, {}};
    for (int r = 0; r < 3000; ++r) {
        t.rows.push_back({r % 11 == 0 ? Cell::null() : Cell::ofInteger(r - 1500)});
    }
    return t;
}

// Full 255-character rows over thousands of pages: more than a usage map's inline bitmap
// covers, so the map points to bitmap pages.
GeneratedTable manyPages()
{
    GeneratedTable t{"ManyPages", {fixedColumn("n", "INTEGER"), textColumn("t", 255)}, {}};
    for (int r = 0; r < 20000; ++r) {
        t.rows.push_back({Cell::ofInteger(r), Cell::ofText(std::string(255, 'a' + r % 26))});
    }
    return t;
}

GeneratedTable onlyText()
{
    GeneratedTable t{
        "OnlyText", {textColumn("a", 255), textColumn("b", 255), textColumn("c", 1)}, {}};
    t.rows.push_back({Cell::ofText(std::string(255, 'A')), Cell::ofText(std::string(255, 'B')),
                      Cell::ofText("C")});
    t.rows.push_back({Cell::ofText(""), Cell::null(), Cell::ofText(" ")});
    t.rows.push_back({Cell::null(), Cell::null(), Cell::null()});
    return t;
}

GeneratedTable emptyTable()
{
    return {"Empty", {fixedColumn("id", "INTEGER"), textColumn("name", 10)}, {}};
}

struct LayoutCase
{
    const char *name;
    GeneratedTable (*make)();
};

const LayoutCase kLayouts[] = {
    {"ManyVariableColumns", manyVariableColumns},
    {"WideFixedArea", wideFixedArea},
    {"LongDefinition", longDefinition},
    {"TinyRows", tinyRows},
    {"ManyPages", manyPages},
    {"OnlyText", onlyText},
    {"EmptyTable", emptyTable},
};

class RowLayout : public testing::TestWithParam<std::tuple<LayoutCase, jet::Format>>
{
};

TEST_P(RowLayout, ReadsBackExactly)
{
    const auto [layout, format] = GetParam();
    const std::vector<GeneratedTable> tables = {layout.make()};
    TempDir dir;
    std::string error;
    ASSERT_TRUE(RandomTables::writeSqlite(tables, dir.File("in.sqlite"), error)) << error;
    ASSERT_NO_THROW(jet::WriteFromSqliteFile(dir.File("in.sqlite"), dir.File("out.mdb"), format));
    expectBothReadersAgree(tables, format, dir.File("out.mdb"));
    if (!NodeReader::unavailableReason().empty()) {
        GTEST_SKIP() << "checked with libmdb only: " << NodeReader::unavailableReason();
    }
}

std::string layoutName(const testing::TestParamInfo<std::tuple<LayoutCase, jet::Format>> &param)
{
    return std::string(std::get<0>(param.param).name) +
           (std::get<1>(param.param) == jet::Format::Jet3 ? "_Jet3" : "_Jet4");
}

INSTANTIATE_TEST_SUITE_P(Shapes, RowLayout,
                         testing::Combine(testing::ValuesIn(kLayouts),
                                          testing::Values(jet::Format::Jet3, jet::Format::Jet4)),
                         layoutName);

}  // namespace
