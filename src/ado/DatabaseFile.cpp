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
    if (file.header.encrypted) {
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
