#pragma once

#include <ostream>
#include <string>

#include "BomCommandLine.h"

/// What vantorel-bom does with a command line that parsed: opens the database, checks the part,
/// runs the report and writes it. Returns the exit status: 0 success; 3 the database cannot be
/// opened or read (the data layer's message, naming the file); 4 the part is not in the
/// database ("Part X is not in <file>."); 1 the output cannot be written. Messages go to `err`;
/// progress too, when `progressToErr` (a terminal) and the command runs longer than a second.
/// Output to a file is written whole or not at all.
int RunBomTool(const BomCommandLine &line, const std::string &defaultDatabase, std::ostream &out,
               std::ostream &err, bool progressToErr);
