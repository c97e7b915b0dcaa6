// Help > About: version, the database's full path and format, the libraries and licences.

#include <gtest/gtest.h>

#include "TempDir.h"
#include "jetwriter/JetWriter.h"
#include "start/CommandLine.h"
#include "start/MainModule.h"
#include "window/shell/AboutBox.h"

namespace {

struct FormatCase
{
    const char *name;
    jet::Format written;
    // Both file names used below contain a blank, so the path must get through the connection
    // string with it intact.
    const char *file;
    const char *format;  // how the format is named
};

class AboutFormat : public testing::TestWithParam<FormatCase>
{
};

TEST_P(AboutFormat, NamesTheFullPathAndTheFormatOfTheOpenDatabase)
{
    const FormatCase &c = GetParam();
    testsupport::TempDir dir;
    const std::string path = dir.File(c.file);
    jet::WriteFromSqlScript("CREATE TABLE T (A SMALLINT);", path, c.written);
    // Path and format are taken from the opened connection, not from the test's own values, so the
    // test covers what the connection reports as well as the wording.
    const auto connection = MainModule::OpenConnection(MainModule::ConnectionStringForFile(path));
    const QString text = AboutBox::Text(QString::fromStdString(connection->DataSource()),
                                        QString::fromStdString(connection->FileFormat()));
    // The line breaks on both sides pin the path to the whole line: a shortened path or an
    // addition after it fails. The format check below has no closing line break, so further text
    // may follow the format's name.
    EXPECT_TRUE(text.contains(QStringLiteral("\nDatabase: ") + QString::fromStdString(path) + "\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nFormat: ") + QLatin1String(c.format)))
        << text.toStdString();
}

// The lambda makes `name` the suffix of the test's name. GoogleTest takes only letters, digits and
// underscores there, and the suffixes must differ.
INSTANTIATE_TEST_SUITE_P(
    Window, AboutFormat,
    testing::Values(FormatCase{"jet3", jet::Format::Jet3, "product data.mdb", "Jet 3"},
                    FormatCase{"jet4", jet::Format::Jet4, "product data.mdb", "Jet 4"},
                    FormatCase{"ace12", jet::Format::Ace12, "product data.accdb",
                               "Access 2007 database (ACE 12)"}),
    [](const testing::TestParamInfo<FormatCase> &p) { return std::string(p.param.name); });

TEST(AboutBox, GivesTheVersionAndEveryLibraryWithVersionAndLicence)
{
    const QString text = AboutBox::Text(QString(), QString());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Vantorel ") +
                                QString::fromStdString(CommandLine::Version())));
    EXPECT_TRUE(text.contains(QStringLiteral("Database: none open")));
    // qVersion() is the version of the Qt library loaded at run time, which can differ from the
    // one compiled against.
    EXPECT_TRUE(text.contains(QStringLiteral("Qt ") + QLatin1String(qVersion())));
    for (const char *library : {"Qt ", "SQLite 3.", "libmdb (MDB Tools) ", "GLib 2."})
        EXPECT_TRUE(text.contains(QLatin1String(library))) << library;
    for (const char *licence :
         {"LGPL 3", "public domain", "LGPL 2.0 or later", "LGPL 2.1 or later"})
        EXPECT_TRUE(text.contains(QLatin1String(licence))) << licence;
    // This looks at the whole text, so the word fails the test in whichever entry it turns up.
    EXPECT_FALSE(text.contains(QStringLiteral("unknown")));
}

}  // namespace
