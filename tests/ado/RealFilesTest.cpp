// The reader against files written by Jet itself, compared value by value with what libmdb's
// own exporter reads from them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "TestSupport.h"
#include "ado/CatalogTable.h"
#include "ado/Connection.h"
#include "ado/DatabaseFile.h"
#include "ado/Error.h"
#include "ado/JetReader.h"
#include "ado/Recordset.h"

namespace {

using testsupport::RealFilesDir;

constexpr char Delim = '\x1f';
constexpr char RowDelim = '\x1e';
const std::string NullMark = "<NULL>";

std::string RealFile(const std::string &name)
{
    return (RealFilesDir() / name).string();
}

#define SKIP_WITHOUT(path)                                                                   \
    if (!std::filesystem::exists(path)) {                                                    \
        GTEST_SKIP() << "real Jet file " << (path) << " is absent; nothing to compare with"; \
    }

std::vector<std::vector<std::string>> Export(const std::string &file, const std::string &table)
{
    const std::string cmd =
        "mdb-export -H -Q -b strip -d $'\\x1f' -R $'\\x1e' -0 '<NULL>' "
        "-D '%Y-%m-%d %H:%M:%S' -T '%Y-%m-%d %H:%M:%S' " +
        testsupport::ShellQuoted(file) + " " + testsupport::ShellQuoted(table) + " 2>/dev/null";
    int status = 0;
    const std::string out =
        testsupport::RunCommand("bash -c " + testsupport::ShellQuoted(cmd), &status);
    EXPECT_EQ(status, 0) << cmd;
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find(RowDelim, start);
        if (end == std::string::npos) {
            end = out.size();
        }
        std::vector<std::string> row;
        const std::string line = out.substr(start, end - start);
        std::size_t f = 0;
        for (;;) {
            const std::size_t g = line.find(Delim, f);
            row.push_back(line.substr(f, g == std::string::npos ? std::string::npos : g - f));
            if (g == std::string::npos) {
                break;
            }
            f = g + 1;
        }
        rows.push_back(std::move(row));
        start = end + 1;
    }
    return rows;
}

std::string Describe(const ado::FieldValue &v)
{
    if (v.IsNull()) {
        return "Null";
    }
    return *v.ToText();
}

/// Whether our value is the one the exporter printed, for a column of the given Jet type.
bool Same(std::uint8_t jetType, const ado::FieldValue &ours, const std::string &exported)
{
    if (exported == NullMark) {
        return ours.IsNull();
    }
    switch (jetType) {
        case 0x01:  // Boolean: Jet's True is -1, the exporter prints 1
            return ours.kind() == ado::FieldValue::Kind::Int16 &&
                   ours.Int16() == (exported == "1" ? -1 : 0);
        case 0x02:
        case 0x03:
            return ours.kind() == ado::FieldValue::Kind::Int16 &&
                   std::to_string(ours.Int16()) == exported;
        case 0x04:
            return ours.kind() == ado::FieldValue::Kind::Int32 &&
                   std::to_string(ours.Int32()) == exported;
        case 0x05:
        case 0x06:
        case 0x07:
        case 0x10: {
            if (ours.kind() != ado::FieldValue::Kind::Double) {
                return false;
            }
            const double e = std::strtod(exported.c_str(), nullptr);
            const double tolerance = jetType == 0x06 ? 1e-6 : 1e-12;
            return std::fabs(ours.Double() - e) <= tolerance * std::max(1.0, std::fabs(e));
        }
        case 0x08:
        case 0x0A:
        case 0x0C:
            return ours.IsText() && ours.Text() == exported;
        default:  // OLE and binary: not read
            return ours.IsNull();
    }
}

void ExpectTableAsExported(ado::Connection &conn, const std::string &file,
                           const ado::CatalogTable &table)
{
    SCOPED_TRACE("table " + table.name);
    const auto expected = Export(file, table.name);
    std::string quoted = "\"";
    for (char c : table.name) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    auto rs = conn.Execute("SELECT * FROM " + quoted + "\"");
    ASSERT_EQ(rs->ColumnCount(), static_cast<int>(table.columns.size()));
    std::size_t row = 0;
    for (; !rs->Eof(); rs->MoveNext(), ++row) {
        ASSERT_LT(row, expected.size()) << "more rows than the exporter reads";
        ASSERT_EQ(expected[row].size(), table.columns.size()) << "row " << row;
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const ado::FieldValue v = rs->Fields().Item(static_cast<std::int16_t>(c)).Value();
            EXPECT_TRUE(Same(table.columns[c].jetType, v, expected[row][c]))
                << "row " << row << ", column " << table.columns[c].name << ": ours " << Describe(v)
                << ", exporter " << expected[row][c];
        }
    }
    EXPECT_EQ(row, expected.size()) << "fewer rows than the exporter reads";
}

TEST(RealFiles, EveryTableOfTheJet3SampleReadsAsTheExporterReadsIt)
{
    const std::string file = RealFile("nwind.mdb");
    SKIP_WITHOUT(file);
    const ado::DatabaseFile checked = ado::DatabaseFile::Check(file);
    const std::vector<ado::CatalogTable> catalog = ado::JetReader(checked).ReadCatalog();

    int status = 0;
    const std::string listed = testsupport::RunCommand(
        "mdb-tables -1 " + testsupport::ShellQuoted(file) + " 2>/dev/null", &status);
    std::vector<std::string> names;
    for (const ado::CatalogTable &t : catalog) {
        names.push_back(t.name);
    }
    std::string joined;
    for (const std::string &n : names) {
        joined += n + "\n";
    }
    EXPECT_EQ(joined, listed);
    EXPECT_NE(std::find(names.begin(), names.end(), "Ums\xC3\xA4tze"), names.end());

    auto conn = ado::Connection::Create();
    conn->Open("Provider=Microsoft.Jet.OLEDB.3.51;Data Source=" + file + ";");
    for (const ado::CatalogTable &t : catalog) {
        ExpectTableAsExported(*conn, file, t);
    }
}

TEST(RealFiles, TheJet4SampleOpensAndReadsAsTheExporterReadsIt)
{
    const std::string file = RealFile("DateTestDatabase.mdb");
    SKIP_WITHOUT(file);
    auto conn = ado::Connection::Create();
    conn->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file + ";");
    EXPECT_EQ(conn->State(), 1);
    const ado::DatabaseFile checked = ado::DatabaseFile::Check(file);
    for (const ado::CatalogTable &t : ado::JetReader(checked).ReadCatalog()) {
        ExpectTableAsExported(*conn, file, t);
    }
}

}  // namespace
