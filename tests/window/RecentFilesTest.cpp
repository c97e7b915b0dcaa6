// The recent-files list as kept in the user's settings, in a private config folder.

#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "window/shell/RecentFiles.h"

namespace {

// Checks the recent-files list through its static calls: entries go in with Add, come back with
// Files, and are dropped by Clear. The list lives in an INI settings file, so SetUp points the
// user scope at a fresh temporary folder and each test starts with an empty list. TearDown points
// it away before that folder's object is destroyed.
class RecentFilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before the first call on the list, because setPath does not affect QSettings
        // objects that already exist.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Config());
    }
    void TearDown() override
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QDir::homePath() + QStringLiteral("/.config"));
    }
    QString Config() const { return QString::fromStdString(config.Path().string()); }
    testsupport::TempDir config;
};

TEST_F(RecentFilesTest, MostRecentFirstWithoutRepeatsAtMostTen)
{
    EXPECT_TRUE(RecentFiles::Files().isEmpty());
    RecentFiles::Add(QStringLiteral("/data/a.mdb"));
    RecentFiles::Add(QStringLiteral("/data/b.accdb"));
    RecentFiles::Add(QStringLiteral("/data/x/../a.mdb"));  // the same file again: moves first
    EXPECT_EQ(RecentFiles::Files(), (QStringList{"/data/a.mdb", "/data/b.accdb"}));

    // Twelve additions, f0 to f11, on top of the two entries above: the ten newest are f11 down to
    // f2, so f1, f0, a.mdb and b.accdb fall off the end.
    for (int i = 0; i < 12; ++i)
        RecentFiles::Add(QStringLiteral("/data/f%1.mdb").arg(i));
    const QStringList files = RecentFiles::Files();
    ASSERT_EQ(files.size(), RecentFiles::MaxCount);
    EXPECT_EQ(files.front(), QStringLiteral("/data/f11.mdb"));
    EXPECT_EQ(files.back(), QStringLiteral("/data/f2.mdb"));
    EXPECT_TRUE(QFile::exists(Config() + QStringLiteral("/Vantorel/vantorel.ini")));
}

TEST_F(RecentFilesTest, RelativeEntriesBecomeAbsoluteAndForeignValuesAreLeftOut)
{
    RecentFiles::Add(QStringLiteral("rel.mdb"));
    EXPECT_EQ(RecentFiles::Files(), QStringList{QDir::current().absoluteFilePath("rel.mdb")});
    {
        // A hand-edited settings file: empty, relative and repeated entries.
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "Vantorel", "vantorel");
        // The store's destructor at the end of this block writes the value out before Files reads
        // the list again. Of the four entries only one /a.mdb is left.
        store.setValue("recentFiles", QStringList{"", "relative.mdb", "/a.mdb", "/a.mdb"});
    }
    EXPECT_EQ(RecentFiles::Files(), QStringList{"/a.mdb"});
    RecentFiles::Clear();
    EXPECT_TRUE(RecentFiles::Files().isEmpty());
}

TEST_F(RecentFilesTest, ADatabaseServerTextIsKeptAsGiven)
{
    RecentFiles::Add(QStringLiteral("/data/a.mdb"));
    RecentFiles::Add(QStringLiteral("postgresql://db1/plm"));
    RecentFiles::Add(QStringLiteral("Provider=PostgreSQL;host=db1;dbname=plm;"));
    EXPECT_EQ(RecentFiles::Files(), (QStringList{"Provider=PostgreSQL;host=db1;dbname=plm;",
                                                 "postgresql://db1/plm", "/data/a.mdb"}));
}

}  // namespace
