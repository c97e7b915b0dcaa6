// Page-level comparison with files written by real Jet: the header page, the catalog's table
// definition and its rows, and where usage maps live. Skipped when the real files are absent.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "Fixtures.h"
#include "LibmdbReader.h"
#include "TempDir.h"
#include "jetwriter/JetWriter.h"

using namespace writertest;
using testsupport::TempDir;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the whole file into memory. A path that can't be opened gives an empty vector, so the
// failure surfaces later, when at() throws.
Bytes readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Little-endian: the bytes 34 12 give 0x1234. at() makes an offset past the end throw instead of
// reading stray memory.
unsigned get16(const Bytes &b, std::size_t at)
{
    return b.at(at) | (b.at(at + 1) << 8);
}

std::uint32_t get32(const Bytes &b, std::size_t at)
{
    return get16(b, at) | (static_cast<std::uint32_t>(get16(b, at + 2)) << 16);
}

// Standard RC4. Because it XORs data with a keystream, the same call encodes and decodes. Each
// call sets up fresh state, so the data must begin at the first encoded byte of the file, not
// partway into the region.
Bytes rc4(Bytes data)
{
    const std::uint8_t key[4] = {0xC7, 0xDA, 0x39, 0x6B};
    std::uint8_t s[256];
    for (int i = 0; i < 256; ++i) {
        s[i] = static_cast<std::uint8_t>(i);
    }
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % 4]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    for (std::size_t n = 0, i = 0, j = 0; n < data.size(); ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        data[n] ^= s[(s[i] + s[j]) & 0xFF];
    }
    return data;
}

// Page size and byte offsets into a joined table definition. maxCols is also the base for three
// neighbours: variable columns at +2, columns at +4 and real indexes at +10. An entrySize of 18
// doubles as the mark of Jet 3 in the code below.
struct Layout
{
    std::size_t pageSize, encodedSize, columnsStart, entrySize, typeOffset, maxCols, mapOffset;
    // Bytes each real index takes between columnsStart and the first column entry.
    std::size_t realIndexEntry;
};
constexpr Layout kJet3{2048, 126, 43, 18, 20, 21, 35, 8};
constexpr Layout kJet4{4096, 128, 63, 25, 40, 41, 55, 12};

/// A table definition as raw column entries, continuation pages joined.
struct Definition
{
    unsigned tableType = 0;
    unsigned numCols = 0;
    unsigned numVar = 0;
    // Row pointer: the page number is in the bits above the low byte.
    std::uint32_t usageMap = 0;
    std::vector<Bytes> entries;
    std::vector<std::string> names;  // raw bytes
};

// Follows the chain of pages from the given one, then cuts the joined bytes into column entries
// and names. The two lists run in parallel: names[i] belongs to entries[i].
Definition readDefinition(const Bytes &file, const Layout &L, std::uint32_t page)
{
    Bytes def;
    // The number at offset 4 is the next page of the definition; 0 ends the chain.
    for (std::uint32_t p = page; p != 0;) {
        const std::size_t at = static_cast<std::size_t>(p) * L.pageSize;
        EXPECT_EQ(file.at(at), 0x02) << "page " << p << " is not a table definition";
        // The first page keeps its 8-byte header, since the Layout offsets count from the page
        // start. Later pages drop theirs, so entries and names that cross a page boundary join up.
        def.insert(def.end(),
                   file.begin() + static_cast<std::ptrdiff_t>(at + (def.empty() ? 0 : 8)),
                   file.begin() + static_cast<std::ptrdiff_t>(at + L.pageSize));
        p = get32(file, at + 4);
    }
    Definition d;
    d.tableType = def.at(L.typeOffset);
    d.numVar = get16(def, L.maxCols + 2);
    d.numCols = get16(def, L.maxCols + 4);
    d.usageMap = get32(def, L.mapOffset);
    // The column entries start after the real index entries. With 3 real indexes in Jet 4 that is
    // 63 + 3 * 12 = 99.
    std::size_t pos = L.columnsStart + get32(def, L.maxCols + 10) * L.realIndexEntry;
    for (unsigned i = 0; i < d.numCols; ++i, pos += L.entrySize) {
        d.entries.emplace_back(def.begin() + static_cast<std::ptrdiff_t>(pos),
                               def.begin() + static_cast<std::ptrdiff_t>(pos + L.entrySize));
    }
    for (unsigned i = 0; i < d.numCols; ++i) {
        // A name's length counts bytes, not characters, and is itself one byte in Jet 3 and two in
        // Jet 4.
        const std::size_t n = L.entrySize == 18 ? def.at(pos) : get16(def, pos);
        pos += L.entrySize == 18 ? 1 : 2;
        d.names.emplace_back(def.begin() + static_cast<std::ptrdiff_t>(pos),
                             def.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    }
    return d;
}

struct RealFile
{
    const char *file;
    jet::Format format;
    Layout layout;
};

// The layout is given apart from the format because ACE 12 shares Jet 4's.
const RealFile kRealFiles[] = {{"nwind.mdb", jet::Format::Jet3, kJet3},
                               {"DateTestDatabase.mdb", jet::Format::Jet4, kJet4},
                               {"access/V2007_test.accdb", jet::Format::Ace12, kJet4}};

class RealFileComparison : public testing::TestWithParam<RealFile>
{
protected:
    // Writes a small database in the real file's format, so that one Layout fits both. A skip or a
    // fatal failure here also keeps the test body from running.
    void SetUp() override
    {
        const std::string real = std::string(WRITER_REAL_FILES) + "/" + GetParam().file;
        if (!std::filesystem::exists(real)) {
            GTEST_SKIP() << "real Jet file " << real << " is absent; comparison skipped";
        }
        m_real = readFile(real);
        ASSERT_NO_THROW(jet::WriteFromSqlScript(
            "CREATE TABLE Teile (Nr INTEGER, Name VARCHAR(50)); INSERT INTO Teile VALUES (1, 'a');",
            m_dir.File("ours.mdb"), GetParam().format));
        m_ours = readFile(m_dir.File("ours.mdb"));
    }

    void compareDefinitions(std::uint32_t page);

    TempDir m_dir;
    Bytes m_real;
    Bytes m_ours;
};

TEST_P(RealFileComparison, HeaderPage)
{
    const Layout &L = GetParam().layout;
    ASSERT_EQ(m_ours.size() % L.pageSize, 0u);
    EXPECT_TRUE(std::equal(m_ours.begin(), m_ours.begin() + 0x18, m_real.begin()))
        << "magic, \"Standard Jet DB\" or \"Standard ACE DB\" and version";
    // The encoded region starts at 0x18, so both files are decoded from there. Offsets into the
    // results are file offsets less 0x18: field 0x3A is found at 0x22.
    const Bytes ours = rc4(Bytes(m_ours.begin() + 0x18, m_ours.begin() + 0x18 + L.encodedSize));
    const Bytes real = rc4(Bytes(m_real.begin() + 0x18, m_real.begin() + 0x18 + L.encodedSize));
    EXPECT_TRUE(std::equal(ours.begin(), ours.begin() + 0x18, real.begin()))
        << "the sequence opening the encoded region";
    for (std::size_t field : {0x3AUL, 0x3CUL}) {
        EXPECT_EQ(get16(ours, field - 0x18), get16(real, field - 0x18)) << "field " << field;
    }
    EXPECT_EQ(get32(ours, 0x3E - 0x18), 0u) << "database key: pages are not encoded";
}

// MSysObjects, MSysACEs, MSysQueries and MSysRelationships sit on pages 2 to 5 in both.
TEST_P(RealFileComparison, SystemTableDefinitions)
{
    for (std::uint32_t page = 2; page <= 5; ++page) {
        // The checks sit in a shared helper, so the trace is what tells which page failed. A fatal
        // failure there leaves only the helper, and the loop goes on to the next page.
        SCOPED_TRACE("table definition at page " + std::to_string(page));
        compareDefinitions(page);
    }
}

// Pairs columns by name, so their order in the two files may differ. The loop runs over the real
// columns; a surplus column of ours shows up in the comparison of numCols.
void RealFileComparison::compareDefinitions(std::uint32_t page)
{
    const Layout &L = GetParam().layout;
    const Definition ours = readDefinition(m_ours, L, page);
    const Definition real = readDefinition(m_real, L, page);
    EXPECT_EQ(ours.tableType, 0x53u) << "system table";
    EXPECT_EQ(ours.numCols, real.numCols);
    EXPECT_EQ(ours.numVar, real.numVar);
    // Same names; for each, the same type, column number, variable index, flags and size
    // (fixed offsets too, where fixed).
    for (std::size_t i = 0; i < real.entries.size(); ++i) {
        const auto it = std::find(ours.names.begin(), ours.names.end(), real.names[i]);
        ASSERT_NE(it, ours.names.end()) << "catalog column missing";
        const Bytes &o = ours.entries[static_cast<std::size_t>(it - ours.names.begin())];
        const Bytes &r = real.entries[i];
        const bool jet3 = L.entrySize == 18;
        // Offsets within one column entry. The size field is the last: 16 + 2 = 18 bytes in Jet 3,
        // 23 + 2 = 25 in Jet 4.
        const std::size_t num = jet3 ? 1 : 5, var = jet3 ? 3 : 7, flags = jet3 ? 13 : 15,
                          fixedAt = jet3 ? 14 : 21, size = jet3 ? 16 : 23;
        SCOPED_TRACE("column #" + std::to_string(i));
        EXPECT_EQ(o[0], r[0]) << "type";
        EXPECT_EQ(get16(o, num), get16(r, num)) << "column number";
        EXPECT_EQ(get16(o, var), get16(r, var)) << "variable index";
        // Only the bits 0x01, 0x02 and 0x10 must agree; differences in the others are accepted.
        // Bit 0x01 marks a fixed column, as the next test uses it.
        EXPECT_EQ(o[flags] & 0x13, r[flags] & 0x13) << "flags";
        if (r[flags] & 0x01) {
            EXPECT_EQ(get16(o, fixedAt), get16(r, fixedAt)) << "fixed offset";
            EXPECT_EQ(get16(o, size), get16(r, size)) << "size";
        } else if (r[0] == 0x0A || r[0] == 0x09) {
            EXPECT_EQ(get16(o, size), get16(r, size)) << "text or binary size";
        }
        if (jet3) {
            EXPECT_EQ(get16(o, 9), get16(r, 9)) << "sort order";
            EXPECT_EQ(get16(o, 11), get16(r, 11)) << "code page";
        }
    }
}

TEST_P(RealFileComparison, UsageMapsAreRowsOfAPageOfNoTable)
{
    const Layout &L = GetParam().layout;
    for (const Bytes *file : {&m_real, &m_ours}) {
        const Definition d = readDefinition(*file, L, 2);
        // Dropping the low byte leaves the page: 0x00000600 gives page 6, which in Jet 3 starts at
        // byte 6 * 2048 = 12288.
        const std::size_t at = static_cast<std::size_t>(d.usageMap >> 8) * L.pageSize;
        EXPECT_EQ(file->at(at), 0x01) << "a data page";
        EXPECT_EQ(get32(*file, at + 4), 0u) << "belonging to no table";
    }
}

TEST_P(RealFileComparison, CatalogHoldsTheSameSystemObjects)
{
    std::vector<std::vector<Cell>> realRows, ourRows;
    const auto key = [](const std::vector<Cell> &row) {
        // Name, Type and ParentId, and the system flag.
        return row[2].text + "/" + std::to_string(row[3].integer) + "/" +
               std::to_string(row[1].integer) + "/" + std::to_string(row[7].integer);
    };
    // Both counts must be above zero: with no rows of ours, the loop below would pass without
    // checking anything.
    ASSERT_GT(LibmdbReader::countRows(std::string(WRITER_REAL_FILES) + "/" + GetParam().file,
                                      "MSysObjects", 1, &realRows),
              0);
    ASSERT_GT(LibmdbReader::countRows(m_dir.File("ours.mdb"), "MSysObjects", 1, &ourRows), 0);
    std::set<std::string> real;
    for (const auto &row : realRows) {
        real.insert(key(row));
    }
    // Checked in one direction only: each system row of ours must occur in the real file, which
    // may hold further objects. Our own table has no counterpart there and is checked by itself.
    for (const auto &row : ourRows) {
        if (row[2].text == "Teile") {
            EXPECT_EQ(row[1].integer, 0x0F000001) << "a table's parent is the Tables container";
            EXPECT_EQ(row[7].integer, 0);
            continue;
        }
        EXPECT_TRUE(real.count(key(row))) << "real files have no catalog row " << key(row);
    }
}

// Test names must be unique within a suite. They come from the format alone, so a second file of a
// listed format would need a different naming.
INSTANTIATE_TEST_SUITE_P(Files, RealFileComparison, testing::ValuesIn(kRealFiles),
                         [](const testing::TestParamInfo<RealFile> &param) {
                             return fixtures::FormatName(param.param.format);
                         });

}  // namespace
