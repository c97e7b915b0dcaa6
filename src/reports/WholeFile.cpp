/*
 * Replaces a file's content by preparing it under a temporary name in the same folder and renaming
 * it over the target; a target such as a device is written directly instead. The three ways in
 * differ in who produces the content: a byte string, a callback given a descriptor, or a callback
 * given a path. Each first asks KindOf which route applies, and system errors travel as errno
 * values until cleanup is done and Fail throws.
 */
#include "WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace reports {

namespace {

[[noreturn]] void Fail(const std::string &target, const std::string &reason)
{
    throw std::runtime_error("Cannot write " + target + ": " + reason + ".");
}

std::string Reason(int error)
{
    return std::strerror(error);
}

/// The mode a new file gets: 0666 less the umask, read without changing it (umask(2) would
/// change it for a moment for every thread).
mode_t NewFileMode()
{
    // The value is octal: a line "Umask: 0027" gives 0640. Where the file or the line cannot be
    // read, the result is 0644, as for a umask of 022.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            char *end = nullptr;
            const unsigned long mask = std::strtoul(line.c_str() + 6, &end, 8);
            if (end != line.c_str() + 6) {
                return static_cast<mode_t>(0666 & ~mask);
            }
        }
    }
    return 0644;
}

enum class TargetKind { New, Regular, InPlace };

/// What stands at `target` (links followed); fails for a folder or a name that cannot be
/// looked at.
TargetKind KindOf(const std::string &target)
{
    struct stat info = {};
    if (::stat(target.c_str(), &info) != 0) {
        // Only a missing name counts as new, which includes a link that points to nothing; other
        // errors end the write before a temporary file is made.
        if (errno == ENOENT) {
            return TargetKind::New;
        }
        Fail(target, Reason(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        Fail(target, Reason(EISDIR));
    }
    return S_ISREG(info.st_mode) ? TargetKind::Regular : TargetKind::InPlace;
}

/// "<folder>/.<name>." for a temporary name beside `target`; the name is shortened so that
/// the random part still fits in a file name.
std::string TemporaryStem(const std::string &target)
{
    const std::filesystem::path path(target);
    std::string folder = path.parent_path().string();
    // A bare "out.csv" gives "./.out.csv.", so the temporary name lands in the current folder and
    // not in the root.
    if (folder.empty()) {
        folder = ".";
    }
    std::string name = path.filename().string();
    if (name.size() > 100) {
        name.resize(100);
    }
    return folder + "/." + name + ".";
}

void WriteInPlace(const std::string &target, const std::string &bytes)
{
    // Without O_CREAT, a target that vanished since KindOf is an error and not a new file.
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        Fail(target, Reason(errno));
    }
    int error = WholeFile::WriteAll(fd, bytes);
    // A failed close can be the first sign of a lost write, so it counts unless an earlier error
    // is already held. EINTR is let pass: on Linux the descriptor is released all the same.
    if (::close(fd) != 0 && error == 0 && errno != EINTR) {
        error = errno;
    }
    if (error != 0) {
        Fail(target, Reason(error));
    }
}

/// Syncs and closes `fd`, giving the file the mode of a new file; returns the first errno.
int Finish(int fd, int error)
{
    // mkostemp creates the file with mode 0600, which the target would otherwise keep after the
    // rename.
    if (error == 0 && ::fchmod(fd, NewFileMode()) != 0) {
        error = errno;
    }
    // Must come before the caller's rename, so that the target's name does not come to stand for
    // data still unwritten. EINVAL means that the descriptor does not support syncing and is no
    // failure.
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0 && errno != EINTR) {
        error = errno;
    }
    return error;
}

}  // namespace

int WholeFile::WriteAll(int fd, const std::string &bytes)
{
    std::size_t done = 0;
    // If 4 of 10 bytes are taken, the next call starts at offset 4 with 6 left. Empty input makes
    // no call and returns 0.
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

void WholeFile::Write(const std::string &target, const std::string &bytes)
{
    if (KindOf(target) == TargetKind::InPlace) {
        WriteInPlace(target, bytes);
        return;
    }
    std::string temporary = TemporaryStem(target) + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        Fail(target, Reason(errno));
    }
    // WriteAll runs first; if it fails, Finish skips mode and sync, closes the descriptor and
    // hands the same errno back.
    int error = Finish(fd, WriteAll(fd, bytes));
    // Both names are in one folder, so the rename stays within a file system and swaps the file in
    // one step.
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        Fail(target, Reason(error));
    }
}

void WholeFile::WriteStream(const std::string &target, const std::function<void(int fd)> &write)
{
    const bool inPlace = KindOf(target) == TargetKind::InPlace;
    std::string temporary = TemporaryStem(target) + "XXXXXX";
    const int fd = inPlace ? ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC)
                           : ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        Fail(target, Reason(errno));
    }
    std::string reason;
    // The exception is held as text so that the descriptor is closed and the temporary file
    // removed before Fail throws.
    try {
        write(fd);
    } catch (const std::exception &e) {
        reason = e.what();
    }
    if (inPlace) {
        if (::close(fd) != 0 && reason.empty() && errno != EINTR) {
            reason = Reason(errno);
        }
    } else {
        int error = 0;
        if (reason.empty()) {
            error = Finish(fd, 0);
        } else {
            ::close(fd);
        }
        if (reason.empty() && error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) {
            error = errno;
        }
        if (error != 0) {
            reason = Reason(error);
        }
        if (!reason.empty()) {
            ::unlink(temporary.c_str());
        }
    }
    if (!reason.empty()) {
        Fail(target, reason);
    }
}

void WholeFile::WriteByName(const std::string &target,
                            const std::function<void(const std::string &path)> &write)
{
    const TargetKind kind = KindOf(target);
    std::string folder = TemporaryStem(target) + "XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        Fail(target, Reason(errno));
    }
    const std::string file = folder + "/file";
    std::string reason;
    try {
        write(file);
        if (kind == TargetKind::InPlace) {
            std::ifstream in(file, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), {});
            // A file that the writer did not create leaves the stream failed but not at its end,
            // and is reported here before the target is opened.
            if (!in.good() && !in.eof()) {
                throw std::runtime_error("the written file cannot be read back");
            }
            WriteInPlace(target, bytes);
        } else {
            // The writer has used its own handle, so the file is opened again for mode and sync;
            // reading access is enough for both. O_NOFOLLOW refuses a link left at that name.
            const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            int error = fd < 0 ? errno : Finish(fd, 0);
            if (error == 0 && ::rename(file.c_str(), target.c_str()) != 0) {
                error = errno;
            }
            if (error != 0) {
                reason = Reason(error);
            }
        }
    } catch (const std::exception &e) {
        reason = e.what();
        // WriteInPlace's message already names the target.
        const std::string prefix = "Cannot write " + target + ": ";
        // "Cannot write /dev/full: No space left on device." is cut back to "No space left on
        // device", as Fail adds the prefix and the full stop again.
        if (reason.rfind(prefix, 0) == 0) {
            reason = reason.substr(prefix.size());
            if (!reason.empty() && reason.back() == '.') {
                reason.pop_back();
            }
        }
    }
    // Runs after success and failure alike; the error code overload keeps a failed cleanup from
    // throwing in place of the real reason.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!reason.empty()) {
        Fail(target, reason);
    }
}

}  // namespace reports
