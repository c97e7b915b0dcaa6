#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>

/// Makes the reader helper wait at one of its named points (a hook of test builds, see
/// VANTOREL_JETREADER_PAUSE in src/ado/jetreader/main.cpp), so that a test acts at exactly that
/// moment of a read instead of racing it with sleeps.
///
/// While the object lives, the first helper that reaches `point` ("start", "row", "end") of
/// `request` ("catalog" or a table name) waits; OnPause runs an action in a thread of its own
/// at that moment and then lets the helper go on. `folder` (made here, removed at the end)
/// holds the files of the handshake.
class ReaderPause
{
public:
    ReaderPause(std::string folder, const std::string &request, const std::string &point)
        : m_folder(std::move(folder))
    {
        std::filesystem::create_directories(m_folder);
        ::setenv("VANTOREL_JETREADER_PAUSE", (request + ":" + point).c_str(), 1);
        ::setenv("VANTOREL_JETREADER_PAUSE_DIR", m_folder.c_str(), 1);
    }
    ~ReaderPause()
    {
        Release();
        Join();
        ::unsetenv("VANTOREL_JETREADER_PAUSE");
        ::unsetenv("VANTOREL_JETREADER_PAUSE_DIR");
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    ReaderPause(const ReaderPause &) = delete;
    ReaderPause &operator=(const ReaderPause &) = delete;

    /// The paused helper's process id once one paused, else 0.
    pid_t PausedPid() const
    {
        std::ifstream in(m_folder + "/paused");
        long pid = 0;
        in >> pid;
        return static_cast<pid_t>(pid);
    }

    /// Waits up to `timeout` for a helper to pause; its process id, or 0.
    pid_t WaitForPause(std::chrono::milliseconds timeout = std::chrono::seconds(60)) const
    {
        const auto until = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (const pid_t pid = PausedPid(); pid > 0) {
                return pid;
            }
            if (m_stop || std::chrono::steady_clock::now() > until) {
                return 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    /// Lets the paused helper (and any later one at the point: only the first pauses) go on.
    void Release() const { std::ofstream(m_folder + "/go").flush(); }

    /// In a thread of its own: waits for the pause, runs `action` with the helper's process id,
    /// then releases the helper unless `release` is false (a stall, or a helper killed).
    void OnPause(std::function<void(pid_t)> action, bool release = true)
    {
        m_thread = std::thread([this, action = std::move(action), release] {
            if (const pid_t pid = WaitForPause(); pid > 0) {
                action(pid);
                m_acted = true;
                if (release) {
                    Release();
                }
            }
        });
    }

    /// Ends the thread of OnPause (call when the read is over). True when its action ran.
    bool Join()
    {
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
        return m_acted;
    }

private:
    std::string m_folder;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_acted{false};
};
