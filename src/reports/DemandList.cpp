/*
 * Turns written demand into a list of parts and units and refuses text it cannot read exactly.
 * ReadCsv loads a file into memory and hands it to FromCsv, which splits it into records, checks
 * the number with Units and merges repeated parts through Add. Failures leave as Error, with field
 * text passed through Quoted before it enters a message. Nothing is kept between calls: the demand
 * lives in the caller's vector or in the one returned.
 */
#include "DemandList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace reports {

// Searches the list from the front on each call, so the order of first mention is kept, at a cost
// that grows with the number of distinct parts.
void DemandList::Add(std::vector<ReportOptions::Demand> &demand, const std::string &part,
                     double units)
{
    for (ReportOptions::Demand &product : demand) {
        if (product.part == part) {
            product.units += units;
            return;
        }
    }
    demand.push_back({part, units});
}

bool DemandList::Units(const std::string &text, double &units)
{
    // The character filter comes first because strtod also accepts signs, exponents, hexadecimal,
    // leading blanks, "inf" and "nan"; "1e3" and "-2" end here.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) {
        return false;
    }
    char *end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The end test refuses what the filter lets through: "1.2.3" stops at the second point and "."
    // converts nothing. A very long row of digits overflows to infinity and fails isfinite.
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0 ||
        value > MaxUnits) {
        return false;
    }
    units = value;
    return true;
}

std::string DemandList::Quoted(const std::string &text)
{
    constexpr std::size_t kShown = 60;
    std::string quoted = "\"";
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        // Counts bytes that start a UTF-8 character, so the cut falls between characters. The 61st
        // start finds the counter at 60 and adds the dots; an escape such as \x1b counts as one
        // character though it shows four.
        if ((c & 0xC0) != 0x80 && characters++ == kShown) {
            quoted += "...";
            break;
        }
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            quoted += escaped;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "\"";
}

std::vector<ReportOptions::Demand> DemandList::FromCsv(const std::string &text,
                                                       const std::string &source)
{
    std::vector<ReportOptions::Demand> demand;
    std::size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::size_t line = 1;
    bool first = true;
    auto fail = [&](std::size_t where, const std::string &what) {
        throw Error(source + " line " + std::to_string(where) + ": " + what + ".");
    };
    while (at < text.size()) {
        // A quoted field may span lines, so messages name the line where the record began, not the
        // one reached when the mistake is noticed.
        const std::size_t recordLine = line;
        std::vector<std::string> fields(1);
        bool quoted = false;
        bool end = false;
        while (at < text.size() && !end) {
            const char c = text[at++];
            if (quoted) {
                // Must be tested before the closing quote: inside quotes "" stands for one quote,
                // so "a""b" reads as a"b.
                if (c == '"' && at < text.size() && text[at] == '"') {
                    fields.back() += '"';
                    ++at;
                } else if (c == '"') {
                    quoted = false;
                } else {
                    line += c == '\n' ? 1 : 0;
                    fields.back() += c;
                }
            } else if (c == '"') {
                quoted = true;
            } else if (c == ',') {
                fields.emplace_back();
            } else if (c == '\n') {
                ++line;
                end = true;
            } else if (c == '\r' && at < text.size() && text[at] == '\n') {
                // the LF ends the record
            } else {
                fields.back() += c;
            }
        }
        if (quoted) {
            fail(recordLine, "a quoted field is not closed");
        }
        // Leaves `first` set, so a header is still recognised after blank lines.
        if (fields.size() == 1 && fields[0].empty()) {
            continue;
        }
        const bool header = first && fields.size() == 2 && [&] {
            std::string name = fields[1];
            for (char &c : name) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            return name == "units";
        }();
        first = false;
        if (header) {
            continue;
        }
        if (fields.size() != 2) {
            fail(recordLine,
                 "expected two fields, part and units, found " + std::to_string(fields.size()));
        }
        if (fields[0].empty()) {
            fail(recordLine, "the part is empty");
        }
        double units = 0;
        if (!Units(fields[1], units)) {
            fail(recordLine, "the units of " + Quoted(fields[0]) + " are " + Quoted(fields[1]) +
                                 ", not a positive number of at most 1e15");
        }
        Add(demand, fields[0], units);
        // Counted after Add, so repeated parts do not use up the limit.
        if (demand.size() > MaxProducts) {
            fail(recordLine, "more than " + std::to_string(MaxProducts) + " products");
        }
    }
    if (demand.empty()) {
        throw Error(source + " holds no product (a record of part and units per product).");
    }
    return demand;
}

std::vector<ReportOptions::Demand> DemandList::ReadCsv(const std::string &path)
{
    auto fail = [&path](const std::string &reason) {
        throw Error("Cannot read " + path + ": " + reason + ".");
    };
    // O_NONBLOCK keeps the open of a named pipe without a writer from hanging; the S_ISREG test
    // then turns it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        fail(std::strerror(errno));
    }
    std::string text;
    struct stat status = {};
    // Failures are collected here and thrown after the close, because fail() throws and would
    // leave the descriptor open. The errno text is taken at once, before close can change errno.
    std::string reason;
    if (::fstat(fd, &status) != 0) {
        reason = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        reason = "not a regular file";
    } else {
        char buffer[65536];
        while (reason.empty()) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                reason = std::strerror(errno);
            } else if (got == 0) {
                // The size is checked on the bytes actually read, before they are appended, so a
                // file that grows meanwhile is still held to the limit.
                break;
            } else if (text.size() + static_cast<std::size_t>(got) > MaxFileBytes) {
                reason =
                    "it holds more than " + std::to_string(MaxFileBytes / (1024 * 1024)) + " MB";
            } else {
                text.append(buffer, static_cast<std::size_t>(got));
            }
        }
    }
    ::close(fd);
    if (!reason.empty()) {
        fail(reason);
    }
    return FromCsv(text, path);
}

}  // namespace reports
