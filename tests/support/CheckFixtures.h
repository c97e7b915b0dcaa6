#pragma once

#include <string>

#include "ProductTables.h"

/// A database that checks clean: P uses S (2), S uses M (3); both plans have a chain of job
/// steps, every resource is named twice, every time parses.
inline std::string CleanCheckSql()
{
    return ProductTables({3}) + R"sql(
INSERT INTO PART000 VALUES ('P', 'Product', 'P'), ('S', 'Sub-assembly', 'S');
INSERT INTO MATL001 VALUES ('M', 'Material', 5);
INSERT INTO BOM000 VALUES ('P', 'S', 2), ('S', 'M', 3);
INSERT INTO PROCPLN000 VALUES ('P', '10'), ('S', '10');
INSERT INTO JOBSTEP000 VALUES
  ('P', '10', 'Cut', '20', 3, '1 min', 'R1', 'R2', NULL, NULL, NULL, NULL),
  ('P', '20', 'Weld', NULL, 3, '2 min', 'R2', NULL, NULL, NULL, NULL, NULL),
  ('S', '10', 'Saw', NULL, 3, '3 min', 'R1', NULL, NULL, NULL, NULL, NULL);
INSERT INTO JS3VR000 VALUES ('P', '10', '5 min');
)sql";
}

/// A database with one planted fault of every kind the check knows: the material key ' M10 '
/// with blanks (so that the line to M10 names an unknown material and ' M10 ' is used by no
/// line), the case twins A and a (a reached by nothing), a part without ID, X whose plan is A,
/// N without a plan row, a line without material, a duplicate line A-M, a Null, a zero and a
/// negative quantity, the BOM loops L1 -> L2 -> L1 and L1 -> L3 -> L1, plan E without first step,
/// plan F whose first step 77 does not exist, chains that loop at a later step (A: 10 -> 20 -> 30
/// -> 20) and at the first (C1: 10 -> 10), a chain that breaks (B1: 10 -> 99), a step without plan,
/// step P 30 that no chain reaches, step G 10 of type 9 (no setup table) naming the resource RONE
/// once, and times that do not parse ("abc" as cycle time, "ca. 5" as setup time).
inline std::string FaultCheckSql()
{
    return ProductTables({3}) + R"sql(
INSERT INTO PART000 VALUES
  ('P', 'Product', 'P'), ('A', 'Assembly', 'A'), ('a', 'Case twin', NULL), (NULL, 'No ID', 'P'),
  ('X', 'Other plan', 'A'), ('N', 'No plan row', 'N');
INSERT INTO MATL001 VALUES ('M', 'Material', 5), (' M10 ', 'Blank key', 3);
INSERT INTO BOM000 VALUES
  ('P', 'A', 1), ('P', 'N', 1), ('P', 'M', NULL),
  ('A', 'M', 2), ('A', 'M10', 1), ('A', NULL, 1), ('A', 'M', 3),
  ('L1', 'L2', 1), ('L2', 'L1', 1), ('L1', 'M', 0), ('L2', 'M', -1), ('L1', 'L3', 1),
  ('L3', 'L1', 1);
INSERT INTO PROCPLN000 VALUES
  ('P', '10'), ('A', '10'), ('C1', '10'), ('B1', '10'), ('E', NULL), ('F', '77'), ('G', '10');
INSERT INTO JOBSTEP000 VALUES
  ('P', '10', 'Cut', '20', 3, '1 min', 'R1', NULL, NULL, NULL, NULL, NULL),
  ('P', '20', 'Weld', NULL, 3, 'abc', 'R1', NULL, NULL, NULL, NULL, NULL),
  ('A', '10', 'A one', '20', 3, '1 min', 'R1', NULL, NULL, NULL, NULL, NULL),
  ('A', '20', 'A two', '30', 3, '1 min', 'R1', NULL, NULL, NULL, NULL, NULL),
  ('A', '30', 'A three', '20', 3, '1 min', 'R1', NULL, NULL, NULL, NULL, NULL),
  ('C1', '10', 'Self', '10', 3, '1 min', 'R1', NULL, NULL, NULL, NULL, NULL),
  ('B1', '10', 'Broken', '99', 3, '1 min', 'R1', NULL, NULL, NULL, NULL, NULL),
  ('P', '30', 'Orphan', NULL, 3, '1 min', 'R1', NULL, NULL, NULL, NULL, NULL),
  (NULL, '40', 'No plan', NULL, 3, '1 min', 'R1', NULL, NULL, NULL, NULL, NULL),
  ('G', '10', 'Typed', NULL, 9, '1 min', 'R1', 'RONE', NULL, NULL, NULL, NULL);
INSERT INTO JS3VR000 VALUES ('P', '10', 'ca. 5'), ('P', '20', '1 min');
)sql";
}

/// Two products reaching the resource CNC through the shared sub-assembly SUB: T1 uses SUB
/// (2); T2 uses SUB (3) and H (1); SUB uses H (4). CNC is named by step 10 of SUB (setup
/// 10 min, cycle 2 min) and step 10 of H (setup 5 min, cycle 1 min).
///
/// And two critical paths: K uses X1 and Y1 (1 each), X1 uses X2, X2 uses X3; every one of
/// them has one operation of 1 min, so the deeper branch X decides. Q uses E1 (2) and E2 (1),
/// each using one material; E1 takes 1 min a unit (2 min for its 2), E2 1 min setup and 3 min
/// a unit (4 min), so the slower branch E2 decides; Q's own step time "soon" does not parse.
inline std::string ResourceAndPathSql()
{
    return ProductTables({3}) + R"sql(
INSERT INTO PART000 VALUES
  ('T1', 'Product one', 'T1'), ('T2', 'Product two', 'T2'), ('SUB', 'Shared', 'SUB'),
  ('H', 'Housing', 'H'), ('K', 'Deep top', 'K'), ('X1', 'X one', 'X1'), ('X2', 'X two', 'X2'),
  ('X3', 'X three', 'X3'), ('Y1', 'Y one', 'Y1'), ('Q', 'Slow top', 'Q'),
  ('E1', 'Fast branch', 'E1'), ('E2', 'Slow branch', 'E2');
INSERT INTO MATL001 VALUES ('m1', 'Material one', 10), ('m2', 'Material two', 10),
  ('m3', 'Material three', 10);
INSERT INTO BOM000 VALUES
  ('T1', 'SUB', 2), ('T2', 'SUB', 3), ('T2', 'H', 1), ('SUB', 'H', 4), ('H', 'm3', 1),
  ('K', 'X1', 1), ('K', 'Y1', 1), ('X1', 'X2', 1), ('X2', 'X3', 1),
  ('Q', 'E1', 2), ('Q', 'E2', 1), ('E1', 'm1', 1), ('E2', 'm2', 1);
INSERT INTO PROCPLN000 VALUES
  ('SUB', '10'), ('H', '10'), ('K', '10'), ('X1', '10'), ('X2', '10'), ('X3', '10'),
  ('Y1', '10'), ('Q', '10'), ('E1', '10'), ('E2', '10');
INSERT INTO JOBSTEP000 VALUES
  ('SUB', '10', 'Mill', NULL, 3, '2 min', 'CNC', NULL, NULL, NULL, NULL, NULL),
  ('H', '10', 'Drill', NULL, 3, '1 min', 'LATHE', ' CNC ', NULL, NULL, NULL, NULL),
  ('K', '10', 'K op', NULL, 3, '1 min', 'R9', NULL, NULL, NULL, NULL, NULL),
  ('X1', '10', 'X1 op', NULL, 3, '1 min', 'R9', NULL, NULL, NULL, NULL, NULL),
  ('X2', '10', 'X2 op', NULL, 3, '1 min', 'R9', NULL, NULL, NULL, NULL, NULL),
  ('X3', '10', 'X3 op', NULL, 3, '1 min', 'R9', NULL, NULL, NULL, NULL, NULL),
  ('Y1', '10', 'Y1 op', NULL, 3, '1 min', 'R9', NULL, NULL, NULL, NULL, NULL),
  ('Q', '10', 'Q op', NULL, 3, 'soon', 'R9', NULL, NULL, NULL, NULL, NULL),
  ('E1', '10', 'E1 op', NULL, 3, '1 min', 'R9', NULL, NULL, NULL, NULL, NULL),
  ('E2', '10', 'E2 op', NULL, 3, '3 min', 'R9', NULL, NULL, NULL, NULL, NULL);
INSERT INTO JS3VR000 VALUES ('SUB', '10', '10 min'), ('H', '10', '5 min'), ('E2', '10', '1 min');
)sql";
}
