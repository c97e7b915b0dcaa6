#pragma once

#include <string>

#include "TestSupport.h"
#include "jetwriter/JetWriter.h"

/// Small product databases written by our own Jet writer from readable SQL.
namespace fixtures {

/// A few rows of each value kind, with the cases that readers get wrong: Null beside the empty
/// text, surrounding spaces, non-ASCII text, identifiers that differ only in case.
inline const char *ProductSql = R"sql(
CREATE TABLE PART000 (PARTID TEXT(20), DESCR TEXT(60), PROCPLANID TEXT(20));
INSERT INTO PART000 VALUES ('A1', 'Gearbox', 'A1');
INSERT INTO PART000 VALUES ('a1', 'lower-case twin', 'a1');
INSERT INTO PART000 VALUES ('B2', NULL, 'B2');
INSERT INTO PART000 VALUES ('C3', '', NULL);
INSERT INTO PART000 VALUES ('  D4  ', '  spaced  ', 'D4');
INSERT INTO PART000 VALUES ('E5', 'Größe 5 € – Maß', 'E5');

CREATE TABLE MATL001 (MATERIALID TEXT(20), DESCR TEXT(60), QUONHAND DOUBLE);
INSERT INTO MATL001 VALUES ('M1', 'Bolt', 1250.5);
INSERT INTO MATL001 VALUES ('M2', 'Nut', NULL);
INSERT INTO MATL001 VALUES ('M3', 'Washer', -0.25);

CREATE TABLE BOM000 (PROCPLANID TEXT(20), MATERIALID TEXT(20), QUANTITY DOUBLE);
INSERT INTO BOM000 VALUES ('A1', 'M1', 4);
INSERT INTO BOM000 VALUES ('A1', 'M2', 8);
INSERT INTO BOM000 VALUES ('A1', 'B2', 1);

CREATE TABLE JOBSTEP000 (PROCPLANID TEXT(20), JSID TEXT(10), DESCR TEXT(40), NEXTJSID TEXT(10),
                         TYPE SMALLINT, STEPEXP TEXT(20), SEQ INTEGER);
INSERT INTO JOBSTEP000 VALUES ('A1', '10', 'Saw', '20', 3, '1.5', 100000);
INSERT INTO JOBSTEP000 VALUES ('A1', '20', 'Drill', NULL, -12, NULL, -2147483648);

CREATE TABLE JS3VR000 (PROCPLANID TEXT(20), JSID TEXT(10), STIMEXP TEXT(20));
INSERT INTO JS3VR000 VALUES ('A1', '10', '0.25');
)sql";

/// The format as a test name: "Jet3", "Jet4", "Ace12".
inline std::string FormatName(jet::Format format)
{
    switch (format) {
        case jet::Format::Jet3:
            return "Jet3";
        case jet::Format::Jet4:
            return "Jet4";
        case jet::Format::Ace12:
            return "Ace12";
    }
    return "?";
}

/// The formats our writer makes, for tests that run on each.
inline constexpr jet::Format AllFormats[] = {jet::Format::Jet3, jet::Format::Jet4,
                                             jet::Format::Ace12};

inline std::string Write(const testsupport::TempDir &dir, const std::string &sql,
                         jet::Format format, const std::string &name = "qedo.mdb")
{
    const std::string path = dir.File(name);
    jet::WriteFromSqlScript(sql, path, format);
    return path;
}

inline std::string ConnectionTextFor(const std::string &path)
{
    return "Provider=Microsoft.Jet.OLEDB.3.51;Data Source=" + path + ";";
}

}  // namespace fixtures
