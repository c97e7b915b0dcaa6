// Help > About: version, the database's full path and format, the libraries and licences.

#include <fstream>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "jetwriter/JetWriter.h"
#include "start/CommandLine.h"
#include "window/AboutBox.h"

namespace {

struct FormatCase
{
    const char *name;
    std::optional<jet::Format> written;  // nullopt: `raw` header bytes instead
    std::string raw;
    const char *format;
};

class AboutFormat : public testing::TestWithParam<FormatCase>
{
};

std::string AceHeader(char version)
{
    std::string header("\x00\x01\x00\x00Standard ACE DB\x00", 20);
    header += version;
    return header + std::string(2048, '\0');
}

TEST_P(AboutFormat, NamesTheFullPathAndTheFormat)
{
    const FormatCase &c = GetParam();
    testsupport::TempDir dir;
    const std::string path = dir.File("product data.mdb");
    if (c.written)
        jet::WriteFromSqlScript("CREATE TABLE T (A SMALLINT);", path, *c.written);
    else
        std::ofstream(path, std::ios::binary) << c.raw;
    const QString text = AboutBox::Text(QString::fromStdString(path));
    EXPECT_TRUE(text.contains(QStringLiteral("Database: ") + QString::fromStdString(path)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Format: ") + QLatin1String(c.format) + "\n"))
        << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Window, AboutFormat,
    testing::Values(
        FormatCase{"jet3", jet::Format::Jet3, "", "Jet 3"},
        FormatCase{"jet4", jet::Format::Jet4, "", "Jet 4"},
        FormatCase{"ace12", std::nullopt, AceHeader('\x02'), "ACE 12"},
        FormatCase{"ace16", std::nullopt, AceHeader('\x05'), "ACE 16"},
        FormatCase{"foreign", std::nullopt, "%PDF-1.4 not a database at all", "unknown"},
        FormatCase{"cut_short", std::nullopt, std::string("\x00\x01\x00\x00", 4), "unknown"}),
    [](const testing::TestParamInfo<FormatCase> &p) { return std::string(p.param.name); });

TEST(AboutBox, GivesTheVersionAndEveryLibraryWithVersionAndLicence)
{
    const QString text = AboutBox::Text(QString());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Vantorel ") +
                                QString::fromStdString(CommandLine::Version())));
    EXPECT_TRUE(text.contains(QStringLiteral("Database: none open")));
    EXPECT_TRUE(text.contains(QStringLiteral("Qt ") + QLatin1String(qVersion())));
    for (const char *library : {"Qt ", "SQLite 3.", "libmdb (MDB Tools) ", "GLib 2."})
        EXPECT_TRUE(text.contains(QLatin1String(library))) << library;
    for (const char *licence :
         {"LGPL 3", "public domain", "LGPL 2.0 or later", "LGPL 2.1 or later"})
        EXPECT_TRUE(text.contains(QLatin1String(licence))) << licence;
    EXPECT_FALSE(text.contains(QStringLiteral("unknown")));
}

}  // namespace
