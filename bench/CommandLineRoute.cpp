/*
 * Builds, without running it, the argument vector for one sqlite3 process. The arguments stand in
 * the order they must take effect: the imports fill the tables, the indexes need those tables, the
 * output settings follow, and the query comes last, so its rows go to the chosen file.
 */
#include "CommandLineRoute.h"

#include "LoadTables.h"
#include "Measure.h"

namespace bench {

std::vector<std::string> CommandLineRoute(const std::string &path, const std::string &part,
                                          const std::string &out)
{
    std::vector<std::string> argv = {"/usr/bin/sqlite3", "-batch", "-csv", ":memory:"};
    for (const std::string &table : bench::LoadTables()) {
        argv.push_back("-cmd");
        // The leading bar makes .import read a command's output; a shell runs that command, hence
        // the shell quoting of the path.
        argv.push_back(".import \"|mdb-export " + bench::ShellQuote(path) + " " + table + "\" " +
                       table);
    }
    // The indexes the query uses (the viewer's others, tried too, only cost their building):
    // the lookups of a part, a material, a plan's lines and a plan's step.
    std::string sql =
        "CREATE INDEX ix1 ON PART000(PARTID);"
        "CREATE INDEX ix2 ON MATL001(MATERIALID);"
        "CREATE INDEX ix3 ON BOM000(PROCPLANID);"
        "CREATE INDEX ix4 ON JOBSTEP000(PROCPLANID, JSID);";
    // A quote inside an SQL literal is doubled: O'1 becomes 'O''1'.
    std::string quotedPart = "'";
    for (char c : part)
        quotedPart += c == '\'' ? std::string("''") : std::string(1, c);
    quotedPart += "'";
    argv.push_back("-cmd");
    argv.push_back(sql);
    argv.push_back("-cmd");
    argv.push_back(".mode list");
    argv.push_back("-cmd");
    argv.push_back(".output " + out);
    // Sorting by path gives tree order. Each level appends a letter and ten padded digits, so a
    // parent, being a prefix, precedes its children, component lines (A, by rowid) precede
    // operations (B, by position), and 2 precedes 10. At depth 2, hex(zeroblob(2)) is 0000, which
    // becomes four spaces.
    sql = R"sql(
WITH RECURSIVE
chain(plan, js, pos) AS (
  SELECT PROCPLANID, trim(FIRSTJS, ' '), 0 FROM PROCPLN000 WHERE trim(FIRSTJS, ' ') <> ''
  UNION ALL
  SELECT c.plan, trim(j.NEXTJSID, ' '), c.pos + 1 FROM chain c
    JOIN JOBSTEP000 j ON j.PROCPLANID = c.plan AND j.JSID = c.js
    WHERE trim(j.NEXTJSID, ' ') <> ''),
tree(kind, id, plan, depth, path) AS (
  SELECT 0, )sql" +
          quotedPart + R"sql(, '', 0, ''
  UNION ALL
  SELECT 0, trim(b.MATERIALID, ' '), t.id, t.depth + 1, t.path || 'A' || printf('%010d', b.rowid)
    FROM tree t JOIN BOM000 b ON b.PROCPLANID = t.id
    WHERE t.kind = 0 AND trim(b.MATERIALID, ' ') <> ''
  UNION ALL
  SELECT 1, c.js, c.plan, t.depth + 1, t.path || 'B' || printf('%010d', c.pos)
    FROM tree t JOIN chain c ON c.plan = t.id WHERE t.kind = 0)
SELECT replace(hex(zeroblob(t.depth)), '00', '  ') || t.id || ', ' ||
  CASE WHEN t.kind = 1 THEN coalesce(trim(j.DESCR, ' '), '')
  ELSE coalesce(nullif(trim(p.DESCR, ' '), ''), nullif(trim(m.DESCR, ' '), ''), t.id) END
FROM tree t
LEFT JOIN JOBSTEP000 j ON t.kind = 1 AND j.PROCPLANID = t.plan AND j.JSID = t.id
LEFT JOIN PART000 p ON t.kind = 0 AND p.PARTID = t.id
LEFT JOIN MATL001 m ON t.kind = 0 AND m.MATERIALID = t.id
ORDER BY t.path;
)sql";
    argv.push_back(sql);
    return argv;
}

}  // namespace bench
