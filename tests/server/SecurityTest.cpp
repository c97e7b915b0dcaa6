// Security: a SELECT-only role suffices, passwords come only from libpq's own sources and never
// appear in a message, and each kind of failure gives one clear message.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ProductTables.h"
#include "ServerFixture.h"
#include "TestSupport.h"
#include "ado/Error.h"

namespace {

using namespace serverfixture;

const std::string kSql = ProductTables() + R"sql(
INSERT INTO PART000 VALUES ('A1', 'Gearbox', 'A1'), ('B2', 'Shaft', 'B2');
INSERT INTO BOM000 VALUES ('A1', 'B2', 2);
INSERT INTO PROCPLN000 VALUES ('A1', '10');
INSERT INTO JOBSTEP000 (PROCPLANID, JSID, DESCR, TYPE) VALUES ('A1', '10', 'Saw', 3);
)sql";

/// A loopback port that nothing listens on.
int FreePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

class Security : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (Server()) {
            Import(WriteJet("security", kSql), "sec");
            Server()->Exec(
                "CREATE ROLE reader LOGIN; GRANT USAGE ON SCHEMA sec TO reader;"
                " GRANT SELECT ON ALL TABLES IN SCHEMA sec TO reader;"
                " CREATE ROLE pwuser LOGIN PASSWORD 'right-Secret-42'; GRANT USAGE ON SCHEMA sec"
                " TO pwuser; GRANT SELECT ON ALL TABLES IN SCHEMA sec TO pwuser;");
        }
    }
};

TEST_F(Security, ARoleThatMayOnlySelectReadsEverything)
{
    SKIP_WITHOUT_SERVER();
    const std::string expected = ModelText(Open(Server()->ConnectionText("sec")), "A1");
    EXPECT_EQ(ModelText(Open(Server()->ConnectionText("sec", "reader")), "A1"), expected);
    EXPECT_EQ(ModelText(Open(Server()->Uri("sec", "reader")), "A1"), expected);
    EXPECT_EQ(Server()->Value("SELECT has_table_privilege('reader', 'sec.\"PART000\"', 'UPDATE')"),
              "f");
}

TEST_F(Security, ThePasswordComesFromThePasswordFile)
{
    SKIP_WITHOUT_SERVER();
    const std::string passfile = Files().File("pgpass");
    const auto withPassword = [&](const std::string &password) -> std::string {
        testsupport::WriteFile(passfile, "*:*:*:pwuser:" + password + "\n");
        ::chmod(passfile.c_str(), 0600);
        ::setenv("PGPASSFILE", passfile.c_str(), 1);
        std::string message;
        try {
            Open(Server()->ConnectionText("sec", "pwuser"));
        } catch (const ado::Error &e) {
            message = e.Description();
        }
        ::unsetenv("PGPASSFILE");
        return message;
    };
    EXPECT_EQ(withPassword("right-Secret-42"), "");
    const std::string wrong = withPassword("wrong-Secret-17");
    EXPECT_NE(wrong.find("cannot be reached"), std::string::npos) << wrong;
    EXPECT_NE(wrong.find("password authentication failed for user \"pwuser\""), std::string::npos)
        << wrong;
    EXPECT_EQ(wrong.find("Secret"), std::string::npos) << wrong;
}

struct MessageCase
{
    const char *name;
    std::string (*text)();
    const char *expected;  // part of the message
};

const MessageCase kMessages[] = {
    {"PasswordInText", [] { return Server()->ConnectionText("sec") + "password=hunter2-Secret;"; },
     "The connection text holds a password; give it in the PostgreSQL password file"},
    {"PasswordInUri",
     [] { return std::string("postgresql://pwuser:hunter2-Secret@localhost/postgres"); },
     "The PostgreSQL address holds a password"},
    {"UndecodablePasswordInUri",
     [] { return std::string("postgresql://viewer:S3cr%ZZet-Secret@localhost/postgres"); },
     "The PostgreSQL address holds a password; give it in the PostgreSQL password file"},
    {"SslPasswordInText",
     [] { return Server()->ConnectionText("sec") + "sslpassword=hunter2-Secret;"; },
     "The connection text holds a password"},
    {"SslPasswordInUri", [] { return Server()->Uri("sec") + "&sslpassword=hunter2-Secret"; },
     "The PostgreSQL address holds a password"},
    {"ProviderTypo",
     [] { return "Provider=PostgresSQL;host=" + Server()->Host() + ";password=hunter2-Secret"; },
     "The provider \"PostgresSQL\" is not available"},
    {"ProviderKeyTypo",
     [] { return "Provder=PostgreSQL;host=" + Server()->Host() + ";password=hunter2-Secret"; },
     "The connection text names no provider."},
    {"SchemeTypo", [] { return std::string("postgresq://viewer:hunter2-Secret@localhost/db"); },
     "The address names no database this program opens"},
    {"UnknownKeyword", [] { return std::string("Provider=PostgreSQL;hots=db1;"); },
     "sets \"hots\", which is not a PostgreSQL connection keyword"},
    {"UnreachableHost",
     [] {
         return "Provider=PostgreSQL;host=127.0.0.1;port=" + std::to_string(FreePort()) +
                ";connect_timeout=5;dbname=postgres";
     },
     "The PostgreSQL server host=127.0.0.1 port="},
    {"NoSuchSchema", [] { return Server()->ConnectionText("missing_schema"); },
     "has no schema to read: its search path names none that exists"},
};

class Messages : public testing::TestWithParam<MessageCase>
{
};

TEST_P(Messages, OneClearMessageAndNoSecret)
{
    SKIP_WITHOUT_SERVER();
    const auto c = ado::Connection::Create();
    try {
        c->Open(GetParam().text());
        FAIL() << "opened";
    } catch (const ado::Error &e) {
        EXPECT_NE(e.Description().find(GetParam().expected), std::string::npos) << e.Description();
        EXPECT_EQ(e.Description().find("Secret"), std::string::npos) << e.Description();
        EXPECT_EQ(e.Description().find('\n'), std::string::npos) << e.Description();
    }
    EXPECT_EQ(c->State(), 0);
}

INSTANTIATE_TEST_SUITE_P(Server, Messages, testing::ValuesIn(kMessages),
                         [](const auto &param) { return std::string(param.param.name); });

/// Who imports the schema that a role that may only read attacks.
struct ImporterCase
{
    const char *name;
    const char *importer;
    const char *grantsToImporter;  // run as the superuser before the import
};

const ImporterCase kImporters[] = {
    {"Superuser", "postgres", ""},
    {"OrdinaryOwner", "importer_role",
     "CREATE ROLE importer_role LOGIN; GRANT CREATE ON DATABASE postgres TO importer_role"},
};

class ChangeTriggerAttack : public testing::TestWithParam<ImporterCase>
{
};

/// The change trigger's function, attached by a reader to tables of its own, must run nothing
/// of the reader's with the importer's rights, and a writer's changes must still be counted.
TEST_P(ChangeTriggerAttack, AReadOnlyRoleGainsNoRights)
{
    SKIP_WITHOUT_SERVER();
    const ImporterCase &c = GetParam();
    const std::string schema = std::string("attack_") + c.importer;
    const std::string spy = "spy_" + std::string(c.importer);
    const std::string writer = "writer_" + std::string(c.importer);
    if (*c.grantsToImporter) {
        Server()->Exec(c.grantsToImporter);
    }
    Import(WriteJet(schema, kSql), schema, c.importer);
    const std::string qualified = schema + ".\"PART000\"";
    Server()->Exec("CREATE ROLE " + spy + " LOGIN; CREATE ROLE " + writer + " LOGIN");
    const std::vector<std::string> granted = Server()->ExecEach(
        {"GRANT USAGE ON SCHEMA " + schema + " TO " + spy + ", " + writer,
         "GRANT SELECT ON ALL TABLES IN SCHEMA " + schema + " TO " + spy + ", " + writer,
         "GRANT UPDATE ON " + qualified + " TO " + writer},
        c.importer);
    for (const std::string &error : granted) {
        ASSERT_EQ(error, "");
    }
    const std::string data = Server()->Value(
        "SELECT string_agg(t::text, ';' ORDER BY t::text) FROM " + qualified + " t");
    const std::string counter =
        Server()->Value("SELECT counter FROM " + schema + ".vantorel_changes");

    const std::vector<std::string> errors = Server()->ExecEach(
        {"CREATE TEMP TABLE vantorel_changes (import_id text, counter bigint)",
         "INSERT INTO pg_temp.vantorel_changes VALUES ('x', 0)",
         "CREATE FUNCTION pg_temp.grab() RETURNS trigger LANGUAGE plpgsql AS $$"
         " BEGIN"
         " BEGIN ALTER ROLE " +
             spy +
             " SUPERUSER; EXCEPTION WHEN OTHERS THEN NULL; END;"
             " BEGIN INSERT INTO " +
             qualified +
             " VALUES ('EVIL', 'evil', 'EVIL');"
             " EXCEPTION WHEN OTHERS THEN NULL; END;"
             " RETURN NULL; END $$",
         "CREATE TRIGGER grab AFTER UPDATE ON pg_temp.vantorel_changes"
         " FOR EACH STATEMENT EXECUTE FUNCTION pg_temp.grab()",
         "CREATE TEMP TABLE bait (x int)",
         "CREATE TRIGGER bait AFTER INSERT ON pg_temp.bait FOR EACH STATEMENT EXECUTE FUNCTION " +
             schema + ".vantorel_count_change()",
         "INSERT INTO pg_temp.bait VALUES (1)"},
        spy);
    EXPECT_NE(errors[5].find("permission denied for function " + schema + ".vantorel_count_change"),
              std::string::npos)
        << errors[5];
    EXPECT_EQ(Server()->Value("SELECT rolsuper::text FROM pg_roles WHERE rolname = '" + spy + "'"),
              "false");
    EXPECT_EQ(Server()->Value("SELECT has_table_privilege('" + spy + "', '" + qualified +
                              "', 'INSERT')::text"),
              "false");
    EXPECT_EQ(Server()->Value("SELECT has_function_privilege('" + spy + "', '" + schema +
                              ".vantorel_count_change()', 'EXECUTE')::text"),
              "false");
    EXPECT_EQ(Server()->Value("SELECT string_agg(t::text, ';' ORDER BY t::text) FROM " + qualified +
                              " t"),
              data);
    EXPECT_EQ(Server()->Value("SELECT counter FROM " + schema + ".vantorel_changes"), counter);

    // A writer that may change a table, and nothing else, still raises the counter.
    const std::vector<std::string> written = Server()->ExecEach(
        {"UPDATE " + qualified + " SET \"DESCR\" = 'Changed' WHERE \"PARTID\" = 'B2'"}, writer);
    EXPECT_EQ(written[0], "");
    EXPECT_EQ(Server()->Value("SELECT counter FROM " + schema + ".vantorel_changes"),
              std::to_string(std::stoll(counter) + 1));
}

INSTANTIATE_TEST_SUITE_P(Server, ChangeTriggerAttack, testing::ValuesIn(kImporters),
                         [](const auto &param) { return std::string(param.param.name); });

std::string Program(const char *name)
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

/// The command-line tools given texts with a secret: a message without it, a failure status.
TEST(SecretsOnTheCommandLine, NoToolRepeatsThem)
{
    SKIP_WITHOUT_SERVER();
    for (const std::string &text : {
             std::string("postgresql://viewer:S3cr%ZZet-Secret@localhost/postgres"),
             Server()->ConnectionText("sec") + "sslpassword=hunter2-Secret;",
             "Provider=PostgresSQL;host=" + Server()->Host() + ";password=hunter2-Secret",
             "Provder=PostgreSQL;host=" + Server()->Host() + ";password=hunter2-Secret",
         }) {
        for (const std::string &command :
             {testsupport::ShellQuoted(Program("vantorel-bom")) + " --database " +
                  testsupport::ShellQuoted(text) + " explode A1",
              testsupport::ShellQuoted(Program("vantorel-import")) + " " +
                  testsupport::ShellQuoted(DemoFile()) + " " + testsupport::ShellQuoted(text) +
                  " --schema secret_cli"}) {
            int status = 0;
            const std::string out = testsupport::RunCommand(command + " 2>&1", &status);
            EXPECT_NE(status, 0) << command << "\n" << out;
            EXPECT_FALSE(out.empty()) << command;
            EXPECT_EQ(out.find("Secret"), std::string::npos) << command << "\n" << out;
            EXPECT_EQ(out.find("S3cr"), std::string::npos) << command << "\n" << out;
        }
    }
    EXPECT_EQ(Server()->Value("SELECT count(*) FROM pg_namespace WHERE nspname = 'secret_cli'"),
              "0");
}

TEST_F(Security, AMissingTableIsNamed)
{
    SKIP_WITHOUT_SERVER();
    const auto c = Open(Server()->ConnectionText("sec"));
    try {
        c->Execute("SELECT * FROM NOPE");
        FAIL() << "no error";
    } catch (const ado::Error &e) {
        EXPECT_EQ(e.Description(), "The database PostgreSQL server host=" + Server()->Host() +
                                       " port=5432 dbname=postgres user=postgres has no table "
                                       "named NOPE.");
    }
}

}  // namespace

namespace {

TEST(ServerMemory, MoreDataThanTheMirrorTakesIsOneMessageNamingTheServer)
{
    SKIP_WITHOUT_SERVER();
    Server()->Exec(
        "CREATE SCHEMA big; CREATE TABLE big.\"BIG\" (\"NOTE\" text);"
        " INSERT INTO big.\"BIG\" SELECT repeat('x', 100000) FROM generate_series(1, 40)");
    ::setenv("VANTOREL_MIRROR_LIMIT_MB", "2", 1);
    const auto c = ado::Connection::Create();
    std::string message;
    try {
        c->Open(serverfixture::Server()->ConnectionText("big"));
    } catch (const ado::Error &e) {
        message = e.Description();
    }
    ::unsetenv("VANTOREL_MIRROR_LIMIT_MB");
    EXPECT_EQ(message, "The PostgreSQL server host=" + serverfixture::Server()->Host() +
                           " port=5432 dbname=postgres user=postgres holds more data than "
                           "Vantorel can read (BIG).");
    EXPECT_EQ(c->State(), 0);
}

}  // namespace
