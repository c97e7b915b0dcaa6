/*
 * Builds the output under a mkstemp name in the same directory as the final path, so that rename()
 * can replace the old file in one step. Pages may be written in any order, since each goes to the
 * offset of its number. After commit() both the descriptor and the temporary name are cleared, and
 * the destructor's discard() has nothing left to do.
 */
#include "PageFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "jetwriter/JetWriter.h"

namespace jet::detail {

namespace {

std::string systemError(const std::string &what, const std::string &path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

PageFile::PageFile(std::string finalPath, std::size_t pageSize)
    : m_finalPath(std::move(finalPath)), m_pageSize(pageSize)
{
    if (m_finalPath.empty()) {
        throw WriteError("no output file name given");
    }
    std::vector<char> name(m_finalPath.begin(), m_finalPath.end());
    const char suffix[] = ".part-XXXXXX";
    // sizeof counts the terminating NUL, which mkstemp needs at the end of its template.
    name.insert(name.end(), suffix, suffix + sizeof suffix);
    m_fd = ::mkstemp(name.data());
    if (m_fd < 0) {
        throw WriteError(systemError("cannot create", m_finalPath));
    }
    m_tempPath = name.data();
    // mkstemp creates 0600; a database file is as readable as any other the user writes.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(m_fd, 0666 & ~mask);
}

PageFile::~PageFile()
{
    discard();
}

void PageFile::write(std::uint32_t page, const std::uint8_t *data)
{
    const off_t offset = static_cast<off_t>(page) * static_cast<off_t>(m_pageSize);
    std::size_t done = 0;
    // pwrite may store fewer bytes than asked, so the loop goes on behind the part already
    // written.
    while (done < m_pageSize) {
        const ssize_t n =
            ::pwrite(m_fd, data + done, m_pageSize - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            throw WriteError(systemError("cannot write", m_finalPath));
        }
        done += static_cast<std::size_t>(n);
    }
}

void PageFile::commit()
{
    if (::close(m_fd) != 0) {
        m_fd = -1;
        discard();
        throw WriteError(systemError("cannot write", m_finalPath));
    }
    // Marks the descriptor as closed, so that a later discard() skips it.
    m_fd = -1;
    if (std::rename(m_tempPath.c_str(), m_finalPath.c_str()) != 0) {
        // Built before discard(), whose unlink() may change errno.
        const std::string message = systemError("cannot replace", m_finalPath);
        discard();
        throw WriteError(message);
    }
    m_tempPath.clear();
}

void PageFile::discard() noexcept
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

}  // namespace jet::detail
