// Faults of the server and of its schema: every case ends, within its bound, in the right answer
// or in one message naming what is wrong, and a failed read is never shown as data.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QComboBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "ProductTables.h"
#include "RecordingMessageBoxes.h"
#include "ServerFixture.h"
#include "TestSupport.h"
#include "WindowTexts.h"
#include "ado/Error.h"
#include "importer/ServerImport.h"
#include "start/MainModule.h"
#include "window/frmMain.h"
#include "window/piecelist/Node.h"
#include "window/piecelist/Nodes.h"

namespace {

using namespace serverfixture;
using Clock = std::chrono::steady_clock;

// The cases lean on these rows: A1 uses two B2, whose description Shaft shows that an explosion
// got through, and operation 10 has type 3, so its setup time is looked up in JS3VR000, the table
// that two routing cases drop or close.
const std::string kSql = ProductTables() + R"sql(
INSERT INTO PART000 VALUES ('A1', 'Gearbox', 'A1'), ('B2', 'Shaft', 'B2');
INSERT INTO BOM000 VALUES ('A1', 'B2', 2);
INSERT INTO PROCPLN000 VALUES ('A1', '10');
INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR, TYPE, STEPEXP, RESID1)
  VALUES ('A1', '10', 'Saw', 3, '5', 'SAW');
INSERT INTO JS3VR000 VALUES ('A1', '10', '2');
)sql";

// Finds a tool beside the running test program through its /proc link, so the result does not
// depend on the working directory.
std::string Tool(const std::string &name)
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

/// A libpq session of the superuser's that the test holds, e.g. inside a transaction holding a
/// lock; ended (rolled back) by the destructor.
class Session
{
public:
    // PQexec runs all statements of the text and returns the result of the last one, which must be
    // a command without rows to give PGRES_COMMAND_OK. A text such as "BEGIN; LOCK TABLE ..."
    // leaves its transaction open, and so the lock held, until the session ends.
    Session(const testsupport::PgServer &server, const std::string &sql)
    {
        const std::string conninfo =
            "host=" + server.Host() + " port=5432 dbname=postgres user=postgres";
        m_conn = PQconnectdb(conninfo.c_str());
        PGresult *r = PQexec(m_conn, sql.c_str());
        // The status has to be taken before PQclear frees the result; the error text used below
        // belongs to the connection and outlives it.
        const ExecStatusType status = PQresultStatus(r);
        PQclear(r);
        if (status != PGRES_COMMAND_OK) {
            throw std::runtime_error("session: " + sql + ": " + PQerrorMessage(m_conn));
        }
    }
    ~Session() { PQfinish(m_conn); }
    // A copy would close the same PGconn a second time.
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

private:
    PGconn *m_conn = nullptr;
};

/// A loopback port that accepts connections (the kernel completes them) and never answers.
class SilentListener
{
public:
    // The address leaves the port at 0, so the kernel picks a free one and getsockname reads it
    // back. Nothing here calls accept: a client's connection completes in the listen queue, and
    // then its first message waits for an answer that does not come.
    SilentListener()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(m_socket, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_socket, 64);
        ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&a), &len);
        m_port = ntohs(a.sin_port);
    }
    ~SilentListener() { ::close(m_socket); }
    int Port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

/// A connection text for `schema` as `user`, with more session options.
std::string Text(const std::string &schema, const std::string &user, const std::string &options)
{
    // The options value stands in single quotes because it may hold blanks, as in
    // '-csearch_path=f_x -c lock_timeout=1s'. The search path is what points the tool at the
    // schema of the case.
    return "Provider=PostgreSQL;host=" + Server()->Host() +
           ";port=5432;dbname=postgres;user=" + user + ";options='-csearch_path=" + schema +
           (options.empty() ? "" : " " + options) + "';";
}

struct ToolCase
{
    // Serves twice: in lower case behind "f_" it is the schema and file name of the case, and as
    // it stands it is the test's name, so it must be unique and hold only letters and digits.
    const char *name;
    const char *setup;        // SQL run as the superuser, "S" standing for the case's schema
    const char *holding;      // SQL that a session of the test runs and holds during the call
    const char *options;      // session options of the connection text
    const char *environment;  // shell text before the call
    const char *command;
    int status;           // 3: the database cannot be read
    const char *message;  // part of the output
    int boundSeconds;     // the call ends within this (the configured bound with much slack)
};

const ToolCase kToolCases[] = {
    {"NoSelectOnBomExplode", "REVOKE SELECT ON S.\"BOM000\" FROM viewer", "", "", "", "explode A1",
     3, "permission denied for table BOM000: the role viewer needs SELECT on it", 60},
    {"NoSelectOnBomSummary", "REVOKE SELECT ON S.\"BOM000\" FROM viewer", "", "", "", "summary A1",
     3, "permission denied for table BOM000: the role viewer needs SELECT on it", 60},
    {"NoSelectOnBomWhereUsed", "REVOKE SELECT ON S.\"BOM000\" FROM viewer", "", "", "",
     "where-used B2", 3, "permission denied for table BOM000: the role viewer needs SELECT on it",
     60},
    {"NoUsageOnSchema", "REVOKE USAGE ON SCHEMA S FROM viewer", "", "", "", "explode A1", 3,
     "has no schema to read: permission denied for schema S: the role viewer needs USAGE on it",
     60},
    {"NoSetupTable", "DROP TABLE S.\"JS3VR000\"", "", "", "", "routing A1", 0,
     "The operation 10 of plan A1 has no setup table for its job step type; its setup time is "
     "not counted.",
     60},
    {"SetupTableUnreadable", "REVOKE SELECT ON S.\"JS3VR000\" FROM viewer", "", "", "",
     "routing A1", 3, "permission denied for table JS3VR000: the role viewer needs SELECT on it",
     60},
    {"ABrokenViewBeside", "CREATE VIEW S.\"BROKEN\" AS SELECT 1/0 AS x", "", "", "", "explode A1",
     0, "Shaft", 60},
    {"AnUnrelatedLargeTableIsNotCounted",
     "CREATE TABLE S.\"HUGE\" AS SELECT repeat(md5(i::text), 4000) AS t"
     " FROM generate_series(1, 100) i; GRANT SELECT ON S.\"HUGE\" TO viewer",
     "", "", "VANTOREL_MIRROR_LIMIT_MB=2", "explode A1", 0, "Shaft", 60},
    {"ExactCaseBesideLowerCase",
     "CREATE TABLE S.part000 (\"PARTID\" text); GRANT SELECT ON S.part000 TO viewer", "", "", "",
     "explode A1", 0, "Shaft", 60},
    {"TwoCasesNeitherExact",
     "ALTER TABLE S.\"PART000\" RENAME TO \"Part000\"; CREATE TABLE S.part000 (\"PARTID\" text);"
     " GRANT SELECT ON S.part000 TO viewer",
     "", "", "", "explode A1", 3,
     "holds tables named Part000 and part000, whose names differ only in case", 60},
    {"ATableLockedByAnotherSession", "", "BEGIN; LOCK TABLE S.\"BOM000\" IN ACCESS EXCLUSIVE MODE",
     "-c lock_timeout=1s", "", "explode A1", 3,
     "did not answer within the lock timeout of 1 s: table BOM000 is locked by another session",
     60},
    {"ATextLongerThanTheCap",
     "UPDATE S.\"PART000\" SET \"DESCR\" = repeat('x', 300 * 1024 * 1024) WHERE \"PARTID\" = "
     "'B2'",
     "", "", "", "explode A1", 3,
     "holds more data than Vantorel can read (PART000: a text longer than 8 MiB)", 120},
    {"NoRoomForTheWorkingCopy",
     "INSERT INTO S.\"PART000\" SELECT 'P' || i, repeat('d', 200), 'P' || i"
     " FROM generate_series(1, 20000) i",
     "", "", "ulimit -f 512; trap '' XFSZ;", "explode A1", 3,
     "its working copy cannot be written to the temporary folder (disk I/O error; this process "
     "may write no file larger than 256 KiB (its file size limit))",
     60},
};

class ServerFaults : public testing::TestWithParam<ToolCase>
{
protected:
    // Roles belong to the whole server, not to a schema, so viewer is created once for all cases,
    // and a role that already exists is accepted. Without a server nothing is done here and each
    // case skips itself.
    static void SetUpTestSuite()
    {
        if (Server()) {
            Server()->Exec(
                "DO $$ BEGIN CREATE ROLE viewer LOGIN; EXCEPTION WHEN duplicate_object"
                " THEN NULL; END $$");
        }
    }
};

// Puts the schema's name wherever an S has no letter or digit on either side: S."BOM000" becomes
// f_x."BOM000", while the S in SELECT, USAGE or JS3VR000 stays.
std::string Replaced(std::string text, const std::string &schema)
{
    for (std::size_t at = 0; (at = text.find('S', at)) != std::string::npos;) {
        // The casts keep isalnum defined for bytes above 127, which may be negative as char.
        const bool alone =
            (at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]))) &&
            (at + 1 == text.size() || !std::isalnum(static_cast<unsigned char>(text[at + 1])));
        if (alone) {
            text.replace(at, 1, schema);
            // Going on behind the inserted name keeps it from being searched again.
            at += schema.size();
        } else {
            ++at;
        }
    }
    return text;
}

TEST_P(ServerFaults, EndsWithinItsBoundInTheRightAnswerOrOneMessage)
{
    SKIP_WITHOUT_SERVER();
    const ToolCase &c = GetParam();
    std::string schema = "f_";
    for (const char *p = c.name; *p; ++p) {
        // The name goes into the SQL without quotes, where PostgreSQL folds it to lower case;
        // building it in lower case keeps the imported schema and the SQL in agreement.
        schema += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    }
    Import(WriteJet(schema, kSql), schema);
    // The rights are granted before the setup runs, so that its REVOKE has something to take away.
    // ALL TABLES covers only the tables that exist now, which is why setups that add a table
    // viewer has to read grant it themselves.
    Server()->Exec("GRANT USAGE ON SCHEMA " + schema +
                   " TO viewer;"
                   " GRANT SELECT ON ALL TABLES IN SCHEMA " +
                   schema + " TO viewer;");
    if (*c.setup) {
        Server()->Exec(Replaced(c.setup, schema));
    }
    std::unique_ptr<Session> holder;
    if (*c.holding) {
        // Taken after the import and the setup, which the lock would otherwise block, and held
        // while the tool runs.
        holder = std::make_unique<Session>(*Server(), Replaced(c.holding, schema));
    }
    const std::string out = Files().File(schema + ".out");
    const std::string tmp = Files().File(schema + ".tmp");
    // Each case gets a temporary folder of its own, passed as TMPDIR, so that the tool's working
    // files do not mix with those of other cases.
    std::filesystem::create_directories(tmp);
    const auto started = Clock::now();
    int status = 0;
    // The parentheses keep a ulimit or trap within this call, and exec replaces the subshell with
    // the tool, so the status is the tool's own. The environment text must be either assignments,
    // which join TMPDIR before exec, or commands ended by a semicolon. The redirection stands
    // outside the parentheses and catches messages of the shell too.
    testsupport::RunCommand("(" + std::string(c.environment) + " TMPDIR=" + tmp + " exec " +
                                testsupport::ShellQuoted(Tool("vantorel-bom")) + " --database " +
                                testsupport::ShellQuoted(Text(schema, "viewer", c.options)) + " " +
                                c.command + ") >" + out + " 2>&1",
                            &status);
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count();
    // The lock is no longer needed once the time is taken.
    holder.reset();
    const std::string text = testsupport::ReadFile(out);
    // A tool ended by a signal gives -1, which matches no expected status, so a crash cannot pass
    // for a reported failure.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.status) << text;
    // The expected message goes through the same replacement as the SQL, because some messages
    // name the schema.
    EXPECT_NE(text.find(Replaced(c.message, schema)), std::string::npos) << text;
    EXPECT_LT(seconds, c.boundSeconds) << text;
    // These words would stand where the cause of a failure belongs, so no case may print them,
    // whatever else its output holds.
    EXPECT_EQ(text.find("not an error"), std::string::npos) << text;
}

// The name of each case becomes the end of its test's name, so a single fault can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(Server, ServerFaults, testing::ValuesIn(kToolCases),
                         [](const auto &param) { return std::string(param.param.name); });

TEST(ServerWaits, AConnectionThatNeverAnswersEndsAtTheConnectTimeout)
{
    SKIP_WITHOUT_SERVER();
    const SilentListener silent;
    // Holds no timeout itself: the first call adds two seconds to it, and the second uses it bare
    // to reach the import's default.
    const std::string uri =
        "postgresql://viewer@127.0.0.1:" + std::to_string(silent.Port()) + "/postgres";
    struct Call
    {
        std::string command;
        int status;
        long bound;
    };
    // The two tools report the same failure with different statuses, 3 for the reader and 1 for
    // the import. The bounds of 60 and 90 seconds lie far above the timeouts of 2 and 10, so a
    // slow machine does not fail the test.
    for (const Call &call :
         {Call{testsupport::ShellQuoted(Tool("vantorel-bom")) + " --database " +
                   testsupport::ShellQuoted(uri + "?connect_timeout=2") + " explode A1",
               3, 60},
          // The import's own default: 10 s.
          Call{testsupport::ShellQuoted(Tool("vantorel-import")) + " " +
                   testsupport::ShellQuoted(DemoFile()) + " " + testsupport::ShellQuoted(uri) +
                   " --schema never",
               1, 90}}) {
        const auto started = Clock::now();
        int status = 0;
        const std::string out = testsupport::RunCommand(call.command + " 2>&1", &status);
        EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count(),
                  call.bound)
            << out;
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, call.status) << out;
        // The port in the message proves that the timeout met the silent listener and not some
        // other server on this machine.
        EXPECT_NE(out.find("cannot be reached: connection to server at \"127.0.0.1\", port " +
                           std::to_string(silent.Port()) + " failed: timeout expired."),
                  std::string::npos)
            << out;
    }
}

/// A server of the test's own, with the fixture imported, that the test may freeze or stop.
class OwnServer : public testing::Test
{
protected:
    // Freezing or stopping the shared server would hit the other tests, so each test here starts
    // one of its own. The shared one is asked for only to learn whether PostgreSQL can be used at
    // all.
    void SetUp() override
    {
        if (!Server()) {
            GTEST_SKIP() << "PostgreSQL 15 is not installed";
        }
        m_server = std::make_unique<testsupport::PgServer>();
        importer::ServerImport(WriteJet("own", kSql), m_server->ConnectionText("own"), "own")
            .Run({});
    }
    // An ASSERT that fails while the server is frozen leaves the test at once, so the server is
    // thawed here before it is destroyed. This also runs after a skipped SetUp, when the pointer
    // is null, and after a test that has stopped its server.
    void TearDown() override
    {
        if (m_server) {
            m_server->Freeze(false);
        }
    }
    /// "...;options='-csearch_path=own OPTIONS'".
    std::string Text(const std::string &options) const
    {
        // Within the tests of this fixture this hides the free Text function. It connects as the
        // superuser, so missing rights play no part in these tests.
        return "Provider=PostgreSQL;host=" + m_server->Host() +
               ";port=5432;dbname=postgres;user=postgres;options='-csearch_path=own " + options +
               "';";
    }
    std::unique_ptr<testsupport::PgServer> m_server;
};

TEST_F(OwnServer, AServerThatStopsAnsweringEndsTheReadWithinTheBound)
{
    // A frozen server cannot enforce its own statement timeout of one second, so the client has to
    // end the wait; the message checked below gives its bound as 11 s.
    const auto c = Open(Text("-c statement_timeout=1s"));
    m_server->Freeze(true);
    const auto started = Clock::now();
    // Stays empty if Verify does not throw, and then the search for the message below fails.
    std::string message;
    c->BeginConsistentRead();
    try {
        c->Verify();
    } catch (const ado::Error &e) {
        message = e.Description();
    }
    // Stands behind the catch so that the consistent read is closed whether or not Verify threw.
    c->EndConsistentRead();
    EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count(), 60);
    EXPECT_NE(message.find("did not answer within 11 s (the change counter); the connection was "
                           "dropped."),
              std::string::npos)
        << message;
    m_server->Freeze(false);
    EXPECT_NO_THROW(c->Verify()) << "the next check connects again";
}

/// What the details panel shows.
std::string Details(frmMain &form)
{
    // A bar follows every text, empty ones included, so the panel of B2 starts with "B2|Shaft|"
    // and five empty texts give "|||||".
    std::string text;
    for (const QString &shown : DetailTexts(form))
        text += shown.toStdString() + "|";
    return text;
}

/// The window loaded with A1 and its operations, without a message.
void ShowA1(frmMain &form, const RecordingMessageBoxes &boxes)
{
    // The order matters: the form is loaded first, then the part is typed, then the load button
    // reads it. A failed ASSERT leaves only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    form.Form_Load();
    form.PartChooser()->setEditText("A1");
    form.cmdLoad_Click(0);
    ASSERT_TRUE(boxes.calls.empty());
}

TEST_F(OwnServer, AClickWhileTheServerHangsOrIsGoneShowsTheFailureNotDefaults)
{
    RecordingMessageBoxes boxes;
    // The form reads through this global connection. The inner block destroys the form before the
    // connection is dropped at the end, and that happens while the test's server object still
    // exists.
    MainModule::gConnection = Open(Text("-c statement_timeout=1s"));
    {
        frmMain form(boxes);
        ASSERT_NO_FATAL_FAILURE(ShowA1(form, boxes));
        // The second node is B2 below A1, as the check of the details after the first click
        // confirms.
        const Node child = form.PieceListNodes().Item(2);
        form.tvwPieceList_NodeClick(child);
        ASSERT_EQ(Details(form).rfind("B2|Shaft|", 0), 0u) << Details(form);

        // Hanging: the click returns at the bound, and the window answered meanwhile.
        m_server->Freeze(true);
        // Set by a queued call, so it turns true only when events are handled; it must outlive the
        // click because the call holds a reference to it.
        bool answered = false;
        // A call queued before the click runs only if the click handles the window's events.
        QMetaObject::invokeMethod(
            &form, [&answered] { answered = true; }, Qt::QueuedConnection);
        form.tvwPieceList_NodeClick(child);
        EXPECT_TRUE(answered) << "the window's events ran during the click";
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_NE(boxes.calls[0].text.find("tvwPieceList_NodeClick: The PostgreSQL server host=" +
                                           m_server->Host()),
                  std::string::npos)
            << boxes.calls[0].text;
        EXPECT_NE(boxes.calls[0].text.find("did not answer within 11 s"), std::string::npos)
            << boxes.calls[0].text;
        EXPECT_EQ(Details(form), "|||||") << "no description or quantity that was not read";
        m_server->Freeze(false);

        // Gone: the first click says so.
        form.tvwPieceList_NodeClick(child);
        // Still one message: the click after the thaw connected again by itself and filled the
        // panel, so the earlier failure does not stick.
        ASSERT_EQ(boxes.calls.size(), 1u) << boxes.calls.back().text;
        EXPECT_EQ(Details(form).rfind("B2|Shaft|", 0), 0u) << Details(form);
        // Unlike a frozen server, a stopped one closes its connections, so the click fails with
        // another text, about the connection and not about a missing answer.
        m_server->Stop();
        form.tvwPieceList_NodeClick(child);
        ASSERT_EQ(boxes.calls.size(), 2u);
        EXPECT_NE(boxes.calls[1].text.find("tvwPieceList_NodeClick: The connection to the "
                                           "PostgreSQL server"),
                  std::string::npos)
            << boxes.calls[1].text;
        EXPECT_EQ(Details(form), "|||||");
        form.Form_Unload();
    }
    MainModule::gConnection.reset();
}

/// Runs `action` on the window while a session holds the change counter locked, the wait
/// unbounded but for the statement timeout; presses the progress window's Cancel once the
/// server shows the wait. Returns the seconds the action took.
long CancelWhileLocked(testsupport::PgServer &server, frmMain &form,
                       const std::function<void()> &action)
{
    // ACCESS EXCLUSIVE conflicts even with plain reads, so any read of the change counter waits.
    // The lock ends when this function returns, which lets the caller load again afterwards.
    const Session holder(server, "BEGIN; LOCK TABLE own.vantorel_changes IN ACCESS EXCLUSIVE MODE");
    // Without a delay the progress window comes up at once, and the poll below needs it to find
    // the Cancel button.
    form.SetLoadProgressDelay(0);
    QTimer poll;
    poll.setInterval(20);
    // The timer fires only while the action handles the window's events, so an action that blocked
    // them would never be cancelled and would run into the caller's bound.
    QObject::connect(&poll, &QTimer::timeout, &form, [&] {
        // Both are needed: the button must exist, and a lock request must be waiting, or Cancel
        // would hit an earlier step than the wait under test. The query counts waiting requests of
        // the whole server, which fits because this server is the test's own.
        if (form.LoadProgress() != nullptr &&
            server.Value("SELECT count(*) FROM pg_locks WHERE NOT granted") != "0") {
            // Stopped before the click so that Cancel is pressed just once, even if the click
            // handles further events.
            poll.stop();
            form.LoadProgress()->findChild<QPushButton *>()->click();  // its Cancel
        }
    });
    poll.start();
    const auto started = Clock::now();
    action();
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count());
}

TEST_F(OwnServer, OpeningAServerThatHangsLeavesTheWindowAnsweringAndWhatWasShown)
{
    RecordingMessageBoxes boxes;
    MainModule::gConnection = Open(Text("-c statement_timeout=1s"));
    {
        frmMain form(boxes);
        ASSERT_NO_FATAL_FAILURE(ShowA1(form, boxes));
        // Remembered to show that the failed opening neither empties nor rebuilds the tree.
        const std::int32_t nodes = form.PieceListNodes().Count();

        m_server->Freeze(true);
        bool answered = false;
        // A call queued before the click runs only if the click handles the window's events.
        QMetaObject::invokeMethod(
            &form, [&answered] { answered = true; }, Qt::QueuedConnection);
        // Text ends with a semicolon, so the connect timeout can be appended as one more setting.
        // Opening must report failure by its return value as well as by one message.
        EXPECT_FALSE(form.OpenServer(QString::fromStdString(Text("") + "connect_timeout=2;")));
        EXPECT_TRUE(answered) << "the window's events ran while the server was opened";
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].text.find("options="), std::string::npos)
            << "no connection text repeated: " << boxes.calls[0].text;
        EXPECT_EQ(form.PieceListNodes().Count(), nodes) << "what was shown stays";
        EXPECT_FALSE(form.IsLoading());
        m_server->Freeze(false);
    }
    MainModule::gConnection.reset();
}

TEST_F(OwnServer, CancelEndsAClickOrALoadThatWaitsForALock)
{
    RecordingMessageBoxes boxes;
    // A lock timeout of 0 switches that limit off, and the statement timeout of 100 s lies above
    // the 60 s allowed below, so only Cancel can end the wait in time.
    MainModule::gConnection = Open(Text("-c statement_timeout=100s -c lock_timeout=0"));
    {
        frmMain form(boxes);
        ASSERT_NO_FATAL_FAILURE(ShowA1(form, boxes));
        const Node child = form.PieceListNodes().Item(2);
        const std::int32_t nodes = form.PieceListNodes().Count();

        EXPECT_LT(CancelWhileLocked(*m_server, form, [&] { form.tvwPieceList_NodeClick(child); }),
                  60);
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_NE(boxes.calls[0].text.find("tvwPieceList_NodeClick: Reading the PostgreSQL server "
                                           "host=" +
                                           m_server->Host()),
                  std::string::npos)
            << boxes.calls[0].text;
        EXPECT_NE(boxes.calls[0].text.find("was cancelled."), std::string::npos);
        EXPECT_FALSE(form.IsLoading());

        EXPECT_LT(CancelWhileLocked(*m_server, form, [&] { form.cmdLoad_Click(0); }), 60);
        // The count goes from one to two: each cancelled action gives exactly one message, headed
        // by the name of its own handler.
        ASSERT_EQ(boxes.calls.size(), 2u);
        EXPECT_NE(boxes.calls[1].text.find("cmdLoad_Click: Reading the PostgreSQL server"),
                  std::string::npos)
            << boxes.calls[1].text;
        EXPECT_FALSE(form.IsLoading());
        EXPECT_EQ(form.PieceListNodes().Count(), nodes) << "the shown tree stays";

        // The session that held the lock ended with CancelWhileLocked, so the same load now goes
        // through without a third message.
        form.cmdLoad_Click(0);
        EXPECT_EQ(boxes.calls.size(), 2u) << "with the lock gone the load works";
        form.Form_Unload();
    }
    MainModule::gConnection.reset();
}

}  // namespace

namespace {

using namespace serverfixture;

/// 50 readers at once while the schema is imported again and again, alternating between two
/// products: every answer is the one product or the other, whole; never empty, never a mix.
TEST(ServerLoad, FiftyReadersDuringReimportsSeeTheOldOrTheNewProduct)
{
    SKIP_WITHOUT_SERVER();
    const std::string oldFile = WriteJet("load-old", kSql);
    // Differs from the old product in the description of A1 and in all its parts, so an answer
    // that mixed the two, such as Gearbox 2 over Shaft, would equal neither expected text.
    const std::string newFile = WriteJet("load-new", ProductTables() + R"sql(
INSERT INTO PART000 VALUES ('A1', 'Gearbox 2', 'A1'), ('C3', 'Housing', 'C3'),
  ('D4', 'Cover', 'D4');
INSERT INTO BOM000 VALUES ('A1', 'C3', 1), ('A1', 'D4', 4);
)sql");
    Import(oldFile, "load");
    const std::string bom = testsupport::ShellQuoted(Tool("vantorel-bom"));
    // The expected answers are read from the two files and later compared with those from the
    // server character by character, so the output has to be the same for both storages.
    const auto explode = [&](const std::string &database) {
        int status = 0;
        const std::string out = testsupport::RunCommand(
            bom + " --database " + testsupport::ShellQuoted(database) + " explode A1 2>&1",
            &status);
        EXPECT_EQ(status, 0) << out;
        return out;
    };
    const std::string before = explode(oldFile);
    const std::string after = explode(newFile);
    // Equal answers would prove nothing. The check stands before the thread starts because leaving
    // the test with a thread not yet joined would end the whole program.
    ASSERT_NE(before, after);

    // Shared by both threads while they run and therefore atomic. The two counters below are
    // plain: only the importer writes them, and they are read after the join.
    std::atomic<bool> readersDone{false};
    int imports = 0;
    int refused = 0;  // imports that failed: the import waits for readers, in turns
    std::thread importer([&] {
        // Bounded: at most 40 imports, fewer when the readers end first.
        for (int i = 0; i < 40 && !readersDone; ++i) {
            try {
                // The old product is already in place, so the first round, with i = 0, imports the
                // new one and every round changes the content.
                Import(i % 2 == 0 ? newFile : oldFile, "load");
                ++imports;
            } catch (const ado::Error &) {
                ++refused;
            }
        }
    });
    std::string all;
    for (int i = 0; i < 50; ++i) {
        const std::string out = Files().File("load-" + std::to_string(i));
        // Each reader is a background subshell that runs the tool three times in turn, writing the
        // answers to .1, .2 and .3 and adding one line per run to .status. The final wait holds
        // the command until all 50 readers have ended.
        all += "(for n in 1 2 3; do " + bom + " --database " +
               testsupport::ShellQuoted(Server()->Uri("load")) + " explode A1 >" + out +
               ".$n 2>&1; echo $? >>" + out + ".status; done) & ";
    }
    testsupport::RunCommand(all + "wait");
    // Set before the join so that the importer stops after its current round instead of running
    // all 40.
    readersDone = true;
    importer.join();
    EXPECT_GT(imports, 0);
    EXPECT_EQ(refused, 0) << "an import must wait for the readers, never fail against them";
    int olds = 0;
    int news = 0;
    for (int i = 0; i < 50; ++i) {
        const std::string out = Files().File("load-" + std::to_string(i));
        // Three lines of 0 show that all three runs took place and succeeded; a run that failed or
        // is absent changes this text.
        EXPECT_EQ(testsupport::ReadFile(out + ".status"), "0\n0\n0\n") << "reader " << i;
        for (const char *n : {".1", ".2", ".3"}) {
            const std::string answer = testsupport::ReadFile(out + n);
            // A comparison counts as 0 or 1, so with every answer whole the two sums add up to 50
            // * 3 = 150.
            olds += answer == before;
            news += answer == after;
            EXPECT_TRUE(answer == before || answer == after) << "reader " << i << ":\n" << answer;
        }
    }
    std::printf("[          ] %d imports (%d failed); %d old and %d new answers\n", imports,
                refused, olds, news);
}

}  // namespace
