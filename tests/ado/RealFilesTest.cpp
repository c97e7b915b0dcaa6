// The reader against files written by Jet itself, compared value by value with what libmdb's
// own exporter reads from them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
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

using Rows = std::vector<std::vector<std::string>>;

/// Fields separated by 0x1F, rows by 0x1E.
Rows SplitDelimited(const std::string &out)
{
    Rows rows;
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

Rows Export(const std::string &file, const std::string &table)
{
    const std::string cmd =
        "mdb-export -H -Q -b strip -d $'\\x1f' -R $'\\x1e' -0 '<NULL>' "
        "-D '%Y-%m-%d %H:%M:%S' -T '%Y-%m-%d %H:%M:%S' " +
        testsupport::ShellQuoted(file) + " " + testsupport::ShellQuoted(table) + " 2>/dev/null";
    int status = 0;
    const std::string out =
        testsupport::RunCommand("bash -c " + testsupport::ShellQuoted(cmd), &status);
    EXPECT_EQ(status, 0) << cmd;
    return SplitDelimited(out);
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
            // libmdb gives no date before 1899-12-30 or after 4637: the exporter prints the
            // impossible "1900-01-00 00:00:00". Our own value is checked against mdb-reader.
            if (exported.find("-00 ") != std::string::npos) {
                return ours.IsText() && ours.Text().find("-00 ") == std::string::npos;
            }
            return ours.IsText() && ours.Text() == exported;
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

// --- Every real file in the folder, table-driven --------------------------------------------

/// Why mdb-reader cannot run here, or empty.
std::string NodeReaderMissing()
{
    if (std::string(VANTOREL_NODE_EXECUTABLE).empty()) {
        return "node is not installed";
    }
    if (!std::filesystem::exists(std::string(VANTOREL_JS_DIR) +
                                 "/node_modules/mdb-reader/package.json")) {
        return "mdb-reader is not installed in tests/js/node_modules";
    }
    return {};
}

/// One table as mdb-reader reads it (tests/js/dump.mjs --delimited).
Rows ReadWithMdbReader(const std::string &file, const std::string &table)
{
    const std::string cmd = testsupport::ShellQuoted(VANTOREL_NODE_EXECUTABLE) + " " +
                            testsupport::ShellQuoted(std::string(VANTOREL_JS_DIR) + "/dump.mjs") +
                            " " + testsupport::ShellQuoted(file) + " --delimited " +
                            testsupport::ShellQuoted(table);
    int status = 0;
    const std::string out = testsupport::RunCommand(cmd, &status);
    EXPECT_EQ(status, 0) << cmd;
    return SplitDelimited(out);
}

constexpr std::uint8_t JetText = 0x0A;
constexpr std::uint8_t JetMemo = 0x0C;
constexpr std::uint8_t JetBigInt = 0x13;
constexpr std::uint8_t JetDateTime = 0x08;

/// Our value against the independent readers: mdb-export for what libmdb formats; mdb-reader
/// for Large Number (libmdb cannot format it), for a text that mdb-export prints as Null (it
/// prints the empty text so too) and for Date/Time, also where libmdb gives no date. Numbers of
/// exact kinds (Currency, Decimal) compare exactly: both sides are the double nearest to the same
/// decimal.
bool SameAsReaders(std::uint8_t jetType, const ado::FieldValue &ours, const std::string &exported,
                   const std::string *secondOpinion)
{
    if (jetType == JetBigInt) {
        if (!secondOpinion) {
            return true;  // said once per file: nothing independent to compare with
        }
        if (*secondOpinion == NullMark) {
            return ours.IsNull();
        }
        return ours.kind() == ado::FieldValue::Kind::Int64 &&
               std::to_string(ours.Int64()) == *secondOpinion;
    }
    if (jetType == JetDateTime && exported != NullMark) {
        // mdb-export prints no date before 1899-12-30 or after 4637 (day 0 of 1900 instead).
        const bool exporterFails = exported.find("-00 ") != std::string::npos;
        if (secondOpinion && *secondOpinion != NullMark) {
            return ours.IsText() && ours.Text() == *secondOpinion &&
                   (exporterFails || ours.Text() == exported);
        }
        if (exporterFails) {
            return ours.IsText();
        }
    }
    if ((jetType == JetText || jetType == JetMemo) && exported == NullMark && secondOpinion) {
        return *secondOpinion == NullMark ? ours.IsNull()
                                          : ours.IsText() && ours.Text() == *secondOpinion;
    }
    if ((jetType == 0x05 || jetType == 0x10) && exported != NullMark) {
        return ours.kind() == ado::FieldValue::Kind::Double &&
               ours.Double() == std::strtod(exported.c_str(), nullptr);
    }
    return Same(jetType, ours, exported);
}

/// What each file must give. A file in the folder that is not listed must open and read as the
/// independent readers read it, or be refused with a message that names it.
struct RealFileCase
{
    const char *file;    // relative to the real-files folder
    const char *format;  // Connection::FileFormat(); nullptr: encrypted, refused
    bool password;
};

const RealFileCase RealFileCases[] = {
    {"nwind.mdb", "Jet 3 database (Access 97)", false},
    {"DateTestDatabase.mdb", "Jet 4 database (Access 2000-2003)", false},
    {"access/V1997_test.mdb", "Jet 3 database (Access 97)", false},
    {"access/V2000_numeric.mdb", "Jet 4 database (Access 2000-2003)", false},
    {"access/V2003_test.mdb", "Jet 4 database (Access 2000-2003)", false},
    {"access/V2007_test.accdb", "Access 2007 database (ACE 12)", false},
    {"access/V2010_test.accdb", "Access 2010 database (ACE 14)", false},
    {"access/V2016_bigint.accdb", "Access 2016 database (ACE 16)", false},
    {"access/V2016_currency.accdb", "Access 2007 database (ACE 12)", false},
    {"access/V2016_longtext.accdb", "Access 2007 database (ACE 12)", false},
    {"access/V2016_withdeletedcol.accdb", "Access 2007 database (ACE 12)", false},
    {"access/password_V2003_with-password.mdb", "Jet 4 database (Access 2000-2003)", true},
    {"access/password_V2010_with-password.accdb", nullptr, true},
    {"access/encryption_office-agile-4.2.accdb", nullptr, true},
};

void ExpectTableAsTheReadersReadIt(ado::Connection &conn, const std::string &file,
                                   const ado::CatalogTable &table, bool withMdbReader)
{
    SCOPED_TRACE("table " + table.name);
    const Rows exported = Export(file, table.name);
    // mdb-reader is asked only where it is needed: a Large Number or Date/Time column, or a
    // text that mdb-export prints as Null.
    bool needed = false;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        const std::uint8_t type = table.columns[c].jetType;
        needed = needed || type == JetBigInt || type == JetDateTime;
        for (const auto &r : exported) {
            needed = needed ||
                     ((type == JetText || type == JetMemo) && c < r.size() && r[c] == NullMark);
        }
    }
    withMdbReader = withMdbReader && needed;
    Rows second = withMdbReader ? ReadWithMdbReader(file, table.name) : Rows{};
    bool hasBigInt = false;
    for (const ado::CatalogColumn &c : table.columns) {
        hasBigInt = hasBigInt || c.jetType == JetBigInt;
    }
    if (withMdbReader && second.size() != exported.size()) {
        EXPECT_FALSE(hasBigInt) << "mdb-reader reads " << second.size() << " rows, mdb-export "
                                << exported.size() << ": no reader to compare Large Numbers with";
        std::cout << "[ NOTE     ] " << file << ", table " << table.name << ": mdb-reader reads "
                  << second.size() << " rows, mdb-export " << exported.size()
                  << "; compared with mdb-export alone\n";
        second.clear();
    }
    std::string quoted = "\"";
    for (char c : table.name) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    auto rs = conn.Execute("SELECT * FROM " + quoted + "\"");
    ASSERT_EQ(rs->ColumnCount(), static_cast<int>(table.columns.size()));
    std::size_t row = 0;
    for (; !rs->Eof(); rs->MoveNext(), ++row) {
        ASSERT_LT(row, exported.size()) << "more rows than the exporter reads";
        ASSERT_EQ(exported[row].size(), table.columns.size()) << "row " << row;
        const std::vector<std::string> *other =
            row < second.size() && second[row].size() == table.columns.size() ? &second[row]
                                                                              : nullptr;
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const ado::FieldValue v = rs->Fields().Item(static_cast<std::int16_t>(c)).Value();
            const std::string *opinion = other ? &(*other)[c] : nullptr;
            EXPECT_TRUE(SameAsReaders(table.columns[c].jetType, v, exported[row][c], opinion))
                << "row " << row << ", column " << table.columns[c].name << " (type "
                << int(table.columns[c].jetType) << "): ours " << Describe(v) << ", mdb-export "
                << exported[row][c] << ", mdb-reader " << (opinion ? *opinion : "-");
        }
    }
    EXPECT_EQ(row, exported.size()) << "fewer rows than the exporter reads";
}

/// Every .mdb and .accdb file in the folder, relative to it, in a fixed order.
std::vector<std::string> FilesInTheFolder()
{
    std::vector<std::string> files;
    const std::filesystem::path dir = RealFilesDir();
    for (const auto &entry : std::filesystem::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".mdb" || ext == ".accdb") {
            files.push_back(std::filesystem::relative(entry.path(), dir).string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(RealFiles, EveryFileOpensOrGetsTheMessageThatFitsItAndReadsAsTheIndependentReaders)
{
    SKIP_WITHOUT(RealFilesDir());
    const std::string missing = NodeReaderMissing();
    if (!missing.empty()) {
        std::cout << "[ NOTE     ] " << missing
                  << ": Large Number columns are not compared and empty texts only with "
                     "mdb-export\n";
    }
    for (const RealFileCase &c : RealFileCases) {
        if (!std::filesystem::exists(RealFile(c.file))) {
            std::cout << "[ NOTE     ] " << RealFile(c.file) << " is absent\n";
        }
    }
    for (const std::string &rel : FilesInTheFolder()) {
        const RealFileCase *listed = nullptr;
        for (const RealFileCase &c : RealFileCases) {
            listed = rel == c.file ? &c : listed;
        }
        const std::string file =
            std::filesystem::absolute(RealFile(rel)).lexically_normal().string();
        SCOPED_TRACE(file);
        const std::string before = testsupport::ReadFile(file);
        auto conn = ado::Connection::Create();
        try {
            conn->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file + ";");
        } catch (const ado::Error &e) {
            EXPECT_EQ(conn->State(), 0);
            EXPECT_EQ(testsupport::ReadFile(file), before) << "written";
            if (!listed) {
                // A file added to the folder since: at least a message that names it.
                std::cout << "[ NOTE     ] " << rel
                          << " (not in RealFileCases): " << e.Description() << "\n";
                EXPECT_NE(e.Description().find(file), std::string::npos) << e.Description();
            } else {
                // Refused from the header alone, before the helper reads anything.
                EXPECT_EQ(listed->format, nullptr) << e.Description();
                EXPECT_EQ(e.Description(),
                          "The database file " + file +
                              " is encrypted; Vantorel cannot open encrypted databases.");
            }
            continue;
        }
        if (listed) {
            ASSERT_NE(listed->format, nullptr) << "an encrypted file opened";
            EXPECT_EQ(conn->FileFormat(), listed->format);
            EXPECT_EQ(conn->HasDatabasePassword(), listed->password);
        }
        const ado::DatabaseFile checked = ado::DatabaseFile::Check(file);
        for (const ado::CatalogTable &t : ado::JetReader(checked).ReadCatalog()) {
            ExpectTableAsTheReadersReadIt(*conn, file, t, missing.empty());
        }
    }
}

TEST(RealFiles, AnAccessFileOpensWhateverItsNameEndsWith)
{
    const std::string real = RealFile("access/V2007_test.accdb");
    SKIP_WITHOUT(real);
    testsupport::TempDir dir;
    for (const std::string name : {"products", "products.mdb", "products.ACCDB"}) {
        SCOPED_TRACE(name);
        const std::string copy = dir.File(name);
        std::filesystem::copy_file(real, copy);
        auto conn = ado::Connection::Create();
        conn->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + copy + ";");
        EXPECT_EQ(conn->FileFormat(), "Access 2007 database (ACE 12)");
        auto rs = conn->Execute("SELECT COUNT(*) FROM Table1");
        EXPECT_FALSE(rs->Eof());
    }
}

TEST(RealFiles, DecimalValuesAreDividedByTheirColumnsScale)
{
    // The real file's Decimal columns all have scale 0; a copy with the scale bytes (offset 12
    // of each Jet 4 column entry, after the precision at 11) set to 1..6 shows that the scale,
    // not the precision, divides. libmdb 1.0 names the two fields the other way round.
    const std::string real = RealFile("access/V2000_numeric.mdb");
    SKIP_WITHOUT(real);
    testsupport::TempDir dir;
    const std::string copy = dir.File("numeric.mdb");
    std::string bytes = testsupport::ReadFile(real);
    constexpr std::size_t TdefPage = 26, FirstColumn = 4096 * TdefPage + 63, EntrySize = 25;
    ASSERT_GT(bytes.size(), FirstColumn + 7 * EntrySize);
    for (std::size_t k = 1; k <= 6; ++k) {
        ASSERT_EQ(bytes[FirstColumn + EntrySize * k], '\x10') << "column " << k << " is no Decimal";
        bytes[FirstColumn + EntrySize * k + 12] = static_cast<char>(k);
    }
    testsupport::WriteFile(copy, bytes);

    auto conn = ado::Connection::Create();
    conn->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + copy + ";");
    auto rs = conn->Execute("SELECT col2, col3, col4, col5, col6, col7 FROM test");
    ASSERT_FALSE(rs->Eof());
    const Rows exported = Export(copy, "test");
    ASSERT_EQ(exported.size(), 1u);
    const double expected[] = {0.1, 0.0, 0.0, 0.0004, -0.00001, 0.000001};
    for (std::int16_t c = 0; c < 6; ++c) {
        const ado::FieldValue v = rs->Fields().Item(c).Value();
        ASSERT_EQ(v.kind(), ado::FieldValue::Kind::Double) << "col" << c + 2;
        EXPECT_EQ(v.Double(), expected[c]) << "col" << c + 2;
        EXPECT_EQ(v.Double(),
                  std::strtod(exported[0][static_cast<std::size_t>(c) + 1].c_str(), nullptr))
            << "col" << c + 2 << ": mdb-export reads " << exported[0][c + 1];
    }
    if (NodeReaderMissing().empty()) {
        const Rows second = ReadWithMdbReader(copy, "test");
        ASSERT_EQ(second.size(), 1u);
        for (std::size_t c = 1; c < 7; ++c) {
            EXPECT_EQ(second[0][c], exported[0][c]) << "mdb-reader and mdb-export differ";
        }
    }
}

}  // namespace
