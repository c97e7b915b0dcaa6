#pragma once

#include <initializer_list>
#include <string>

/// CREATE TABLE statements for every table the viewer reads, with the declared types of a real
/// product database, and a setup table JS<type>VR000 for each of `setupTypes`. Test fixtures
/// add their rows to these.
inline std::string ProductTables(std::initializer_list<int> setupTypes = {3})
{
    std::string sql = R"sql(
CREATE TABLE PART000 (PARTID TEXT(20), DESCR TEXT(50), PROCPLANID TEXT(20));
CREATE TABLE MATL001 (MATERIALID TEXT(20), DESCR TEXT(50), QUONHAND DOUBLE);
CREATE TABLE BOM000 (PROCPLANID TEXT(20), MATERIALID TEXT(20), QUANTITY DOUBLE);
CREATE TABLE PROCPLN000 (PROCPLANID TEXT(20), FIRSTJS TEXT(20));
CREATE TABLE JOBSTEP000 (PROCPLANID TEXT(20), JSID TEXT(20), DESCR TEXT(50), NEXTJSID TEXT(20),
  TYPE SMALLINT, STEPEXP TEXT(20), RESID1 TEXT(20), RESID2 TEXT(20), RESID3 TEXT(20),
  RESID4 TEXT(20), RESID5 TEXT(20), RESID6 TEXT(20));
)sql";
    for (const int type : setupTypes) {
        sql += "CREATE TABLE JS" + std::to_string(type) +
               "VR000 (PROCPLANID TEXT(20), JSID TEXT(20), STIMEXP TEXT(20));\n";
    }
    return sql;
}
