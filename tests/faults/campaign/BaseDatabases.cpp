/*
 * Builds one fixed product structure from an SQL script and writes it in three database formats,
 * returning the bytes of each file. The script and the format table are constant, and the time
 * stamp is pinned before writing, so that a damaged file can be made again later from its seed and
 * number alone. The format table sets the order of both the names and the bytes, so an index means
 * the same file in either list.
 */
#include "BaseDatabases.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "jetwriter/JetWriter.h"

namespace BaseDatabases {

// Part i has the children 2i+1 and 2i+2: P00 holds P01 and P02, while P29 holds only P59 because
// 60 is out of range. Each of P00 to P29 also gets two materials, the second stored with a blank
// on either side and a Null quantity. The CASE for descriptions tests for long texts first, so P13
// gets 245 characters although 13 % 7 = 6 would make it Null. Steps J1 and J3 have type 3 and J2
// has type 5, and J3 ends the chain with a Null successor.
const std::string &Sql()
{
    // Sixty parts in a binary tree below P00 (five levels), three materials per part, a chain
    // of three job steps per plan with types 3 and 5, and every tenth text long.
    static const std::string sql = R"sql(
CREATE TABLE PART000 (PARTID TEXT(20), DESCR TEXT(255), PROCPLANID TEXT(20));
CREATE TABLE MATL001 (MATERIALID TEXT(20), DESCR TEXT(100), QUONHAND DOUBLE);
CREATE TABLE BOM000 (PROCPLANID TEXT(20), MATERIALID TEXT(20), QUANTITY DOUBLE);
CREATE TABLE PROCPLN000 (PROCPLANID TEXT(20), FIRSTJS TEXT(20));
CREATE TABLE JOBSTEP000 (PROCPLANID TEXT(20), JSID TEXT(20), DESCR TEXT(100), NEXTJSID TEXT(20),
  TYPE SMALLINT, STEPEXP TEXT(20), RESID1 TEXT(20), RESID2 TEXT(20), RESID3 TEXT(20),
  RESID4 TEXT(20), RESID5 TEXT(20), RESID6 TEXT(20));
CREATE TABLE JS3VR000 (PROCPLANID TEXT(20), JSID TEXT(20), STIMEXP TEXT(20));
CREATE TABLE JS5VR000 (PROCPLANID TEXT(20), JSID TEXT(20), STIMEXP TEXT(20));

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 59)
INSERT INTO PART000 SELECT printf('P%02d', i),
  CASE WHEN i % 10 = 3 THEN 'Long ' || hex(zeroblob(120)) WHEN i % 7 = 6 THEN NULL
       ELSE printf('Part %d', i) END,
  printf('P%02d', i) FROM n;

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 39)
INSERT INTO MATL001 SELECT printf('M%02d', i), printf('Material %d', i),
  CASE WHEN i % 9 = 4 THEN NULL ELSE i * 2.5 END FROM n;

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 29)
INSERT INTO BOM000 SELECT printf('P%02d', i), printf('P%02d', 2 * i + 1), 1 FROM n
  UNION ALL SELECT printf('P%02d', i), printf('P%02d', 2 * i + 2), 2 FROM n WHERE 2 * i + 2 < 60
  UNION ALL SELECT printf('P%02d', i), printf('M%02d', (i * 7) % 40), 0.5 FROM n
  UNION ALL SELECT printf('P%02d', i), printf(' M%02d ', (i * 7 + 1) % 40), NULL FROM n;

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 29)
INSERT INTO PROCPLN000 SELECT printf('P%02d', i), 'J1' FROM n;

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 29),
  s(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM s WHERE k < 3)
INSERT INTO JOBSTEP000 SELECT printf('P%02d', i), 'J' || k, printf('Step %d of P%02d', k, i),
  CASE WHEN k < 3 THEN 'J' || (k + 1) END, CASE WHEN k % 2 = 1 THEN 3 ELSE 5 END,
  printf('%d min', k * 4), 'R' || k, CASE WHEN i % 2 = 0 THEN 'R9' END, NULL, NULL, NULL,
  CASE WHEN k = 2 THEN 'R6' END FROM n, s;

INSERT INTO JS3VR000 SELECT PROCPLANID, JSID, '10 min' FROM JOBSTEP000 WHERE TYPE = 3;
INSERT INTO JS5VR000 SELECT PROCPLANID, JSID, '2 h' FROM JOBSTEP000 WHERE TYPE = 5;
)sql";
    return sql;
}

namespace {

// The position in this table is the index that callers use, so a reordering changes which base a
// given index stands for.
const struct
{
    const char *name;
    jet::Format format;
} Formats[] = {{"base-jet3.mdb", jet::Format::Jet3},
               {"base-jet4.mdb", jet::Format::Jet4},
               {"base-ace12.accdb", jet::Format::Ace12}};

}  // namespace

const std::vector<std::string> &FileNames()
{
    // Filled on the first call and kept, so the returned reference stays valid for the rest of the
    // program.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto &f : Formats)
            n.push_back(f.name);
        return n;
    }();
    return names;
}

// Leaves the files in `folder` as well as returning their bytes. SOURCE_DATE_EPOCH stays set in
// this process afterwards and is inherited by processes that are started with its environment.
std::vector<std::string> Write(const std::string &folder)
{
    // The writer stamps the creation time into the catalog; a fixed one makes every run of a
    // campaign damage the very same bytes.
    ::setenv("SOURCE_DATE_EPOCH", "1766016000", 1);
    std::vector<std::string> files;
    for (const auto &f : Formats) {
        const std::string path = folder + "/" + f.name;
        jet::WriteFromSqlScript(Sql(), path, f.format);
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that cannot be opened has its fail bit set without the end-of-file bit, which is
        // the case caught here; otherwise it would pass as an empty base.
        if (!in.good() && !in.eof())
            throw std::runtime_error("cannot read back " + path);
        files.push_back(std::move(bytes));
    }
    return files;
}

}  // namespace BaseDatabases
