// The database file changing under the open viewer: replaced by another valid file, damaged or
// removed between two loads; and the viewer never writing to it.

#include <sys/stat.h>

#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "FaultFixture.h"
#include "WindowSession.h"
#include "WindowTexts.h"
#include "model/TPart.h"

namespace {

namespace fs = std::filesystem;

// M2 has no row in MATL001, so the tree shows its identifier in place of a description.
const std::string Before = FaultFixture::Tables() +
                           "INSERT INTO PART000 VALUES ('P', 'Pump', 'P');"
                           "INSERT INTO BOM000 VALUES ('P', 'M1', 1), ('P', 'M2', 2);"
                           "INSERT INTO MATL001 VALUES ('M1', 'Bolt', 10);";

// M1 is no longer a component of P but keeps a row in MATL001 with new values, so a click on the
// old M1 node still finds something to show, and it differs from Before.
const std::string After = FaultFixture::Tables() +
                          "INSERT INTO PART000 VALUES ('P', 'Pompe', 'P');"
                          "INSERT INTO BOM000 VALUES ('P', 'M3', 1);"
                          "INSERT INTO MATL001 VALUES ('M1', 'Boulon', 99);";

std::string ReadAll(const std::string &path)
{
    // Binary mode keeps the bytes as they are; a file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(FileChange, ReplacedFileShowsItsValuesAtTheNextClickAndLoad)
{
    // A rename puts another file under the old name, and a handle kept open would go on reading
    // the old one. Overwriting keeps the same file and changes its bytes. The viewer has to notice
    // both.
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "overwritten in place" : "replaced by rename");
        FaultFixture fixture(inPlace ? "overwritten" : "renamed", Before);
        const std::string replacement = fixture.Folder() + "/new.mdb";
        jet::WriteFromSqlScript(After, replacement, jet::Format::Jet3);

        WindowSession session(fixture.Folder());
        ASSERT_TRUE(session.Start());
        frmMain &form = *session.Form();
        session.LoadByHandler("P", 1);
        ASSERT_EQ(TreeText(form, TreeFormat::ImageLoop), "1 P, Pump\n  2 M1, Bolt\n  2 M2, M2\n");

        if (inPlace) {
            // The temporary stream is closed at the end of the statement, so the whole file is on
            // hand before the next click.
            std::ofstream(fixture.DatabasePath(), std::ios::binary | std::ios::trunc)
                << ReadAll(replacement);
        } else {
            fs::rename(replacement, fixture.DatabasePath());
        }
        // The nodes are those of the old load; what a click shows is read from the new file.
        session.ClickByHandler(2);
        EXPECT_EQ(form.DetailText(1)->text(), "Boulon");
        EXPECT_EQ(form.DetailText(4)->text(), "99");
        session.LoadByHandler("P", 1);
        EXPECT_EQ(TreeText(form, TreeFormat::ImageLoop), "1 P, Pompe\n  2 M3, M3\n");
        EXPECT_TRUE(session.Messages().calls.empty());
    }
}

class NeverWritten : public testing::TestWithParam<jet::Format>
{
};

TEST_P(NeverWritten, BytesAndModificationTimeUnchangedAfterASession)
{
    FaultFixture fixture("never_written",
                         Before +
                             "INSERT INTO PROCPLN000 VALUES ('P', 'J1');"
                             "INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR, TYPE, RESID1)"
                             " VALUES ('P', 'J1', 'Saw', 3, 'R1');"
                             "INSERT INTO JS3VR000 VALUES ('P', 'J1', '5 min');",
                         GetParam());
    const std::string path = fixture.DatabasePath();
    // An old time, so that any write would show even on a coarse clock.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    const std::string bytes = ReadAll(path);
    // The word struct is needed because stat also names a function; the empty braces set every
    // field to zero.
    struct stat before
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    {
        WindowSession session(fixture.Folder());
        ASSERT_TRUE(session.Start());
        frmMain &form = *session.Form();
        // Covers loading with and without operations, and a return to the first, with a click on
        // every node each time.
        for (int button : {0, 1, 0}) {
            session.LoadByHandler("P", button);
            for (int node = 1; node <= form.PieceListNodes().Count(); ++node)
                session.ClickByHandler(node);
        }
        EXPECT_TRUE(session.Messages().calls.empty());
    }
    // Taken only after the session has ended, so a write made while closing the database would
    // show as well.
    struct stat after
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(ReadAll(path), bytes);
    // Equal bytes alone would not reveal a rewrite with the same content; the time does, down to
    // the nanoseconds.
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_size, before.st_size);
    // No lock or journal file beside it either.
    EXPECT_EQ(std::distance(fs::directory_iterator(fixture.Folder()), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, NeverWritten,
                         testing::Values(jet::Format::Jet3, jet::Format::Jet4),
                         [](const testing::TestParamInfo<jet::Format> &p) {
                             return std::string(p.param == jet::Format::Jet3 ? "jet3" : "jet4");
                         });

}  // namespace
