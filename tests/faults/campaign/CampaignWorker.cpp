/*
 * Puts damaged files one after another through a real viewer session and turns each into one
 * tab-separated line. RunOne writes the damaged bytes to a fixed path, notes the file's state,
 * drives the window, derives an outcome from the recorded messages and finally compares the file
 * with the noted state. Run prints each line before it starts the next file, so the output shows
 * how far the process got.
 */
#include "CampaignWorker.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

#include "WindowSession.h"
#include "ado/Connection.h"
#include "ado/Recordset.h"

namespace {

/// Peak resident memory of this process so far, in KiB (VmHWM).
long PeakRssKiB()
{
    // The kernel keeps this mark for the whole life of the process, so within one worker the
    // figure never falls from one file to the next.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return 0;
}

/// Tabs and line breaks would break the line format; the folder varies from run to run.
std::string OneLine(std::string text, const std::string &folder)
{
    // The folder must not be empty: an empty string is found at every position and the loop would
    // not end.
    for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
        text.replace(at, folder.size(), "<dir>");
    for (char &c : text) {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

// The time is compared as well as the bytes, so rewriting the file with identical content still
// counts as a change.
struct FileState
{
    std::string bytes;
    timespec mtime{};
    bool operator==(const FileState &other) const
    {
        return bytes == other.bytes && mtime.tv_sec == other.mtime.tv_sec &&
               mtime.tv_nsec == other.mtime.tv_nsec;
    }
};

// A file that is gone yields no bytes and a zero time, which differs from the state of a file that
// was there.
FileState ReadState(const std::string &path)
{
    FileState state;
    std::ifstream in(path, std::ios::binary);
    state.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) == 0)
        state.mtime = st.st_mtim;
    return state;
}

/// How many of the tables the viewer reads cannot be read whole. The window's lookups fall back
/// to their defaults on such tables without a word, so this shows how often the damage reached
/// the rows rather than the catalog.
int UnreadableTables(frmMain &form)
{
    static const char *const Tables[] = {"PART000",    "MATL001",  "BOM000",  "PROCPLN000",
                                         "JOBSTEP000", "JS3VR000", "JS5VR000"};
    int unreadable = 0;
    for (const char *table : Tables) {
        try {
            form.Connection()->Execute(std::string("SELECT * FROM \"") + table + "\"");
        } catch (const std::exception &) {
            ++unreadable;
        }
    }
    return unreadable;
}

}  // namespace

// Only a reference to the mutator is kept, so it must outlive this object.
CampaignWorker::CampaignWorker(std::string folder, const FileMutator &mutator, std::uint64_t seed)
    : m_folder(std::move(folder)), m_mutator(mutator), m_seed(seed)
{
}

bool CampaignWorker::Run(std::uint64_t from, std::uint64_t to)
{
    for (std::uint64_t i = from; i < to; ++i) {
        const std::string line = RunOne(i);
        if (std::fputs(line.c_str(), stdout) < 0 || std::fflush(stdout) != 0)
            return false;
    }
    return true;
}

std::string CampaignWorker::RunOne(std::uint64_t index)
{
    const FileMutator::Result damaged = m_mutator.Mutate(m_seed, index);
    const std::string path = m_folder + "/qedo.mdb";
    {
        // The inner block closes the stream, so all bytes are on file before the state is noted;
        // truncation removes the tail of a longer predecessor.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(damaged.bytes.data(), std::streamsize(damaged.bytes.size()));
    }
    const FileState before = ReadState(path);
    const auto started = std::chrono::steady_clock::now();

    std::string outcome;
    std::string message;
    int hiddenDamage = 0;
    try {
        // The session lives inside the try block, so its destructor has run before the time is
        // taken and the file is compared.
        WindowSession session(m_folder);
        const bool opened = session.Start();
        if (opened) {
            frmMain &form = *session.Form();
            hiddenDamage = UnreadableTables(form);
            if (form.PartChooser()->count() > 0) {
                session.LoadByHandler(form.PartChooser()->itemText(0).toStdString(), 0);
                const std::int32_t nodes = form.PieceListNodes().Count();
                if (nodes > 1)
                    session.ClickByHandler(nodes);
            }
            session.Close();
        }
        // Read after Close, so that messages shown while closing count too.
        const auto &entries = session.Messages().calls;
        if (!entries.empty())
            message = entries.front().text;
        for (std::size_t k = 1; k < entries.size(); ++k)
            message += " | " + entries[k].text;
        // Stays true without messages. A single message lacking the full path makes the file
        // "unclear", even if the window opened.
        bool clear = true;
        for (const RecordingMessageBoxes::Call &e : entries)
            clear = clear && e.text.find(path) != std::string::npos;
        if (!clear)
            outcome = "unclear";
        else if (opened)
            outcome = entries.empty() ? "opened" : "load error";
        else
            outcome = entries.empty() ? "silent" : "error";
    } catch (const std::exception &e) {
        outcome = "escaped";
        message = e.what();
    } catch (...) {
        outcome = "escaped";
        message = "an exception of unknown type";
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    // Overrides whatever outcome was found, "escaped" included, while the message is kept.
    if (!(ReadState(path) == before))
        outcome = "written";

    // Region names such as "table definition" contain a space, so a reader must split at tabs
    // only.
    return std::to_string(index) + "\t" + outcome + "\t" + FileMutator::RegionName(damaged.region) +
           "\t" + std::to_string(elapsed.count()) + "\t" + std::to_string(PeakRssKiB()) + "\t" +
           OneLine(message, m_folder) + "\t" + OneLine(damaged.description, m_folder) + "\t" +
           std::to_string(hiddenDamage) + "\n";
}
