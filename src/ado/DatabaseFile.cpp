#include "DatabaseFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Error.h"

namespace ado {

bool DatabaseFile::Stat(const std::string &path, FileIdentity &identity, int *error)
{
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0) {
        if (error) {
            *error = errno;
        }
        return false;
    }
    identity.size = static_cast<std::uint64_t>(st.st_size);
    identity.mtimeNs =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    identity.ctimeNs =
        static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    identity.inode = st.st_ino;
    identity.device = st.st_dev;
    return true;
}

DatabaseFile DatabaseFile::Check(const std::string &path)
{
    DatabaseFile file;
    file.path = path;

    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) {
            throw Error("The database file " + path + " does not exist.");
        }
        throw Error("The database file " + path + " cannot be reached (" + std::strerror(err) +
                    ").");
    }
    if (S_ISDIR(st.st_mode)) {
        throw Error("The database file " + path + " is a folder, not a database file.");
    }
    if (!S_ISREG(st.st_mode)) {
        throw Error("The database file " + path + " is not a regular file.");
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        throw Error("The database file " + path + " cannot be read (" + std::strerror(err) + ").");
    }
    unsigned char head[FileHeader::BytesNeeded] = {};
    ssize_t got = 0;
    while (got < static_cast<ssize_t>(sizeof head)) {
        const ssize_t n = ::pread(fd, head + got, sizeof head - static_cast<std::size_t>(got), got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += n;
    }
    const int readErr = errno;
    // The first bytes of the catalog's page 2, at 2 KiB (Jet 3) and 4 KiB (later) pages: on
    // encrypted or encoded pages they are not a table definition's 02 01.
    unsigned char catalog[2][2] = {};
    const bool jet3CatalogRead = ::pread(fd, catalog[0], 2, 2 * 2048) == 2;
    const bool catalogRead = ::pread(fd, catalog[1], 2, 2 * 4096) == 2;
    ::close(fd);
    Stat(path, file.identity);

    if (file.identity.size == 0) {
        throw Error("The database file " + path + " is empty.");
    }
    if (got < 0) {
        throw Error("The database file " + path + " cannot be read (" + std::strerror(readErr) +
                    ").");
    }
    const FileHeader::Verdict verdict =
        FileHeader::Parse(head, static_cast<std::size_t>(got), file.header);
    if (verdict == FileHeader::Verdict::NotJet) {
        throw Error("The database file " + path + " is not a Jet database.");
    }
    file.jetVersion = file.header.version;
    if (verdict == FileHeader::Verdict::UnknownVersion) {
        throw Error("The database file " + path + " has a file format version (" +
                    std::to_string(file.jetVersion) +
                    ") that cannot be read; only Jet 3, Jet 4 and Access 2007 to 2019 files can.");
    }
    const unsigned char *page2 = file.header.version == 0 ? catalog[0] : catalog[1];
    const bool plainCatalog = (file.header.version == 0 ? jet3CatalogRead : catalogRead) &&
                              page2[0] == 0x02 && page2[1] == 0x01;
    // A header that claims encryption over a plain catalog page is damaged, not encrypted: the
    // reader then reports what it finds.
    if (file.header.encrypted && !plainCatalog) {
        throw Error("The database file " + path +
                    " is encrypted; Vantorel cannot open encrypted databases.");
    }
    file.pageSize = file.header.pageSize;
    if (file.identity.size % file.pageSize != 0 || file.identity.size < 2ull * file.pageSize) {
        throw Error("The database file " + path + " is truncated (its size, " +
                    std::to_string(file.identity.size) + " bytes, is not a whole number of " +
                    std::to_string(file.pageSize) + "-byte pages, at least two).");
    }
    return file;
}

}  // namespace ado
