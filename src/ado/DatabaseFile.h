#pragma once

#include <cstdint>
#include <string>

#include "FileHeader.h"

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

/// A Jet or Access database file as checked before it is read.
struct DatabaseFile
{
    std::string path;  // absolute
    FileIdentity identity;
    int jetVersion = 0;  // the header's version byte: 0 Jet 3, 1 Jet 4, 2..6 ACE 12..17
    std::uint32_t pageSize = 0;
    FileHeader header;
    std::uint64_t PageCount() const { return pageSize ? identity.size / pageSize : 0; }
    /// The format as the user knows it, e.g. "Access 2007 database (ACE 12)".
    std::string FormatName() const { return header.FormatName(); }
    /// Whether a database password is set (Jet 4 and older files are still read).
    bool HasPassword() const { return header.hasPassword; }

    /// Checks that `path` names a readable, complete Jet 3, Jet 4 or ACE 12 to 17 file, whatever
    /// its name ends with (page 0 signature and version, not encrypted, whole pages, at least
    /// two). Reads only the first page; never writes.
    /// Throws Error naming the full path: missing, a folder, not a regular file, unreadable,
    /// empty, not a Jet database, an unsupported version, encrypted or encoded, truncated.
    static DatabaseFile Check(const std::string &path);

    /// The current identity of the file at `path`; false when it cannot be stat'ed.
    static bool Stat(const std::string &path, FileIdentity &identity, int *error = nullptr);
};

}  // namespace ado
