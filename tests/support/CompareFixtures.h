#pragma once

#include <string>

#include "ProductTables.h"

/// Two revisions of one product for the comparison tests, whose differences are derived by
/// hand. Before: T uses A (2), B (1), S1 (1), D twice (1 and 1), L (1) and M9 (1); A uses M1 (4);
/// B uses M2 (1); S1 uses M3 (2); D uses M4 (1); L uses M6 (1). Operations: T 10 on R1; A 10 ->
/// 20; B 10 with cycle "2 min"; D 10 on R1 and R2.
inline std::string CompareBeforeSql()
{
    return ProductTables({0}) + R"sql(
INSERT INTO PART000 VALUES ('T', 'Top', 'T'), ('A', 'Frame', 'A'), ('B', 'Drive', 'B'),
  ('S1', 'Kit one', 'S1'), ('S2', 'Kit two', 'S2'), ('D', 'Twice', 'D'), ('L', 'Loop kit', 'L');
INSERT INTO MATL001 VALUES ('M1', 'Sheet', 5), ('M2', 'Bolt', 10), ('M3', 'Nut', 0),
  ('M4', 'Pin', 0), ('M5', 'Clip', 0), ('M6', 'Tape', 0), ('M7', 'Seal', 0), ('M9', 'Old part', 0);
INSERT INTO BOM000 VALUES
  ('T', 'A', 2), ('T', 'B', 1), ('T', 'S1', 1), ('T', 'D', 1), ('T', 'D', 1), ('T', 'L', 1),
  ('T', 'M9', 1),
  ('A', 'M1', 4), ('B', 'M2', 1), ('S1', 'M3', 2), ('D', 'M4', 1), ('L', 'M6', 1);
INSERT INTO PROCPLN000 VALUES ('T', '10'), ('A', '10'), ('B', '10'), ('D', '10');
INSERT INTO JOBSTEP000 VALUES
  ('T', '10', 'Assemble', NULL, 0, '1 h', 'R1', NULL, NULL, NULL, NULL, NULL),
  ('A', '10', 'Weld', '20', 0, '5 min', 'R2', NULL, NULL, NULL, NULL, NULL),
  ('A', '20', 'Grind', NULL, 0, '2 min', 'R2', NULL, NULL, NULL, NULL, NULL),
  ('B', '10', 'Cut', NULL, 0, '2 min', 'R3', NULL, NULL, NULL, NULL, NULL),
  ('D', '10', 'Press', NULL, 0, '1 min', 'R1', 'R2', NULL, NULL, NULL, NULL);
INSERT INTO JS0VR000 VALUES ('A', '10', '10 min');
)sql";
}

/// The next revision: A's M1 line 4 -> 5; B's description "Drive" -> "Drive unit"; M2 on hand
/// 10 -> 12; S1 replaced by S2 (M3 2, M7 1); the second D line 1 -> 3; L uses T too (a loop on
/// this side only); M9 removed and M5 added. Operations: T 10 on R3 instead of R1; 15 "Clean"
/// inserted into A's chain; B 10's cycle "3 min"; D 10 on R2 and R1 (reordered).
inline std::string CompareAfterSql()
{
    return ProductTables({0}) + R"sql(
INSERT INTO PART000 VALUES ('T', 'Top', 'T'), ('A', 'Frame', 'A'), ('B', 'Drive unit', 'B'),
  ('S1', 'Kit one', 'S1'), ('S2', 'Kit two', 'S2'), ('D', 'Twice', 'D'), ('L', 'Loop kit', 'L');
INSERT INTO MATL001 VALUES ('M1', 'Sheet', 5), ('M2', 'Bolt', 12), ('M3', 'Nut', 0),
  ('M4', 'Pin', 0), ('M5', 'Clip', 0), ('M6', 'Tape', 0), ('M7', 'Seal', 0), ('M9', 'Old part', 0);
INSERT INTO BOM000 VALUES
  ('T', 'A', 2), ('T', 'B', 1), ('T', 'S2', 1), ('T', 'D', 1), ('T', 'D', 3), ('T', 'L', 1),
  ('T', 'M5', 1),
  ('A', 'M1', 5), ('B', 'M2', 1), ('S2', 'M3', 2), ('S2', 'M7', 1), ('D', 'M4', 1),
  ('L', 'M6', 1), ('L', 'T', 1);
INSERT INTO PROCPLN000 VALUES ('T', '10'), ('A', '10'), ('B', '10'), ('D', '10');
INSERT INTO JOBSTEP000 VALUES
  ('T', '10', 'Assemble', NULL, 0, '1 h', 'R3', NULL, NULL, NULL, NULL, NULL),
  ('A', '10', 'Weld', '15', 0, '5 min', 'R2', NULL, NULL, NULL, NULL, NULL),
  ('A', '15', 'Clean', '20', 0, '1 min', NULL, NULL, NULL, NULL, NULL, NULL),
  ('A', '20', 'Grind', NULL, 0, '2 min', 'R2', NULL, NULL, NULL, NULL, NULL),
  ('B', '10', 'Cut', NULL, 0, '3 min', 'R3', NULL, NULL, NULL, NULL, NULL),
  ('D', '10', 'Press', NULL, 0, '1 min', 'R2', 'R1', NULL, NULL, NULL, NULL);
INSERT INTO JS0VR000 VALUES ('A', '10', '10 min');
)sql";
}
