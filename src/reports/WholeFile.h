#pragma once

#include <functional>
#include <string>

namespace reports {

/// Files written whole or not at all, and never through a name someone else planted: the content
/// goes to a private temporary name in the target's folder (made by mkstemp, or inside a folder
/// made by mkdtemp, so that no existing file or link is ever opened), is synced, gets the mode
/// a new file gets (0666 less the umask) and is renamed over the target. A target that exists
/// and is no regular file (a device such as /dev/stdout, a FIFO) is written in place, as a shell
/// would; a link to a regular file is replaced, not followed.
///
/// Every failure throws std::runtime_error "Cannot write <target>: <reason>." with the system's
/// reason (strerror) or the writer's; the target is then as it was (in place: as far as written)
/// and no temporary file is left behind.
class WholeFile
{
public:
    /// Writes `bytes` to `target`.
    static void Write(const std::string &target, const std::string &bytes);

    /// For writers that only take a file name (libxlsxwriter): `write` gets a path inside a
    /// private folder (mode 0700) in the target's folder and must create that file; a
    /// std::exception it throws becomes the reason of the failure. The file is then moved over
    /// the target (copied for a target that is no regular file).
    static void WriteByName(const std::string &target,
                            const std::function<void(const std::string &path)> &write);

    /// For writers that write as they go: `write` gets an open descriptor of a private
    /// temporary file in the target's folder (of the target itself when it is no regular file)
    /// and writes all to it; a std::exception it throws becomes the reason of the failure, and
    /// the target is then as it was. The file is then renamed over the target.
    static void WriteStream(const std::string &target, const std::function<void(int fd)> &write);

    /// Writes all of `bytes` to the open descriptor `fd`, after short writes and signals too.
    /// Returns 0, or the errno of the failure.
    static int WriteAll(int fd, const std::string &bytes);
};

}  // namespace reports
