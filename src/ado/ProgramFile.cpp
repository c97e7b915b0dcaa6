#include "ProgramFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "Error.h"

namespace ado {

namespace {

[[noreturn]] void Undetermined(const std::string &why)
{
    throw Error("The folder of the running program cannot be determined (" + why + ").");
}

}  // namespace

std::string ProgramFile::Folder()
{
    std::vector<char> buf(4096);
    ssize_t n = 0;
    for (;;) {
        n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) {
            Undetermined(std::string("/proc/self/exe: ") + std::strerror(errno));
        }
        if (static_cast<std::size_t>(n) < buf.size()) {
            break;
        }
        if (buf.size() >= (1u << 20)) {
            Undetermined("its path is too long");
        }
        buf.resize(buf.size() * 2);
    }
    const std::string path(buf.data(), static_cast<std::size_t>(n));
    // The kernel follows the program file when it is moved, and appends " (deleted)" to the path
    // of one removed: comparing the files catches that, and anything else in its place.
    struct stat running
    {
    };
    struct stat named
    {
    };
    if (path.empty() || path.front() != '/' || ::stat("/proc/self/exe", &running) != 0 ||
        ::stat(path.c_str(), &named) != 0 || running.st_dev != named.st_dev ||
        running.st_ino != named.st_ino) {
        Undetermined("the program file was deleted after it started");
    }
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace ado
