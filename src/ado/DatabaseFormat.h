#pragma once

#include <string>

namespace ado {

/// The format of a database file as its header tells it: "Jet 3", "Jet 4", "ACE 12" (Access
/// 2007) to "ACE 17"; "ACE" for a later ACE version, "unknown" for a file that cannot be read or
/// holds no Jet/ACE signature. Reads the first 21 bytes; never throws, never writes.
std::string DatabaseFormat(const std::string &path);

}  // namespace ado
