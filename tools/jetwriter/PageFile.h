#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace jet::detail {

/// A file of fixed-size pages written under a temporary name beside its final path and renamed
/// into place by commit(). Destroying it uncommitted removes the temporary file, so a failed
/// write leaves nothing behind.
class PageFile
{
public:
    /// Creates the temporary file. Throws WriteError when the directory is not writable.
    PageFile(std::string finalPath, std::size_t pageSize);
    ~PageFile();
    PageFile(const PageFile &) = delete;
    PageFile &operator=(const PageFile &) = delete;

    /// Writes one page (pageSize bytes) at its place. Throws WriteError on an I/O error.
    void write(std::uint32_t page, const std::uint8_t *data);

    /// Flushes, closes and renames the file to its final path (replacing an existing file).
    /// Throws WriteError on failure; the temporary file is then removed.
    void commit();

private:
    void discard() noexcept;

    std::string m_finalPath;
    std::string m_tempPath;
    std::size_t m_pageSize;
    int m_fd = -1;
};

}  // namespace jet::detail
