#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TempDir.h"

/// Helpers shared by the tests: files, commands and the real Jet files.
namespace testsupport {

#ifdef VANTOREL_REAL_FILES_DIR
/// The folder of real Jet files written by Jet itself; empty when the build was configured
/// without it.
inline std::filesystem::path RealFilesDir()
{
    return VANTOREL_REAL_FILES_DIR;
}
#endif

inline std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Standard output of a shell command; the exit status in `status`.
inline std::string RunCommand(const std::string &command, int *status = nullptr)
{
    std::string out;
    FILE *p = ::popen(command.c_str(), "r");
    if (!p) {
        return out;
    }
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) {
        out.append(buf, n);
    }
    const int rc = ::pclose(p);
    if (status) {
        *status = rc;
    }
    return out;
}

/// Single-quoted for the shell.
inline std::string ShellQuoted(const std::string &s)
{
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') {
            q += "'\\''";
        } else {
            q += c;
        }
    }
    return q + "'";
}

}  // namespace testsupport
