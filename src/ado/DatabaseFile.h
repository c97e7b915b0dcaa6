#pragma once

#include <cstdint>
#include <string>

namespace ado {

/// What identifies one state of a file on disk: a change to any part means the file was
/// replaced or rewritten.
struct FileIdentity
{
    std::uint64_t size = 0;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;
    std::uint64_t inode = 0;
    std::uint64_t device = 0;
    bool operator==(const FileIdentity &) const = default;
};

/// A Jet database file as checked before it is read.
struct DatabaseFile
{
    std::string path;  // absolute
    FileIdentity identity;
    int jetVersion = 0;  // 0 Jet 3, 1 Jet 4
    std::uint32_t pageSize = 0;
    std::uint64_t PageCount() const { return pageSize ? identity.size / pageSize : 0; }

    /// Checks that `path` names a readable, complete Jet 3 or Jet 4 file (page 0 signature,
    /// whole pages, at least two). Reads only the first bytes; never writes.
    /// Throws Error naming the full path: missing, a folder, not a regular file, unreadable,
    /// empty, not a Jet database, an unsupported version, truncated.
    static DatabaseFile Check(const std::string &path);

    /// The current identity of the file at `path`; false when it cannot be stat'ed.
    static bool Stat(const std::string &path, FileIdentity &identity, int *error = nullptr);
};

}  // namespace ado
