#pragma once

#include <cstdint>
#include <string>

#include "FileMutator.h"

/// Opens damaged files one after another through the viewer's real start-up path, in this
/// process: qedo.mdb in a folder of its own, MainModule::Main() with the real platform and
/// frmMain (offscreen), then, when the window opened, a read of each table the viewer uses, a
/// load of the first listed part with its operations and a click on its last node, then
/// closing the window.
///
/// Writes one line per file to standard output, flushed at once, so that a watching process
/// knows how far it got when this one dies or hangs:
///   index TAB outcome TAB region TAB milliseconds TAB peak-RSS-KiB TAB message TAB change
///   TAB number of the viewer's tables that could not be read whole (after an open)
/// Outcomes: "opened" (no message), "load error" (opened; the load reported a clear message),
/// "error" (not opened; a clear message), "unclear" (a message that does not name the
/// database), "silent" (not opened and no message), "written" (the file's bytes or time
/// changed), "escaped" (an exception got past every handler). Needs a QApplication.
class CampaignWorker
{
public:
    CampaignWorker(std::string folder, const FileMutator &mutator, std::uint64_t seed);

    /// Runs the files with indexes [from, to). Returns false when writing the lines failed.
    bool Run(std::uint64_t from, std::uint64_t to);

private:
    std::string RunOne(std::uint64_t index);

    std::string m_folder;
    const FileMutator &m_mutator;
    std::uint64_t m_seed;
};
