#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

/// The processes whose parent is this one (read from /proc), e.g. reader helpers that a test
/// expects to have ended.
inline std::vector<pid_t> ChildProcesses()
{
    std::vector<pid_t> children;
    const pid_t self = ::getpid();
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream status(entry.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("PPid:", 0) == 0) {
                if (std::stol(line.substr(5)) == self) {
                    children.push_back(static_cast<pid_t>(std::stol(name)));
                }
                break;
            }
        }
    }
    return children;
}
