#pragma once

#include <string>

namespace ado {

/// Tells cheaply whether a file may have changed, so that the caller need not stat it at every
/// query.
///
/// On a local file system it watches the file and its folder with inotify (a change in place, a
/// replacement by rename, a deletion) and answers with one non-blocking read. Where inotify
/// cannot see every change (network and unknown file systems) or cannot be set up, it always
/// answers true, and the caller stats the file each time. Never throws.
class FileWatch
{
public:
    explicit FileWatch(const std::string &path);
    ~FileWatch();
    FileWatch(const FileWatch &) = delete;
    FileWatch &operator=(const FileWatch &) = delete;

    /// True when the file may have changed since the watch was made or since the last call
    /// that returned true (events are consumed by the call).
    bool MayHaveChanged();

    /// Makes the next MayHaveChanged() return true.
    void Invalidate() { m_dirty = true; }

    /// Whether changes are seen through inotify rather than by stat at each call.
    bool Watching() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    bool m_dirty = false;
};

}  // namespace ado
