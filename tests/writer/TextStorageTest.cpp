// How text is stored, byte for byte: Windows-1252 in Jet 3; in Jet 4 the compressed form
// (FF FE, one byte per character) for user text that allows it, UCS-2LE otherwise, and always
// UCS-2LE in the catalog, as real files keep it.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TempDir.h"
#include "jetwriter/JetWriter.h"

using testsupport::TempDir;

namespace {

struct StorageCase
{
    const char *name;
    jet::Format format;
    const char *text;     // UTF-8, stored in a user table
    std::string present;  // bytes the file must hold
    std::string absent;   // bytes it must not hold
};

std::string bytes(std::initializer_list<int> b)
{
    std::string s;
    for (int c : b) {
        s.push_back(static_cast<char>(c));
    }
    return s;
}

const StorageCase kCases[] = {
    {"Jet3Windows1252", jet::Format::Jet3, "Maß €5", bytes({'M', 'a', 0xDF, ' ', 0x80, '5'}), ""},
    {"Jet4Compressed", jet::Format::Jet4, "Müller",
     bytes({0xFF, 0xFE, 'M', 0xFC, 'l', 'l', 'e', 'r'}), ""},
    {"Jet4UncompressedBeyondLatin1", jet::Format::Jet4, "a一", bytes({'a', 0, 0x00, 0x4E}),
     bytes({0xFF, 0xFE, 'a'})},
    {"Jet4CatalogUncompressed", jet::Format::Jet4, "x",
     bytes({'T', 0, 'e', 0, 'i', 0, 'l', 0, 'e', 0}), bytes({0xFF, 0xFE, 'T', 'e', 'i', 'l', 'e'})},
};

void PrintTo(const StorageCase &c, std::ostream *os)
{
    *os << c.name;
}

class TextStorage : public testing::TestWithParam<StorageCase>
{
};

TEST_P(TextStorage, BytesInTheFile)
{
    const StorageCase &c = GetParam();
    TempDir dir;
    const std::string sql =
        std::string("CREATE TABLE Teile (s VARCHAR(20)); INSERT INTO Teile VALUES ('") + c.text +
        "');";
    ASSERT_NO_THROW(jet::WriteFromSqlScript(sql, dir.File("out.mdb"), c.format));
    std::ifstream in(dir.File("out.mdb"), std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(file.find(c.present), std::string::npos);
    if (!c.absent.empty()) {
        EXPECT_EQ(file.find(c.absent), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextStorage, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<StorageCase> &param) {
                             return std::string(param.param.name);
                         });

}  // namespace
