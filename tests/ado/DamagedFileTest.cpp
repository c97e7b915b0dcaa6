// Files that are not what they claim: each gives a clear Error (or opens), never a crash or a
// hang of the viewer's process.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "Fixtures.h"
#include "ado/Connection.h"
#include "ado/Error.h"
#include "ado/Recordset.h"

namespace {

// The tests below rely on these rows: BOM000 holds two, the count that the later COUNT(*) checks
// expect, and the mutation test queries the three tables by name. The columns mix text, DOUBLE,
// SMALLINT and INTEGER, and one DESCR is NULL, so that reading a mutated page passes through
// several kinds of value.
const char *SmallSql = R"sql(
CREATE TABLE PART000 (PARTID TEXT(20), DESCR TEXT(60), PROCPLANID TEXT(20));
INSERT INTO PART000 VALUES ('A1', 'Gearbox', 'A1');
INSERT INTO PART000 VALUES ('B2', NULL, 'B2');
CREATE TABLE BOM000 (PROCPLANID TEXT(20), MATERIALID TEXT(20), QUANTITY DOUBLE);
INSERT INTO BOM000 VALUES ('A1', 'M1', 4);
INSERT INTO BOM000 VALUES ('A1', 'B2', 1.5);
CREATE TABLE JOBSTEP000 (PROCPLANID TEXT(20), JSID TEXT(10), TYPE SMALLINT, SEQ INTEGER);
INSERT INTO JOBSTEP000 VALUES ('A1', '10', 3, 7);
)sql";

/// The error that Open raises, or "" when it opened.
std::string OpenError(const std::string &path)
{
    auto conn = ado::Connection::Create();
    try {
        conn->Open(fixtures::ConnectionTextFor(path));
    } catch (const ado::Error &e) {
        // A failed Open must leave the connection closed (state 0), not half open.
        EXPECT_EQ(conn->State(), 0);
        return e.Description();
    }
    // A non-fatal check, because GoogleTest's ASSERT macros return without a value and cannot be
    // used in a function that returns a string.
    EXPECT_EQ(conn->State(), 1);
    return {};
}

struct BadFileCase
{
    const char *name;
    // Gets the path to spoil, where nothing exists yet, and the bytes of a sound Jet3 database.
    // Whatever it leaves at the path is what the test opens.
    std::function<void(const std::string &path, const std::string &good)> make;
    // A piece of the message that tells this cause from the others; the test checks the path
    // separately.
    const char *part;
};

class BadFile : public testing::TestWithParam<BadFileCase>
{
};

TEST_P(BadFile, OpenRaisesAnErrorWithThePathAndTheCause)
{
    testsupport::TempDir dir;
    // The sound database is written under another name so that the path under test stays free:
    // "Missing" needs nothing there, and "Folder" creates a directory there.
    const std::string good =
        testsupport::ReadFile(fixtures::Write(dir, SmallSql, jet::Format::Jet3, "good.mdb"));
    const std::string path = dir.File("qedo.mdb");
    GetParam().make(path, good);
    const std::string error = OpenError(path);
    // OpenError gives "" for a file that opened, so a spoilt file that is accepted fails both
    // checks.
    EXPECT_NE(error.find("The database file " + path), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().part), std::string::npos) << error;
}

// Offsets here assume Jet3 pages of 2048 bytes, so page 2 starts at byte 4096. The last argument
// turns each case's name into a test name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFile,
    testing::Values(BadFileCase{"Missing", [](const std::string &, const std::string &) {},
                                "does not exist"},
                    BadFileCase{"Empty",
                                [](const std::string &p, const std::string &) {
                                    testsupport::WriteFile(p, "");
                                },
                                "is empty"},
                    BadFileCase{"TextFile",
                                [](const std::string &p, const std::string &) {
                                    testsupport::WriteFile(p, "PARTID;DESCR\nA1;Gearbox\n");
                                },
                                "not a Jet database"},
                    BadFileCase{"Folder",
                                [](const std::string &p, const std::string &) {
                                    std::filesystem::create_directory(p);
                                },
                                "is a folder"},
                    BadFileCase{"TruncatedMidPage",
                                [](const std::string &p, const std::string &g) {
                                    // Taking 100 bytes from a file of whole pages leaves 1948
                                    // bytes of its last page.
                                    testsupport::WriteFile(p, g.substr(0, g.size() - 100));
                                },
                                "is truncated"},
                    BadFileCase{"OnlyTheHeaderPage",
                                [](const std::string &p, const std::string &g) {
                                    // The length is still a whole number of pages here, so a check
                                    // for a partial last page would not catch this one.
                                    testsupport::WriteFile(p, g.substr(0, 2048));
                                },
                                "is truncated"},
                    BadFileCase{"CutAtAPageBoundary",
                                [](const std::string &p, const std::string &g) {
                                    // Keeps pages 0 and 1, bytes 0 to 4095. The catalog on page 2
                                    // is gone, and the expected cause is damage, not truncation.
                                    testsupport::WriteFile(p, g.substr(0, 2 * 2048));
                                },
                                "is damaged"},
                    BadFileCase{"UnknownVersion",
                                [](const std::string &p, const std::string &g) {
                                    std::string b = g;
                                    // The version byte is changed alone, and the message must
                                    // quote the value found there.
                                    b[0x14] = 9;
                                    testsupport::WriteFile(p, b);
                                },
                                "version (9)"},
                    BadFileCase{"AceSignatureOnAJet3File",
                                [](const std::string &p, const std::string &g) {
                                    std::string b = g;
                                    // Turns "Standard Jet DB", which starts at byte 4, into
                                    // "Standard ACE DB". The replacement has the same length, so
                                    // nothing after it moves, and the version byte keeps the 0
                                    // that the message reports.
                                    b.replace(13, 3, "ACE");
                                    testsupport::WriteFile(p, b);
                                },
                                "version (0)"},
                    BadFileCase{"EncodedPages",
                                [](const std::string &p, const std::string &g) {
                                    // A database key (masked like its neighbours) encodes
                                    // every page, so the catalog's page 2 is no longer plain.
                                    std::string b = g;
                                    // XOR with a non-zero value changes the byte whatever it held,
                                    // so the case does not depend on what the fixture wrote there.
                                    b[0x3F] = static_cast<char>(b[0x3F] ^ 0x5A);
                                    // Covers bytes 4096 to 6143, which is page 2 alone; the other
                                    // pages stay as they were.
                                    for (std::size_t i = 2 * 2048; i < 3 * 2048; ++i) {
                                        b[i] = static_cast<char>(b[i] ^ 0xA5);
                                    }
                                    testsupport::WriteFile(p, b);
                                },
                                "is encrypted; Vantorel cannot open encrypted databases."},
                    BadFileCase{"DatabaseKeyOverPlainPages",
                                [](const std::string &p, const std::string &g) {
                                    // A damaged header, not an encoded file: page 2 is plain.
                                    std::string b = g;
                                    // The same header change as in EncodedPages, but without
                                    // touching page 2. The pair shows that a key in the header is
                                    // not enough to call a file encrypted.
                                    b[0x3F] = static_cast<char>(b[0x3F] ^ 0x5A);
                                    testsupport::WriteFile(p, b);
                                },
                                "is damaged"}),
    [](const testing::TestParamInfo<BadFileCase> &p) { return p.param.name; });

TEST(BadFile, UnreadableFileIsReportedAsSuch)
{
    testsupport::TempDir dir;
    // The folder is then opened to other users and the file loses all its permission bits. The
    // user "nobody" can thus reach the file, and the failure comes from reading it, not from
    // finding it.
    const std::string path = fixtures::Write(dir, SmallSql, jet::Format::Jet3);
    ::chmod(dir.Path().c_str(), 0755);
    ::chmod(path.c_str(), 0);
    if (::geteuid() != 0) {
        const std::string error = OpenError(path);
        EXPECT_NE(error.find("The database file " + path + " cannot be read"), std::string::npos)
            << error;
        return;
    }
    // Root reads any file: the open runs in a child that has given up root for "nobody".
    int fds[2];
    // Created before the fork so that both processes inherit the ends.
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        // Sent as it is when the change of user fails, so the parent's check prints the reason.
        std::string error = "could not become nobody";
        // The group goes first: once the user is no longer root, the process may not change its
        // group.
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
            error = OpenError(path);
        }
        // The exit status tells only whether the whole message was sent; the parent judges the
        // text. Leaving through _exit skips the destructors and exit handlers that belong to the
        // parent's run.
        const ssize_t written = ::write(fds[1], error.data(), error.size());
        ::_exit(written == static_cast<ssize_t>(error.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    std::string error;
    char buffer[512];
    // Ends when read returns 0, which happens once no write end is open. That is why the parent
    // closed its own copy first; otherwise it would wait on itself.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
        error.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    // Waiting comes after the pipe is drained, so a child held up in write can always finish.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(error.find("The database file " + path + " cannot be read"), std::string::npos)
        << error;
}

TEST(BadFile, AFailingReaderIsNamedAndTheNextQueryReadsAgain)
{
    testsupport::TempDir dir;
    const std::string path = fixtures::Write(dir, SmallSql, jet::Format::Jet3);
    auto conn = ado::Connection::Create();
    // Opened while the real reader is still in use, so that only the later query meets the failing
    // one.
    conn->Open(fixtures::ConnectionTextFor(path));
    // The helper is swapped for one that fails without a word: the failure is the program's,
    // not the file's, and is named so.
    ::setenv("VANTOREL_JETREADER", "/bin/false", 1);
    try {
        conn->Execute("SELECT * FROM BOM000");
        ADD_FAILURE() << "a failing reader gave a result";
    } catch (const ado::Error &e) {
        EXPECT_EQ(e.Description(),
                  "The reader program /bin/false could not run (it ended with exit code 1).");
    }
    ::unsetenv("VANTOREL_JETREADER");
    // The same connection recovers without being reopened. The comparison covers the kind as well
    // as the number: COUNT(*) must give an Int32.
    EXPECT_EQ(conn->Execute("SELECT COUNT(*) FROM BOM000")->Fields().Item(0).Value(),
              ado::FieldValue::FromInt32(2));
}

// Within one user action a table that could not be read is not read again at every query: a
// damaged table could make each try wait for the reader's stall timeout. The next action tries
// again.
TEST(BadFile, TableReadFailureIsRememberedForTheRestOfAConsistentRead)
{
    testsupport::TempDir dir;
    const std::string path = fixtures::Write(dir, SmallSql, jet::Format::Jet3);
    auto conn = ado::Connection::Create();
    conn->Open(fixtures::ConnectionTextFor(path));
    conn->BeginConsistentRead();
    ::setenv("VANTOREL_JETREADER", "/bin/false", 1);
    EXPECT_THROW(conn->Execute("SELECT * FROM BOM000"), ado::Error);
    ::unsetenv("VANTOREL_JETREADER");
    try {
        // The real reader is back by now, so a fresh read would succeed. An error with the old
        // text can only be the remembered one.
        conn->Execute("SELECT COUNT(*) FROM BOM000");
        ADD_FAILURE() << "the table was read again within the same consistent read";
    } catch (const ado::Error &e) {
        EXPECT_EQ(e.Description(),
                  "The reader program /bin/false could not run (it ended with exit code 1).");
    }
    conn->EndConsistentRead();
    // Ending the read drops the remembered failure, and the same query now counts the two rows.
    EXPECT_EQ(conn->Execute("SELECT COUNT(*) FROM BOM000")->Fields().Item(0).Value(),
              ado::FieldValue::FromInt32(2));
}

// Seeded mutations of every kind of page; each run must end in an Error or in answers.
struct MutationBlock
{
    jet::Format format;
    unsigned seed;
};

class Mutations : public testing::TestWithParam<MutationBlock>
{
};

// Each run damages one page of a sound file, opens it on a new connection and, if that works,
// reads all three tables. Only ado::Error is caught, so another exception fails the test.
TEST_P(Mutations, EndInAnErrorOrAnAnswerNeverInACrashOrAHang)
{
    // A hung reader is recognised after this long without output.
    ::setenv("VANTOREL_JETREADER_STALL_MS", "1500", 1);
    testsupport::TempDir dir;
    const MutationBlock block = GetParam();
    const std::string good =
        testsupport::ReadFile(fixtures::Write(dir, SmallSql, block.format, "good.mdb"));
    const std::size_t pageSize = block.format == jet::Format::Jet3 ? 2048 : 4096;
    const std::size_t pages = good.size() / pageSize;
    // The header, usage map and catalog must be there; this also keeps the modulo below from
    // dividing by zero.
    ASSERT_GE(pages, 3u);
    // The standard fixes this generator's sequence, and plain modulo is used instead of the
    // library's distributions, whose results may differ between implementations. A seed therefore
    // repeats the same edits everywhere.
    std::mt19937 rng(block.seed);
    const std::string path = dir.File("qedo.mdb");
    const char *queries[] = {"SELECT * FROM PART000", "SELECT * FROM BOM000",
                             "SELECT * FROM JOBSTEP000"};
    int opened = 0;
    int refused = 0;
    int failedQueries = 0;
    constexpr int Runs = 40;
    for (int run = 0; run < Runs; ++run) {
        std::string bytes = good;
        // Page 0 header, page 1 usage map, page 2 catalog, then table definitions and data.
        const std::size_t page = rng() % pages;
        // Between 1 and 24 edits, all on the page chosen for this run.
        const int edits = 1 + static_cast<int>(rng() % 24);
        for (int e = 0; e < edits; ++e) {
            // Headers sit at a page's start and rows at its end; the middle is mostly free.
            const std::size_t within =
                rng() % 2 ? rng() % 96 : pageSize - 1 - rng() % (pageSize / 4);
            // With 2048-byte pages, an edit falls in bytes 0 to 95 or 1536 to 2047 of the page.
            // Offset 5 on page 2 gives byte 4101 of the file.
            const std::size_t at = page * pageSize + within;
            // Flips one bit, clears the byte or fills it. An edit can leave the file as it was,
            // for example by clearing a zero, so a run that opens and answers is a valid result.
            switch (rng() % 3) {
                case 0:
                    bytes[at] = static_cast<char>(bytes[at] ^ (1 << (rng() % 8)));
                    break;
                case 1:
                    bytes[at] = 0;
                    break;
                default:
                    bytes[at] = static_cast<char>(0xFF);
                    break;
            }
        }
        testsupport::WriteFile(path, bytes);
        SCOPED_TRACE("seed " + std::to_string(block.seed) + " run " + std::to_string(run) +
                     " page " + std::to_string(page));
        auto conn = ado::Connection::Create();
        try {
            conn->Open(fixtures::ConnectionTextFor(path));
            ++opened;
        } catch (const ado::Error &e) {
            // A refusal must name the file; the wording of the cause is left open, as it depends
            // on the byte hit.
            EXPECT_NE(e.Description().find(path), std::string::npos) << e.Description();
            ++refused;
            continue;
        }
        for (const char *q : queries) {
            try {
                // Goes through every field of every row, so that a fault met only while fetching a
                // later row or value is reached too.
                auto rs = conn->Execute(q);
                for (int rows = 0; !rs->Eof(); rs->MoveNext(), ++rows) {
                    for (const ado::Field &f : rs->Fields().All()) {
                        (void)f.Value();
                    }
                }
            } catch (const ado::Error &e) {
                // One failed table does not end the run: the other queries still go to the same
                // connection.
                EXPECT_FALSE(e.Description().empty());
                ++failedQueries;
            }
        }
    }
    EXPECT_EQ(opened + refused, Runs);
    // How many runs open or fail depends on the edits, so the counts go into the test report and
    // are not checked.
    RecordProperty("opened", opened);
    RecordProperty("refused", refused);
    RecordProperty("failedQueries", failedQueries);
    ::unsetenv("VANTOREL_JETREADER_STALL_MS");
}

std::vector<MutationBlock> Blocks()
{
    std::vector<MutationBlock> blocks;
    // Gives ten blocks: four seeds each for Jet3 and Jet4 and two for Ace12, or 400 runs at 40 a
    // block.
    for (unsigned seed = 1; seed <= 4; ++seed) {
        blocks.push_back({jet::Format::Jet3, seed});
        blocks.push_back({jet::Format::Jet4, seed});
        if (seed <= 2) {
            blocks.push_back({jet::Format::Ace12, seed});
        }
    }
    return blocks;
}

INSTANTIATE_TEST_SUITE_P(Seeds, Mutations, testing::ValuesIn(Blocks()),
                         [](const testing::TestParamInfo<MutationBlock> &p) {
                             // Each pair of format and seed occurs once, which keeps the test
                             // names unique.
                             return fixtures::FormatName(p.param.format) + "Seed" +
                                    std::to_string(p.param.seed);
                         });

}  // namespace
