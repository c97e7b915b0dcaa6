/*
 * Creates a uniquely named folder for a test and ties its lifetime to the object, which cannot be
 * copied, so two objects never delete the same folder.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace testsupport {

/// A fresh folder under the system's temporary folder, removed with its content at the end.
class TempDir
{
public:
    TempDir()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantorel-test-XXXXXX").string();
        // mkdtemp replaces the six X characters inside `pattern` itself, so the real path can be
        // taken from it only after the call.
        if (!::mkdtemp(pattern.data())) {
            std::abort();
        }
        m_path = pattern;
    }
    ~TempDir()
    {
        std::error_code ec;
        // Gives the owner access again in case a test took it away, since a folder without write
        // permission could not be emptied. Errors go to `ec` because a destructor must not throw.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &Path() const { return m_path; }
    std::string File(const std::string &name) const { return (m_path / name).string(); }
    /// The names of the files it holds.
    std::vector<std::string> Entries() const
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

}  // namespace testsupport
