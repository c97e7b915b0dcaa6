#pragma once

#include <ostream>
#include <string>

#include "BomCommandLine.h"

/// What vantorel-bom does with a command line that parsed: opens the database, checks the part,
/// runs the report and writes it to the descriptor `out` or to --output. Returns the exit
/// status: 0 success; 2 the --demand file cannot be read or holds a bad record (named with its
/// line); 3 the database cannot be opened or read (the data layer's message, naming
/// the file); 4 the part (or a product of the mix, or the resource) is not in the database
/// ("Part X is not in <file>."); 6 the report counts findings (check) and has rows, written as
/// any report; 1 the output
/// cannot be written ("Cannot write <file>: <reason>.", "Cannot write the report to standard
/// output: <reason>.") or holds a figure beyond the range of numbers (named, nothing written).
/// The command graph writes the structure graph (reports::GraphDot, laid out as SVG by
/// reports::GraphLayout with --format svg); a graph too large for drawing, or one Graphviz cannot
/// lay out, gives its message and status 1, nothing written. Messages go to `err`; progress too,
/// when `progressToErr` (a terminal) and the command runs longer than a second. Output to a file is
/// written whole or not at all (reports::WholeFile).
int RunBomTool(const BomCommandLine &line, const std::string &defaultDatabase, int out,
               std::ostream &err, bool progressToErr);

/// Writes `text` to the descriptor `out` (standard output); returns false after writing
/// "Cannot write <what> to standard output: <reason>." to `err`.
bool WriteToStandardOutput(int out, const std::string &text, const std::string &what,
                           std::ostream &err);
