#pragma once

#include <string>
#include <vector>

namespace bench {

/// The tables that loading a piece list with its operations, building its tree and showing the
/// root's details read: PART000, MATL001, BOM000, PROCPLN000 and JOBSTEP000.
std::vector<std::string> LoadTables();

/// The connection text for the Jet file at `path`.
std::string ConnectionTextFor(const std::string &path);

}  // namespace bench
