// Within one consistent read every table comes from the state of the file that the read began
// with. A change at any moment of the read (before the first table is read, between two, while
// one streams in, after the last), or a table that cannot be read, fails the read's check with a
// description naming the file; what the read answers meanwhile never mixes two states.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <tuple>

#include "../support/ReaderPause.h"
#include "Fixtures.h"
#include "ado/Connection.h"
#include "ado/Error.h"
#include "ado/Recordset.h"

namespace {

namespace fs = std::filesystem;

std::string Version(const std::string &descr)
{
    return "CREATE TABLE PART000 (PARTID TEXT(20), DESCR TEXT(60), PROCPLANID TEXT(20));"
           "INSERT INTO PART000 VALUES ('A1', '" +
           descr +
           "', 'A1');"
           "CREATE TABLE BOM000 (PROCPLANID TEXT(20), MATERIALID TEXT(20), QUANTITY DOUBLE);"
           "INSERT INTO BOM000 VALUES ('A1', 'M1', 4), ('A1', 'M2', 2);"
           "CREATE TABLE MATL001 (MATERIALID TEXT(20), DESCR TEXT(60), QUONHAND DOUBLE);"
           "INSERT INTO MATL001 VALUES ('M1', 'Bolt " +
           descr + "', 1), ('M2', 'Nut', 2);";
}

/// A moment of the read: the reader of `table` waits at `point`.
struct Moment
{
    const char *name;
    const char *table;
    const char *point;
};

/// What happens to the file at that moment, and what the read's check then says ("<db>" is the
/// file's path).
struct Change
{
    const char *name;
    std::function<void(const std::string &path, const std::string &other)> apply;
    const char *description;
};

const Moment Moments[] = {
    {"before_the_first_table", "PART000", "start"},
    {"between_two_tables", "BOM000", "start"},
    {"during_a_stream", "BOM000", "row"},
    {"after_the_last_table", "MATL001", "end"},
};

const Change Changes[] = {
    {"renamed", [](const std::string &p, const std::string &) { fs::rename(p, p + ".old"); },
     "The database file <db> does not exist."},
    {"deleted", [](const std::string &p, const std::string &) { fs::remove(p); },
     "The database file <db> does not exist."},
    {"truncated_in_place",
     [](const std::string &p, const std::string &) { ASSERT_EQ(::truncate(p.c_str(), 6244), 0); },
     "The database file <db> is truncated (its size, 6244 bytes, is not a whole number of "
     "2048-byte pages, at least two)."},
    {"replaced_by_another_version",
     [](const std::string &p, const std::string &other) { fs::rename(other, p); },
     "The database file <db> was changed while it was being read."},
};

std::string WithPath(std::string text, const std::string &path)
{
    text.replace(text.find("<db>"), 4, path);
    return text;
}

class ChangeDuringRead : public testing::TestWithParam<std::tuple<Moment, Change>>
{
};

TEST_P(ChangeDuringRead, FailsTheReadsCheckAndNeverAnswersFromTheNewState)
{
    const auto &[moment, change] = GetParam();
    testsupport::TempDir dir;
    const std::string path = fixtures::Write(dir, Version("first"), jet::Format::Jet3);
    const std::string other =
        fixtures::Write(dir, Version("second"), jet::Format::Jet3, "other.mdb");
    auto conn = ado::Connection::Create();
    conn->Open(fixtures::ConnectionTextFor(path));
    const std::string expected = WithPath(change.description, path);

    conn->BeginConsistentRead();
    conn->Verify();
    std::string failure;
    {
        ReaderPause pause(dir.File("pause"), moment.table, moment.point);
        pause.OnPause([&](pid_t) { change.apply(path, other); });
        try {
            conn->MirrorTables({"PART000", "BOM000", "MATL001"});
        } catch (const ado::Error &e) {
            failure = e.Description();
        }
        ASSERT_TRUE(pause.Join()) << "no reader paused at " << moment.table << ":" << moment.point;
    }
    EXPECT_EQ(failure, expected);
    // Within the read, a table answers from the first state or not at all.
    for (const char *query : {"SELECT DESCR FROM PART000", "SELECT DESCR FROM MATL001"}) {
        try {
            const std::string descr = conn->Execute(query)->Fields().Item(0).Value().Text();
            EXPECT_NE(descr.find("first"), std::string::npos) << query << ": " << descr;
        } catch (const ado::Error &e) {
            EXPECT_EQ(e.Description(), expected) << query;
        }
    }
    try {
        conn->CheckConsistentRead();
        ADD_FAILURE() << "the read's check passed";
    } catch (const ado::Error &e) {
        EXPECT_EQ(e.Description(), expected);
    }
    conn->EndConsistentRead();
    EXPECT_NO_THROW(conn->CheckConsistentRead());  // outside a read: nothing to check
}

INSTANTIATE_TEST_SUITE_P(EveryMoment, ChangeDuringRead,
                         testing::Combine(testing::ValuesIn(Moments), testing::ValuesIn(Changes)),
                         [](const testing::TestParamInfo<std::tuple<Moment, Change>> &p) {
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    std::get<1>(p.param).name;
                         });

TEST(ConsistentRead, AChangeAfterTheTablesWereReadIsSeenByTheCheck)
{
    testsupport::TempDir dir;
    const std::string path = fixtures::Write(dir, Version("first"), jet::Format::Jet3);
    auto conn = ado::Connection::Create();
    conn->Open(fixtures::ConnectionTextFor(path));
    conn->BeginConsistentRead();
    EXPECT_EQ(conn->Execute("SELECT DESCR FROM PART000")->Fields().Item(0).Value().Text(), "first");
    EXPECT_NO_THROW(conn->CheckConsistentRead());
    fixtures::Write(dir, Version("other"), jet::Format::Jet3, "qedo.mdb");  // in place
    EXPECT_EQ(conn->Execute("SELECT DESCR FROM PART000")->Fields().Item(0).Value().Text(), "first");
    // A second Verify within the read does not switch to the new state halfway through.
    EXPECT_THROW(conn->Verify(), ado::Error);
    EXPECT_EQ(conn->Execute("SELECT DESCR FROM PART000")->Fields().Item(0).Value().Text(), "first");
    try {
        conn->CheckConsistentRead();
        ADD_FAILURE() << "the read's check passed";
    } catch (const ado::Error &e) {
        EXPECT_EQ(e.Description(),
                  "The database file " + path + " was changed while it was being read.");
    }
    conn->EndConsistentRead();
    EXPECT_EQ(conn->Execute("SELECT DESCR FROM PART000")->Fields().Item(0).Value().Text(), "other");
}

// What a lookup finds missing is data, not a failure of the read.
TEST(ConsistentRead, NoRowAndNoSuchTableAreNoFailures)
{
    testsupport::TempDir dir;
    const std::string path = fixtures::Write(dir, Version("first"), jet::Format::Jet3);
    auto conn = ado::Connection::Create();
    conn->Open(fixtures::ConnectionTextFor(path));
    conn->BeginConsistentRead();
    EXPECT_TRUE(conn->Execute("SELECT DESCR FROM PART000 WHERE PARTID = ?", {"none"})->Eof());
    EXPECT_THROW(conn->Execute("SELECT STIMEXP FROM JS9VR000"), ado::Error);
    EXPECT_NO_THROW(conn->MirrorTables({"JS9VR000", "BOM000"}));
    EXPECT_NO_THROW(conn->CheckConsistentRead());
    conn->EndConsistentRead();
}

}  // namespace
