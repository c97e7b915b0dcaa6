#pragma once

#include <string>
#include <vector>

namespace ado {

/// A library that data access uses, for the program's About box.
struct LibraryInfo
{
    std::string name;
    std::string version;
    std::string licence;
};

/// SQLite (the version linked), libmdb of MDB Tools and GLib (the versions built against; the
/// reader helper process links them).
std::vector<LibraryInfo> Libraries();

}  // namespace ado
