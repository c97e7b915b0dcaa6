#pragma once

#include <string>

/// The product database the report tests derive their expectations from by hand:
/// T uses A (twice, 2 and 1), B (3), M1 (0.5, key stored with blanks) and N (Null quantity);
/// A uses M1 (4) and S (1); B uses S (2) and M2 (1.5); S uses M2 (0.25) and M3 (10); N uses M3.
/// S is shared at three places; M2 is a material with an operation of its own. The plans of T,
/// A, S and M2 hold operations with every form of time text.
std::string StructureSql();

/// A structure with loops of both kinds and text quantities: L uses X (2); X uses Y ("3");
/// Y uses X ("1", back up) and M ("two", not a number) and K (Null); X's chain of job steps
/// J1 -> J2 -> J1 comes back on itself.
std::string LoopSql();
