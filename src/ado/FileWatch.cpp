#include "FileWatch.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace ado {

namespace {

// File systems whose changes all pass through this kernel, so inotify sees every one of them.
// Network and FUSE file systems can change behind its back.
bool IsLocalFileSystem(const std::string &path)
{
    struct statfs fs
    {
    };
    if (::statfs(path.c_str(), &fs) != 0) {
        return false;
    }
    switch (static_cast<unsigned long>(fs.f_type)) {
        case 0xEF53UL:      // ext2, ext3, ext4
        case 0x58465342UL:  // xfs
        case 0x9123683EUL:  // btrfs
        case 0x01021994UL:  // tmpfs
        case 0x794C7630UL:  // overlayfs
        case 0xF2F52010UL:  // f2fs
        case 0x2FC12FC1UL:  // zfs
        case 0x3153464AUL:  // jfs
        case 0x52654973UL:  // reiserfs
            return true;
        default:
            return false;
    }
}

}  // namespace

FileWatch::FileWatch(const std::string &path)
{
    if (!IsLocalFileSystem(path)) {
        return;
    }
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        return;
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const bool watched =
        ::inotify_add_watch(
            fd, path.c_str(),
            IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF) >= 0 &&
        ::inotify_add_watch(fd, folder.empty() ? "/" : folder.c_str(),
                            IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO) >= 0;
    if (!watched) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

FileWatch::~FileWatch()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

bool FileWatch::MayHaveChanged()
{
    if (m_fd < 0) {
        return true;
    }
    bool changed = m_dirty;
    m_dirty = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n > 0) {
            // Any event on the file or in its folder: let the caller compare the file's state.
            changed = true;
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // EAGAIN: nothing more queued. Any other error: the watch cannot be trusted any longer.
        if (n < 0 && errno != EAGAIN) {
            ::close(m_fd);
            m_fd = -1;
            return true;
        }
        return changed;
    }
}

}  // namespace ado
