#pragma once

#include <filesystem>
#include <string>

namespace productgen::test {

/// A path in the temporary folder, unique to this test process, removed on destruction.
class TempFile
{
public:
    explicit TempFile(const std::string &suffix);
    ~TempFile();
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;

    const std::string &Path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace productgen::test
