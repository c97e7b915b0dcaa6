// A change to the database file between two queries is seen by the second.

#include <gtest/gtest.h>

#include <filesystem>

#include "Fixtures.h"
#include "ado/Connection.h"
#include "ado/Error.h"
#include "ado/FileWatch.h"
#include "ado/Recordset.h"

namespace {

// The text goes into the SQL literal as it is, so it must not contain a single quote.
std::string Sql(const std::string &descr)
{
    return "CREATE TABLE PART000 (PARTID TEXT(20), DESCR TEXT(60));"
           "INSERT INTO PART000 VALUES ('A1', '" +
           descr + "');";
}

class FileChange : public testing::Test
{
protected:
    void SetUp() override
    {
        path = fixtures::Write(dir, Sql("first"), jet::Format::Jet3);
        conn = ado::Connection::Create();
        conn->Open(fixtures::ConnectionTextFor(path));
        // This query makes the connection read the table before the test changes the file, so a
        // later answer of "first" would be a stale one.
        ASSERT_EQ(Descr(), "first");
    }

    std::string Descr()
    {
        auto rs = conn->Execute("SELECT DESCR FROM PART000 WHERE PARTID = ?", {"A1"});
        return rs->Fields().Item(0).Value().Text();
    }

    testsupport::TempDir dir;
    std::string path;
    std::shared_ptr<ado::Connection> conn;
};

TEST_F(FileChange, ReplacingTheFileIsSeenByTheNextQuery)
{
    // The replacement is also in another format, so the connection cannot go on with what it
    // learned from the Jet3 file.
    const std::string other = fixtures::Write(dir, Sql("second"), jet::Format::Jet4, "other.mdb");
    std::filesystem::rename(other, path);
    EXPECT_EQ(Descr(), "second");
}

TEST_F(FileChange, RewritingInPlaceWithTheSameSizeIsSeenByTheNextQuery)
{
    const std::string other = fixtures::Write(dir, Sql("secnd"), jet::Format::Jet3, "other.mdb");
    const std::string bytes = testsupport::ReadFile(other);
    // "secnd" is spelt with five letters to match "first". The check makes sure that the size
    // cannot give the change away.
    ASSERT_EQ(bytes.size(), std::filesystem::file_size(path));
    testsupport::WriteFile(path, bytes);  // same inode, same size
    EXPECT_EQ(Descr(), "secnd");
}

TEST_F(FileChange, InsideAConsistentReadTheFirstQueryChecksAndTheRestKeepItsState)
{
    const std::string other = fixtures::Write(dir, Sql("second"), jet::Format::Jet3, "other.mdb");
    conn->BeginConsistentRead();
    // Reads nest: two begins need two ends before the file is checked again.
    conn->BeginConsistentRead();
    std::filesystem::rename(other, path);
    EXPECT_EQ(Descr(), "second");  // the first query of the read sees the replacement
    const std::string third = fixtures::Write(dir, Sql("third"), jet::Format::Jet3, "third.mdb");
    std::filesystem::rename(third, path);
    // The third file is already in place, but the state taken by the first query holds until the
    // outer read ends.
    EXPECT_EQ(Descr(), "second");
    conn->EndConsistentRead();
    EXPECT_EQ(Descr(), "second");  // still inside the outer read
    conn->EndConsistentRead();
    EXPECT_EQ(Descr(), "third");
    conn->EndConsistentRead();  // unmatched: no effect
    EXPECT_EQ(Descr(), "third");
}

TEST_F(FileChange, AVanishedOrSpoiltFileGivesAnErrorAndTheRestoredOneAnswersAgain)
{
    const std::string saved = testsupport::ReadFile(path);
    std::filesystem::remove(path);
    try {
        Descr();
        ADD_FAILURE() << "a vanished file answered";
    } catch (const ado::Error &e) {
        EXPECT_EQ(e.Description(), "The database file " + path + " does not exist.");
    }
    // Still gone: the second query must not answer from what was mirrored before.
    EXPECT_THROW(Descr(), ado::Error);
    testsupport::WriteFile(path, "not a database");
    EXPECT_THROW(Descr(), ado::Error);
    // Failed queries do not close the connection, so it can answer again without a new Open once
    // the file is restored.
    EXPECT_EQ(conn->State(), 1);
    testsupport::WriteFile(path, saved);
    EXPECT_EQ(Descr(), "first");
}

TEST(FileWatchTest, SeesChangesInPlaceReplacementsAndNothingElse)
{
    testsupport::TempDir dir;
    const std::string path = fixtures::Write(dir, Sql("first"), jet::Format::Jet3);
    // Created after the file is written, so that the writing itself does not count as a change.
    ado::FileWatch watch(path);
    if (!watch.Watching()) {
        GTEST_SKIP() << "no inotify on this file system: every query stats the file instead";
    }
    EXPECT_FALSE(watch.MayHaveChanged());

    // Writing back the same bytes still counts: the watch reports that the file was written, not
    // that its content differs.
    testsupport::WriteFile(path, testsupport::ReadFile(path));
    EXPECT_TRUE(watch.MayHaveChanged());
    EXPECT_FALSE(watch.MayHaveChanged()) << "events are consumed by the call";

    // The call after this takes up any events from writing the neighbour, whichever answer it
    // gives, so that the next true can only come from the rename.
    const std::string other = fixtures::Write(dir, Sql("second"), jet::Format::Jet3, "o.mdb");
    (void)watch.MayHaveChanged();  // writing the other file in the same folder
    std::filesystem::rename(other, path);
    EXPECT_TRUE(watch.MayHaveChanged());

    // Forces one true answer without any change to the file; the call that gives it uses it up, as
    // with real events.
    watch.Invalidate();
    EXPECT_TRUE(watch.MayHaveChanged());
    EXPECT_FALSE(watch.MayHaveChanged());
}

}  // namespace
