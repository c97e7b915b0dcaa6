// A load is all or nothing: when the file changes at any moment of a load (before its first
// table is read, between two tables, while one streams in, after the last) or the reader fails
// during it, the window gives one message and keeps the tree, the objects behind it and the
// details it showed. The reader is made to wait at the named moment (ReaderPause), so nothing
// races.

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "../support/ChildProcesses.h"
#include "../support/ReaderPause.h"
#include "FaultFixture.h"
#include "WindowSession.h"
#include "WindowTexts.h"
#include "ado/ReaderProcess.h"
#include "model/TPart.h"

namespace {

namespace fs = std::filesystem;

/// One state of the product P, its texts marked with `v`.
std::string Version(const std::string &v)
{
    return FaultFixture::Tables() + "INSERT INTO PART000 VALUES ('P', 'Pump " + v +
           "', 'P'), ('A', 'Arm " + v +
           "', 'A');"
           "INSERT INTO BOM000 VALUES ('P', 'A', 1), ('P', 'M1', 2), ('A', 'M2', 3);"
           "INSERT INTO MATL001 VALUES ('M1', 'Bolt " +
           v + "', 10), ('M2', 'Nut " + v +
           "', 20);"
           "INSERT INTO PROCPLN000 VALUES ('P', 'J1');"
           "INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR, NEXTJSID, TYPE) VALUES"
           " ('P', 'J1', 'Saw " +
           v + "', 'J2', 3), ('P', 'J2', 'Drill', NULL, 3);";
}

/// Where a test acts: the fixture's files and the reader program in use.
struct Scene
{
    std::string database;
    std::string otherVersion;  // a valid file of another state, beside it
    std::string reader;
};

struct LoadFault
{
    std::string name;
    const char *table;  // the reader that waits, and where
    const char *point;
    std::function<void(const Scene &, pid_t reader)> act;
    bool releaseAfter;
    std::string message;     // "<db>" and "<reader>" stand for the paths
    bool ownReader = false;  // a copy of the reader, in the fixture's folder
};

void PrintTo(const LoadFault &c, std::ostream *os)
{
    *os << c.name;
}

std::vector<LoadFault> Cases()
{
    struct Moment
    {
        const char *name;
        const char *table;
        const char *point;
    };
    // The load reads its tables in this order (TPart::Load mirrors them first).
    const Moment moments[] = {{"before_the_first_table", "BOM000", "start"},
                              {"between_two_tables", "PART000", "start"},
                              {"during_a_stream", "MATL001", "row"},
                              {"after_the_last_table", "JOBSTEP000", "end"}};
    struct Change
    {
        const char *name;
        std::function<void(const Scene &, pid_t)> act;
        const char *message;
    };
    const Change changes[] = {
        {"renamed", [](const Scene &s, pid_t) { fs::rename(s.database, s.database + ".old"); },
         "The database file <db> does not exist."},
        {"truncated_in_place",
         [](const Scene &s, pid_t) { ASSERT_EQ(::truncate(s.database.c_str(), 4196), 0); },
         "The database file <db> is truncated (its size, 4196 bytes, is not a whole number of "
         "2048-byte pages, at least two)."},
        {"deleted", [](const Scene &s, pid_t) { fs::remove(s.database); },
         "The database file <db> does not exist."},
        {"replaced_by_another_version",
         [](const Scene &s, pid_t) { fs::rename(s.otherVersion, s.database); },
         "The database file <db> was changed while it was being read."}};
    std::vector<LoadFault> cases;
    for (const Moment &m : moments) {
        for (const Change &c : changes) {
            cases.push_back(
                {std::string(m.name) + "_" + c.name, m.table, m.point, c.act, true, c.message});
        }
    }
    cases.push_back({"reader_stalls", "MATL001", "row", [](const Scene &, pid_t) {}, false,
                     "The reader program <reader> timed out reading table MATL001 of the "
                     "database file <db>."});
    cases.push_back({"reader_killed", "PART000", "row",
                     [](const Scene &, pid_t reader) { ::kill(reader, SIGKILL); }, false,
                     "The reader program <reader> could not run (it was ended by signal 9, "
                     "Killed)."});
    cases.push_back(
        {"reader_removed", "BOM000", "end", [](const Scene &s, pid_t) { fs::remove(s.reader); },
         true, "The reader program <reader> could not run (No such file or directory).", true});
    return cases;
}

std::string Expand(std::string text, const Scene &scene)
{
    for (const auto &[key, value] : {std::pair<std::string, std::string>{"<db>", scene.database},
                                     {"<reader>", scene.reader}}) {
        if (const std::size_t at = text.find(key); at != std::string::npos)
            text.replace(at, key.size(), value);
    }
    return text;
}

class LoadAllOrNothing : public testing::TestWithParam<LoadFault>
{
};

TEST_P(LoadAllOrNothing, OneMessageAndTheTreeObjectsAndDetailsStay)
{
    const LoadFault &c = GetParam();
    FaultFixture fixture(c.name, Version("v1"));
    Scene scene{fixture.DatabasePath(), fixture.Folder() + "/v3.mdb",
                ado::ReaderProcess::HelperPath()};
    jet::WriteFromSqlScript(Version("v3"), scene.otherVersion, jet::Format::Jet3);
    if (c.ownReader) {
        scene.reader = fixture.Folder() + "/reader";
        fs::copy_file(ado::ReaderProcess::HelperPath(), scene.reader);
        ::setenv("VANTOREL_JETREADER", scene.reader.c_str(), 1);
    }
    // Long enough that no reader at work is taken for stalled, even on a slow machine.
    ::setenv("VANTOREL_JETREADER_STALL_MS", "1500", 1);
    {
        WindowSession session(fixture.Folder());
        ASSERT_TRUE(session.Start());
        frmMain &form = *session.Form();
        session.LoadByHandler("P", 0);
        const std::string tree = TreeText(form, TreeFormat::ImageLoop);
        ASSERT_EQ(tree,
                  "1 P, Pump v1\n  1 A, Arm v1\n    2 M2, Nut v1\n  2 M1, Bolt v1\n"
                  "  3 J1, Saw v1\n  3 J2, Drill\n");
        session.ClickByHandler(2);
        const std::vector<std::string> details = DetailsShown(form);
        const TPart *objects = form.RootPart().get();

        // A new state of the file, so that the next load reads every table afresh.
        const std::string v2 = fixture.Folder() + "/v2.mdb";
        jet::WriteFromSqlScript(Version("v2"), v2, jet::Format::Jet3);
        fs::rename(v2, scene.database);
        {
            ReaderPause pause(fixture.Folder() + "/pause", c.table, c.point);
            pause.OnPause([&](pid_t reader) { c.act(scene, reader); }, c.releaseAfter);
            session.LoadByHandler("P", 0);
            ASSERT_TRUE(pause.Join()) << "no reader paused at " << c.table << ":" << c.point;
        }
        ASSERT_EQ(session.Messages().calls.size(), 1u);
        EXPECT_EQ(session.Messages().calls[0].text, "cmdLoad_Click: " + Expand(c.message, scene));
        EXPECT_EQ(TreeText(form, TreeFormat::ImageLoop), tree);
        EXPECT_EQ(form.RootPart().get(), objects);
        EXPECT_EQ(DetailsShown(form), details);
        EXPECT_TRUE(ChildProcesses().empty()) << "a reader was left behind";
    }
    ::unsetenv("VANTOREL_JETREADER");
    ::unsetenv("VANTOREL_JETREADER_STALL_MS");
}

INSTANTIATE_TEST_SUITE_P(Faults, LoadAllOrNothing, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<LoadFault> &p) { return p.param.name; });

}  // namespace
