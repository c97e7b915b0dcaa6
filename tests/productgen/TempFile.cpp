/*
 * Builds a path from process id, running number and suffix without creating the file; the
 * destructor removes it if present and ignores errors.
 */
#include "TempFile.h"

#include <unistd.h>

#include <atomic>

namespace productgen::test {

TempFile::TempFile(const std::string &suffix)
{
    static std::atomic<int> counter{0};
    m_path =
        (std::filesystem::temp_directory_path() /
         ("productgen-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + suffix))
            .string();
}

TempFile::~TempFile()
{
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
}

}  // namespace productgen::test
