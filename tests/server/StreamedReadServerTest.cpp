// A server's tables are mirrored at open, so a table named by ReadWholeWithoutMirror is read
// whole from the mirror: the same rows as without the setting, and as the file streams them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProductTables.h"
#include "ServerFixture.h"
#include "WholeTableLines.h"
#include "ado/DatabaseFile.h"
#include "ado/FieldValue.h"
#include "ado/JetReader.h"

namespace {

using namespace serverfixture;

std::vector<std::string> WholeTable(ado::Connection &connection, const std::string &table,
                                    const std::vector<std::string> &columns)
{
    return WholeTableLines(connection, table, columns);
}

TEST(StreamedReadServer, ReadsFromTheMirrorWithTheSameRowsAsTheFileStreams)
{
    SKIP_WITHOUT_SERVER();
    const std::string path = WriteJet("streamed", ProductTables() + R"sql(
INSERT INTO PART000 VALUES ('A1', 'Gearbox', 'A1'), ('B2', NULL, 'B2'), ('C3', '', NULL),
  ('  D4  ', '  spaced  ', 'D4'), ('E5', 'Größe 5 € – Maß', 'E5'), ('12', '1e3', ' 12 ');
INSERT INTO MATL001 VALUES ('M1', 'Bolt', 1250.5), ('M2', 'Nut', NULL), ('M3', '0x10', -0.25),
  ('M4', 'tiny', 1e-300), ('M5', '', 0.1);
INSERT INTO BOM000 VALUES ('A1', 'M1', 4), ('A1', 'M2', 8), ('A1', 'B2', 1), ('B2', 'M4', NULL);
INSERT INTO PROCPLN000 VALUES ('A1', '10'), ('E5', NULL);
INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR, NEXTJSID, TYPE, STEPEXP, RESID1) VALUES
  ('A1', '10', 'Saw', '20', 3, '1.5', 'SAW'), ('A1', '20', '', NULL, -32768, '  2 ', NULL);
INSERT INTO JS3VR000 VALUES ('A1', '10', '0.25');
)sql");
    ASSERT_NO_THROW(Import(path, "streamed"));
    const std::vector<ado::CatalogTable> catalog =
        ado::JetReader(ado::DatabaseFile::Check(path)).ReadCatalog();
    std::vector<std::string> names;
    for (const ado::CatalogTable &table : catalog)
        names.push_back(table.name);
    const auto plain = Open(Server()->ConnectionText("streamed"), true);
    const auto named = ado::Connection::Create();
    named->ReadWholeWithoutMirror(names);
    named->Open(Server()->ConnectionText("streamed"));
    const auto file = ado::Connection::Create();
    file->ReadWholeWithoutMirror(names);
    file->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";");
    for (const ado::CatalogTable &table : catalog) {
        std::vector<std::string> columns;
        for (const ado::CatalogColumn &column : table.columns)
            columns.push_back(column.name);
        EXPECT_TRUE(named->Mirrored(table.name)) << table.name;
        EXPECT_FALSE(named->ReadsWhole(table.name)) << table.name;
        const std::vector<std::string> rows = WholeTable(*named, table.name, columns);
        EXPECT_GT(rows.size(), 1u) << table.name;
        EXPECT_EQ(rows, WholeTable(*plain, table.name, columns)) << table.name;
        EXPECT_EQ(rows, WholeTable(*file, table.name, columns)) << table.name;
        EXPECT_FALSE(file->Mirrored(table.name)) << table.name;
    }
}

}  // namespace
