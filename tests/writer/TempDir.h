/*
 * Makes a uniquely named directory under the system's temporary path and deletes it with its
 * content on destruction, so paths taken from it are of use only while the object lives.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace writertest {

/// A fresh directory, removed with its content when the object goes.
class TempDir
{
public:
    TempDir()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "writer-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, hence the writable string. On failure m_path stays
        // empty and the destructor removes nothing.
        if (char *p = ::mkdtemp(pattern.data())) {
            m_path = p;
        }
    }
    ~TempDir()
    {
        std::error_code ignored;
        if (!m_path.empty()) {
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    // A copy would delete the same directory a second time.
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    std::string file(const std::string &name) const { return (m_path / name).string(); }
    const std::filesystem::path &path() const { return m_path; }
    /// The names of the files it holds.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto &e : std::filesystem::directory_iterator(m_path)) {
            names.push_back(e.path().filename().string());
        }
        return names;
    }

private:
    std::filesystem::path m_path;
};

}  // namespace writertest
