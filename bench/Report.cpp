/*
 * Prints benchmark results to standard output as tab-separated rows and figure lines, and turns
 * raw numbers into short texts for them. Callers format their own times and sizes first and pass
 * the texts in; nothing here compares a value with its goal.
 */
#include "Report.h"

#include <cstdio>

namespace bench {

void Report::Figure(const std::string &name, const std::string &ours, const std::string &reference,
                    double value, const std::string &op, double goal)
{
    const std::string v = Number(value), g = Number(goal, 2);
    std::printf("row\t%s\t%s\t%s\t%s\t%s %s\n", name.c_str(), ours.c_str(), reference.c_str(),
                v.c_str(), op.c_str(), g.c_str());
    std::printf("figure %s %s goal %s %s\n", name.c_str(), v.c_str(), op.c_str(), g.c_str());
    // Flushing after each result keeps it visible at once even when the output goes to a pipe,
    // which is otherwise buffered.
    std::fflush(stdout);
}

void Report::Note(const std::string &name, const std::string &ours, const std::string &reference)
{
    std::printf("row\t%s\t%s\t%s\t-\t-\n", name.c_str(), ours.c_str(), reference.c_str());
    std::fflush(stdout);
}

std::string Report::Time(double seconds)
{
    char buffer[64];
    if (seconds >= 1)
        std::snprintf(buffer, sizeof buffer, "%.2f s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(buffer, sizeof buffer, "%.1f ms", seconds * 1e3);
    else
        std::snprintf(buffer, sizeof buffer, "%.2f us", seconds * 1e6);
    return buffer;
}

// Expects seconds for a single unit, already divided by the caller: 2.5e-7 with "row" gives 250
// ns/row.
std::string Report::PerUnit(double seconds, const char *unit)
{
    char buffer[64];
    if (seconds >= 1e-3)
        std::snprintf(buffer, sizeof buffer, "%.2f ms/%s", seconds * 1e3, unit);
    else if (seconds >= 1e-6)
        std::snprintf(buffer, sizeof buffer, "%.2f us/%s", seconds * 1e6, unit);
    else
        std::snprintf(buffer, sizeof buffer, "%.0f ns/%s", seconds * 1e9, unit);
    return buffer;
}

// Sizes below one MiB are in KiB, however small: 1536 gives 1.5 KiB and 512 gives 0.5 KiB.
std::string Report::Bytes(double bytes)
{
    char buffer[64];
    if (bytes >= 1024.0 * 1024.0)
        std::snprintf(buffer, sizeof buffer, "%.1f MiB", bytes / (1024.0 * 1024.0));
    else
        std::snprintf(buffer, sizeof buffer, "%.1f KiB", bytes / 1024.0);
    return buffer;
}

std::string Report::Number(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

}  // namespace bench
