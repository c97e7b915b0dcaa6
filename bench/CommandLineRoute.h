#pragma once

#include <string>
#include <vector>

namespace bench {

/// What an engineer does without the viewer, as the argument vector of one sqlite3 process:
/// the five tables a load reads exported with mdb-export into sqlite3 in memory, the indexes
/// the query uses, and one recursive query that writes the indented piece list of `part` in
/// the Jet file `path`, with every plan's operations, as "ID, Description" per node, to the
/// file `out` (the descriptions joined to the tree: the fastest of the variants in
/// docs/benchmarks.md). The tree is the window's, byte for byte (bench_window checks it).
std::vector<std::string> CommandLineRoute(const std::string &path, const std::string &part,
                                          const std::string &out);

}  // namespace bench
