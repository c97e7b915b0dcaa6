#pragma once

#include <libpq-fe.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"

namespace testsupport {

/// A PostgreSQL server of its own for a test program, from the Debian packages (the newest
/// /usr/lib/postgresql/<version>/bin that has the server, as Debian's `postgresql` installs it): a
/// cluster made by initdb in a new folder under /tmp, run by an unprivileged user (nobody when the
/// tests run as root), listening only on a Unix socket in that folder. Stopped and removed by
/// the destructor; a watcher process stops it too when the test program dies without it.
/// The role "postgres" is the superuser (trusted); the role "pwuser" must give its password
/// (scram-sha-256). Throws std::runtime_error with the server's log when anything fails
/// (also when no server is installed: check Available() first).
class PgServer
{
public:
    /// The folder of the newest installed server's programs (initdb, pg_ctl, postgres): Debian's
    /// /usr/lib/postgresql/<version>/bin (or $VANTOREL_POSTGRESQL_DIR/<version>/bin); "" when
    /// no server is installed.
    static const std::string &BinDir()
    {
        static const std::string dir = [] {
            std::string best;
            int bestVersion = -1;
            // VANTOREL_POSTGRESQL_DIR: another folder of <version>/bin folders, for the test
            // that sees the skip without a server.
            const char *root = std::getenv("VANTOREL_POSTGRESQL_DIR");
            std::error_code ec;
            for (const auto &entry : std::filesystem::directory_iterator(
                     root && *root ? root : "/usr/lib/postgresql", ec)) {
                const std::string version = entry.path().filename().string();
                char *end = nullptr;
                const long v = std::strtol(version.c_str(), &end, 10);
                if (version.empty() || *end != '\0' ||
                    !std::filesystem::exists(entry.path() / "bin" / "postgres")) {
                    continue;
                }
                if (v > bestVersion) {
                    bestVersion = static_cast<int>(v);
                    best = (entry.path() / "bin").string();
                }
            }
            return best;
        }();
        return dir;
    }

    /// True when the server programs are installed.
    static bool Available() { return !BinDir().empty(); }

    /// Why a test that needs the server skips, and what to install.
    static constexpr const char *MissingText =
        "PostgreSQL's server is not installed (no /usr/lib/postgresql/<version>/bin/postgres): "
        "scripts/bootstrap --test installs PostgreSQL";

    /// A new cluster, started. With `primary`, a hot standby of it made by pg_basebackup -R.
    explicit PgServer(const PgServer *primary = nullptr)
    {
        if (!Available()) {
            throw std::runtime_error(MissingText);
        }
        char pattern[] = "/tmp/vtpg-XXXXXX";
        if (!::mkdtemp(pattern)) {
            throw std::runtime_error("no temporary folder for the server");
        }
        m_dir = pattern;
        if (::geteuid() == 0) {
            // The server refuses to run as root.
            if (::chown(m_dir.c_str(), 65534, 65534) != 0) {
                throw std::runtime_error("cannot hand the server folder to nobody");
            }
            m_as = "setpriv --reuid=65534 --regid=65534 --clear-groups -- ";
        }
        ::chmod(m_dir.c_str(), 0700);
        if (primary) {
            Run(Bin("pg_basebackup") + " -h " + primary->m_dir + " -p 5432 -U postgres -D " +
                    Data() + " -R -X stream -c fast --no-sync",
                "pg_basebackup");
        } else {
            Run(Bin("initdb") + " -D " + Data() +
                    " -U postgres -A trust -E UTF8 --locale=C.UTF-8 --no-sync",
                "initdb");
            WriteAsServerUser(Data() + "/pg_hba.conf",
                              "local all pwuser scram-sha-256\n"
                              "local all all trust\n"
                              "local replication all trust\n");
        }
        StartWatcher();
        Start();
    }

    ~PgServer()
    {
        Stop();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    PgServer(const PgServer &) = delete;
    PgServer &operator=(const PgServer &) = delete;

    /// The folder of its Unix socket: the value of libpq's host.
    const std::string &Host() const { return m_dir; }

    /// "Provider=PostgreSQL;host=...;port=5432;dbname=postgres;user=...;options=..." with the
    /// search path set to `schema`.
    std::string ConnectionText(const std::string &schema,
                               const std::string &user = "postgres") const
    {
        return "Provider=PostgreSQL;host=" + m_dir + ";port=5432;dbname=postgres;user=" + user +
               ";options='-csearch_path=" + schema + "';";
    }

    /// The same as a postgresql:// URI.
    std::string Uri(const std::string &schema, const std::string &user = "postgres") const
    {
        std::string host;
        for (char c : m_dir) {
            host += c == '/' ? std::string("%2F") : std::string(1, c);
        }
        return "postgresql://" + user + "@" + host + ":5432/postgres?options=-csearch_path%3D" +
               schema;
    }

    /// Runs `sql` as the superuser; throws with the server's message on failure.
    void Exec(const std::string &sql) const
    {
        const std::string conninfo = "host=" + m_dir + " port=5432 dbname=postgres user=postgres";
        PGconn *c = PQconnectdb(conninfo.c_str());
        if (PQstatus(c) != CONNECTION_OK) {
            const std::string why = PQerrorMessage(c);
            PQfinish(c);
            throw std::runtime_error("cannot connect: " + why);
        }
        PGresult *r = PQexec(c, sql.c_str());
        const ExecStatusType st = PQresultStatus(r);
        const std::string why = PQerrorMessage(c);
        PQclear(r);
        PQfinish(c);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
            throw std::runtime_error("SQL failed: " + sql + ": " + why);
        }
    }

    /// Runs each of `statements` in turn in one session of `user`, going on after a failure;
    /// returns each one's error message ("" when it succeeded).
    std::vector<std::string> ExecEach(const std::vector<std::string> &statements,
                                      const std::string &user) const
    {
        const std::string conninfo = "host=" + m_dir + " port=5432 dbname=postgres user=" + user;
        PGconn *c = PQconnectdb(conninfo.c_str());
        if (PQstatus(c) != CONNECTION_OK) {
            const std::string why = PQerrorMessage(c);
            PQfinish(c);
            throw std::runtime_error("cannot connect as " + user + ": " + why);
        }
        std::vector<std::string> errors;
        for (const std::string &sql : statements) {
            PGresult *r = PQexec(c, sql.c_str());
            const ExecStatusType st = PQresultStatus(r);
            errors.push_back(st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK ? ""
                                                                             : PQerrorMessage(c));
            PQclear(r);
        }
        PQfinish(c);
        return errors;
    }

    /// The first value of the first row of `sql`, as text ("" for none).
    std::string Value(const std::string &sql) const
    {
        const std::string conninfo = "host=" + m_dir + " port=5432 dbname=postgres user=postgres";
        PGconn *c = PQconnectdb(conninfo.c_str());
        PGresult *r = PQexec(c, sql.c_str());
        std::string v =
            PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
        PQclear(r);
        PQfinish(c);
        return v;
    }

    void Start()
    {
        if (m_running) {
            return;
        }
        Run(Bin("pg_ctl") + " -D " + Data() + " -l " + Log() + " -w -t 60 -o " +
                ShellQuoted("-k " + m_dir +
                            " -c listen_addresses='' -p 5432 -c fsync=off"
                            " -c synchronous_commit=off -c full_page_writes=off"
                            " -c max_connections=120 -c shared_buffers=32MB") +
                " start",
            "pg_ctl start");
        m_running = true;
    }

    /// Stops the server at once (an immediate shutdown, as when it fails).
    void Stop()
    {
        if (!m_running) {
            return;
        }
        Run(Bin("pg_ctl") + " -D " + Data() + " -m immediate -w stop", "pg_ctl stop", false);
        m_running = false;
    }

    /// Stops (SIGSTOP) or resumes (SIGCONT) the server's every process, its sessions' included,
    /// as a server that hangs: connections stay open, nothing answers.
    void Freeze(bool frozen) const
    {
        const std::string pid = ReadFile(Data() + "/postmaster.pid");
        const pid_t postmaster = static_cast<pid_t>(std::atol(pid.c_str()));
        if (postmaster <= 0) {
            return;  // not running
        }
        const int signal = frozen ? SIGSTOP : SIGCONT;
        for (const auto &entry : std::filesystem::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos) {
                continue;
            }
            // /proc/PID/stat: "pid (comm) state ppid ...", comm may hold blanks.
            const std::string stat = ReadFile(entry.path().string() + "/stat");
            const std::size_t close = stat.rfind(')');
            if (close == std::string::npos) {
                continue;
            }
            const pid_t parent = static_cast<pid_t>(std::atol(stat.c_str() + close + 4));
            if (parent == postmaster) {
                ::kill(static_cast<pid_t>(std::atol(name.c_str())), signal);
            }
        }
        ::kill(postmaster, signal);
    }

private:
    std::string Data() const { return m_dir + "/data"; }
    std::string Log() const { return m_dir + "/server.log"; }
    std::string Bin(const std::string &name) const { return m_as + BinDir() + "/" + name; }

    void Run(const std::string &command, const std::string &what, bool mustWork = true) const
    {
        int status = 0;
        const std::string out = RunCommand("LC_ALL=C.UTF-8 " + command + " 2>&1", &status);
        if (status != 0 && mustWork) {
            throw std::runtime_error(what + " failed: " + out + "\n" + ReadFile(Log()));
        }
    }

    void WriteAsServerUser(const std::string &path, const std::string &text) const
    {
        WriteFile(path, text);
        if (::geteuid() == 0 && ::chown(path.c_str(), 65534, 65534) != 0) {
            throw std::runtime_error("cannot hand " + path + " to nobody");
        }
    }

    /// Stops the server (SIGQUIT: immediate shutdown) once this process is gone.
    void StartWatcher() const
    {
        const std::string script =
            "while kill -0 " + std::to_string(::getpid()) +
            " 2>/dev/null; do sleep 1; done; "
            "kill -QUIT $(head -1 " +
            Data() + "/postmaster.pid 2>/dev/null) 2>/dev/null; sleep 2; rm -rf " + m_dir;
        RunCommand("setsid sh -c " + ShellQuoted(script) + " >/dev/null 2>&1 </dev/null &");
    }

    std::string m_dir;
    std::string m_as;
    bool m_running = false;
};

}  // namespace testsupport
