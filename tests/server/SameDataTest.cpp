// A Jet file imported into PostgreSQL reads the same through the server as from the file:
// every table value by value, and the model's trees with every detail.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProductTables.h"
#include "ServerFixture.h"
#include "TestSupport.h"
#include "ado/Recordset.h"

namespace {

using namespace serverfixture;

/// Every value kind the viewer reads, Null beside empty and padded text, non-ASCII, a quote in
/// a name, and loops in the structure and in a job-step chain.
std::string KindsSql()
{
    return ProductTables() + R"sql(
CREATE TABLE "JS-12VR000" (PROCPLANID TEXT(20), JSID TEXT(20), STIMEXP TEXT(20));
INSERT INTO PART000 VALUES ('A1', 'Gearbox', 'A1'), ('a1', 'lower-case twin', 'a1'),
  ('B2', NULL, 'B2'), ('C3', '', NULL), ('  D4  ', '  spaced  ', 'D4'),
  ('E5', 'Größe 5 € – Maß ✓', 'E5'), ('L1', 'loop', 'L1'), ('L2', 'tab	and "quote" \ back', 'L2');
INSERT INTO MATL001 VALUES ('M1', 'Bolt', 1250.5), ('M2', 'Nut', NULL), ('M3', 'Washer', -0.25),
  ('M4', 'tiny', 1e-300), ('M5', 'third', 0.1), ('M6', 'big', 1.7976931348623157e308);
INSERT INTO BOM000 VALUES ('A1', 'M1', 4), ('A1', 'M2', 8), ('A1', 'B2', 1), ('A1', 'E5', 0.1),
  ('A1', '  D4  ', 2), ('A1', 'L1', 1), ('L1', 'L2', 1), ('L2', 'L1', 3), ('B2', 'M4', NULL);
INSERT INTO PROCPLN000 VALUES ('A1', '10'), ('L1', 'X'), ('E5', NULL);
INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR, NEXTJSID, TYPE, STEPEXP, RESID1) VALUES
  ('A1', '10', 'Saw', '20', 3, '1.5', 'SAW'), ('A1', '20', 'Drill', '30', -12, NULL, NULL),
  ('A1', '30', '', NULL, 32767, '  2 ', ''), ('L1', 'X', 'Circle', 'Y', -32768, '0', NULL),
  ('L1', 'Y', 'back', 'X', 0, NULL, NULL);
INSERT INTO JS3VR000 VALUES ('A1', '10', '0.25');
INSERT INTO "JS-12VR000" VALUES ('A1', '20', '  7 ');
CREATE TABLE "ODD ""NAME""" ("col ""q""" TEXT(10), "Ünïcode" INTEGER, "n" SMALLINT);
INSERT INTO "ODD ""NAME""" VALUES ('x', 2147483647, -1), (NULL, -2147483648, NULL), ('', NULL, 0);
)sql";
}

std::vector<std::string> PartIds(ado::Connection &connection)
{
    std::vector<std::string> ids;
    const auto rs = connection.Execute("SELECT PARTID FROM PART000");
    for (; !rs->Eof(); rs->MoveNext()) {
        if (rs->ValueAt(0).IsText()) {
            ids.push_back(rs->ValueAt(0).Text());
        }
    }
    return ids;
}

struct SameCase
{
    const char *name;
    std::string (*file)();  // empty: skip
    bool model;
};

std::string Demo()
{
    return DemoFile();
}
std::string Kinds()
{
    return WriteJet("kinds", KindsSql());
}
std::string Northwind()
{
    const std::string path = testsupport::RealFilesDir() / "nwind.mdb";
    return std::filesystem::exists(path) ? path : std::string();
}

class SameData : public testing::TestWithParam<SameCase>
{
};

TEST_P(SameData, TablesAndTreesEqualTheFile)
{
    SKIP_WITHOUT_SERVER();
    const SameCase &c = GetParam();
    const std::string path = c.file();
    if (path.empty()) {
        GTEST_SKIP() << "the real files are not beside the repository (../shared/real-files)";
    }
    const std::string schema = std::string("same_") + c.name;
    ASSERT_NO_THROW(Import(path, schema));
    const auto file = Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    const auto server = Open(Server()->ConnectionText(schema), true);
    // What the About box shows: the server, never the format of a file that is not there.
    EXPECT_EQ(server->FileFormat(), "PostgreSQL server");
    const std::vector<std::string> tables = JetTables(path);
    ASSERT_FALSE(tables.empty());
    for (const std::string &table : tables) {
        EXPECT_EQ(TableText(*server, table), TableText(*file, table)) << "table " << table;
    }
    if (c.model) {
        const std::vector<std::string> ids = PartIds(*file);
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(PartIds(*server), ids);
        for (const std::string &id : ids) {
            EXPECT_EQ(ModelText(server, id), ModelText(file, id)) << "part " << id;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Server, SameData,
                         testing::Values(SameCase{"demo", Demo, true},
                                         SameCase{"kinds", Kinds, true},
                                         SameCase{"nwind", Northwind, false}),
                         [](const auto &param) { return std::string(param.param.name); });

}  // namespace

namespace {

using namespace serverfixture;

/// Every real file that the viewer opens (Access 97 to 2016: every column kind, Large Number,
/// Currency, Decimal, dates, long texts) reads the same from the server, table by table.
TEST(SameData, EveryRealFileReadsTheSameFromTheServer)
{
    SKIP_WITHOUT_SERVER();
    const std::filesystem::path dir = testsupport::RealFilesDir();
    if (!std::filesystem::exists(dir)) {
        GTEST_SKIP() << "the real files are not beside the repository (../shared/real-files)";
    }
    int compared = 0;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".mdb" && ext != ".accdb") {
            continue;
        }
        const std::string path = entry.path().string();
        std::shared_ptr<ado::Connection> file;
        try {
            file = Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        } catch (const std::exception &) {
            continue;  // a file the viewer does not open (encrypted) has nothing to compare
        }
        const std::string schema = "real_" + std::to_string(++compared);
        ASSERT_NO_THROW(Import(path, schema)) << path;
        const auto server = Open(Server()->ConnectionText(schema), true);
        for (const std::string &table : JetTables(path)) {
            EXPECT_EQ(TableText(*server, table), TableText(*file, table))
                << path << ", table " << table;
        }
    }
    EXPECT_GT(compared, 5);
}

}  // namespace
