#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

/// Runs a damaged-file campaign in worker processes (this program started again in worker
/// mode), each over a batch of file numbers, several at once, and watches them: a worker that
/// dies counts a crash for the file it was on, one that reports nothing for hangSeconds is
/// killed with everything it started and counts a hang; either way a new worker goes on with
/// the next file. Prints the counts per outcome and region, the slowest file, the peak memory
/// of the workers and every message that is not clear.
class CampaignCoordinator
{
public:
    struct Options
    {
        std::uint64_t count = 300;
        std::uint64_t seed = 1;
        int jobs = 2;
        std::uint64_t batch = 25;
        int hangSeconds = 30;
        std::string program;  // this executable
        std::string workDir;  // holds the base files and the workers' folders
        std::string saveDir;  // when set, crashing, hanging and unclear files are kept here
    };

    explicit CampaignCoordinator(Options options);

    /// Runs the campaign. Returns 0 when no file crashed, hung, was written to, let an
    /// exception escape or failed without a message; 1 otherwise; 2 when it could not run.
    int Run();

private:
    struct Totals
    {
        std::map<std::string, std::map<std::string, std::uint64_t>> byOutcome;  // outcome, region
        std::map<std::string, std::uint64_t> unclear;                           // message, count
        std::map<std::string, std::uint64_t> messages;                          // message, count
        std::uint64_t files = 0;
        long slowestMs = 0;
        std::uint64_t slowestIndex = 0;
        long peakRssKiB = 0;
        std::uint64_t openedWithUnreadableTables = 0;
    };

    void Record(const std::string &line);
    void RecordFailure(std::uint64_t index, const std::string &outcome, const std::string &why);
    void SaveFile(std::uint64_t index, const std::string &outcome);
    void PrintSummary() const;

    Options m_options;
    Totals m_totals;
    std::vector<std::string> m_bases;  // the intact files' bytes
};
