#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ProductTables.h"
#include "reports/ReportKind.h"

/// The product database the report and report window tests derive their expectations from by hand:
/// T uses A (twice, 2 and 1), B (3), M1 (0.5, key stored with blanks) and N (Null quantity);
/// A uses M1 (4) and S (1); B uses S (2) and M2 (1.5); S uses M2 (0.25) and M3 (10); N uses M3.
/// S is shared at three places; M2 is a material with an operation of its own. The plans of T,
/// A, S and M2 hold operations with every form of time text.
inline std::string StructureSql()
{
    // Rows in the order each plan's lines are delivered; the setup tables are those of types 0
    // and 3 only, so type 7 has none.
    return ProductTables({0, 3}) + R"sql(
INSERT INTO PART000 VALUES
  ('T', 'Top assembly', 'T'), ('A', 'Frame', 'A'), ('B', 'Drive', 'B'), ('S', 'Shared kit', 'S'),
  ('N', 'Unquantified kit', 'N');
INSERT INTO MATL001 VALUES
  ('M1', 'Sheet, m2', 5), ('M2', 'Bolt', 1), ('M3', 'Washer', 1000);
INSERT INTO BOM000 VALUES
  ('T', 'A', 2), ('T', 'B', 3), ('T', 'A', 1), ('T', ' M1 ', 0.5), ('T', 'N', NULL),
  ('A', 'M1', 4), ('A', 'S', 1),
  ('B', 'S', 2), ('B', 'M2', 1.5),
  ('S', 'M2', 0.25), ('S', 'M3', 10),
  ('N', 'M3', 1);
INSERT INTO PROCPLN000 VALUES ('T', '10'), ('A', '10'), ('S', ' 10 '), ('M2', '10');
INSERT INTO JOBSTEP000 VALUES
  ('T', '10', 'Cut', '20', 3, '1,5 min', 'R1 ', 'R2', NULL, NULL, NULL, NULL),
  ('T', '20', 'Check', '30', 3, '30 s', NULL, '', '  ', NULL, NULL, NULL),
  ('T', '30', 'Paint', NULL, 7, 'abc', NULL, NULL, NULL, NULL, NULL, 'R1'),
  ('A', '10', 'Weld', NULL, 3, '2 Std', NULL, NULL, 'R2', NULL, NULL, NULL),
  ('S', '10', 'Pack', '20', 0, '90 SEC', 'R3', NULL, NULL, NULL, NULL, NULL),
  ('S', '20', 'Seal', '30', 0, '0,25 hr', 'R3', 'R3', NULL, NULL, NULL, NULL),
  ('S', '30', 'Test', NULL, 0, '0.1 h', 'R1', NULL, NULL, NULL, NULL, NULL),
  ('M2', '10', 'Thread', NULL, 3, '3', 'R4', NULL, NULL, NULL, NULL, NULL);
INSERT INTO JS3VR000 VALUES ('T', '10', '10'), ('T', '20', '0.5 h'), ('A', '10', '5 MIN');
INSERT INTO JS0VR000 VALUES ('S', '10', '45 sec'), ('S', '20', '1 hrs'), ('S', '30', 'ca. 5');
)sql";
}

/// A structure with loops of both kinds and text quantities: L uses X (2); X uses Y ("3");
/// Y uses X ("1", back up) and M ("two", not a number) and K (Null); X's chain of job steps
/// J1 -> J2 -> J1 comes back on itself.
inline std::string LoopSql()
{
    std::string tables = ProductTables({0});
    const std::string number = "QUANTITY DOUBLE";
    tables.replace(tables.find(number), number.size(), "QUANTITY TEXT(20)");
    return tables + R"sql(
INSERT INTO PART000 VALUES ('L', 'Loop top', 'L'), ('X', 'Loop X', 'X'), ('Y', 'Loop Y', 'Y');
INSERT INTO MATL001 VALUES ('M', 'Material', 2), ('K', 'Kit', 0);
INSERT INTO BOM000 VALUES
  ('L', 'X', '2'), ('X', 'Y', '3'), ('Y', 'X', '1'), ('Y', 'M', 'two'), ('Y', 'K', NULL);
INSERT INTO PROCPLN000 VALUES ('X', 'J1');
INSERT INTO JOBSTEP000 (PROCPLANID, JSID, NEXTJSID, STEPEXP, RESID1) VALUES
  ('X', 'J1', 'J2', '1 min', 'R'), ('X', 'J2', 'J1', '2 min', 'R');
)sql";
}

/// Every report of a part or resource with the argument of StructureSql() it is tried on:
/// where-used of M2, resource use of R1, the others of T.
inline std::vector<std::pair<reports::ReportKind, std::string>> FixtureReports()
{
    return {{reports::ReportKind::Explode, "T"},
            {reports::ReportKind::Summary, "T"},
            {reports::ReportKind::WhereUsed, "M2"},
            {reports::ReportKind::Routing, "T"},
            {reports::ReportKind::Buildable, "T"},
            {reports::ReportKind::ResourceUse, "R1"},
            {reports::ReportKind::CriticalPath, "T"}};
}

/// The product database of the planning reports (a mix, buildable units, levels), figures
/// derived by hand: P uses S (2), M1 (3) and Q (1); Q, a product of its own, uses S (1) and
/// M2 (4); the shared sub-assembly S uses M1 (1) and M3 (2); Z uses M4 (1, no stock) and M1
/// (Null). On hand: M1 20, M2 10, M3 9, M4 0. Per unit of P: M1 6, M3 6, M2 4; of Q: M1 1,
/// M3 2, M2 4.
inline std::string PlanningSql()
{
    return ProductTables() + R"sql(
INSERT INTO PART000 VALUES
  ('P', 'Pump', 'P'), ('Q', 'Valve', 'Q'), ('S', 'Seal kit', 'S'), ('Z', 'Spare set', 'Z');
INSERT INTO MATL001 VALUES
  ('M1', 'Screw', 20), ('M2', 'Ring', 10), ('M3', 'Gasket', 9), ('M4', 'Label', 0);
INSERT INTO BOM000 VALUES
  ('P', 'S', 2), ('P', 'M1', 3), ('P', 'Q', 1),
  ('Q', 'S', 1), ('Q', 'M2', 4),
  ('S', 'M1', 1), ('S', 'M3', 2),
  ('Z', 'M4', 1), ('Z', 'M1', NULL);
)sql";
}

/// Parts whose IDs and descriptions try to break out of a graph's text: quotes, Graphviz's label
/// escapes, brackets and arrows of DOT, markup of SVG, an entity, a line break. G"1 uses
/// x];n0->n1[label="pwn (1) and a\ (2); x];n0->n1[label="pwn uses &amp;<b> (3).
inline std::string HostileGraphSql()
{
    return ProductTables({0}) + R"sql(
INSERT INTO PART000 VALUES
  ('G"1', 'say "hi" \N \G \l', 'G"1'),
  ('x];n0->n1[label="pwn', '</text></svg><script>alert(1)</script>', 'x];n0->n1[label="pwn');
INSERT INTO MATL001 VALUES ('a\', 'line one' || char(10) || 'line two', 1), ('&amp;<b>', '<!-- &lt; -->', 0);
INSERT INTO BOM000 VALUES
  ('G"1', 'x];n0->n1[label="pwn', 1), ('G"1', 'a\', 2), ('x];n0->n1[label="pwn', '&amp;<b>', 3);
)sql";
}

/// The rows of a structure too wide for a graph of two levels: W uses C1 and C2, each of them
/// `perChild` materials of its own (C1-0 ...).
inline std::string WideGraphRows(int perChild)
{
    std::string sql = "INSERT INTO BOM000 VALUES ('W', 'C1', 1), ('W', 'C2', 1)";
    for (const char *child : {"C1", "C2"}) {
        for (int i = 0; i < perChild; ++i) {
            sql += std::string(", ('") + child + "', '" + child + "-" + std::to_string(i) + "', 1)";
        }
    }
    return sql + ";\n";
}

/// The tables with WideGraphRows(perChild) alone.
inline std::string WideGraphSql(int perChild)
{
    return ProductTables({0}) + WideGraphRows(perChild);
}
