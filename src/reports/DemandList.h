#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "ReportOptions.h"

namespace reports {

/// A mix of products for the summary (ReportOptions::demand): read from the command line's
/// PART=UNITS words or from a CSV file of part and units.
class DemandList
{
public:
    /// Thrown for a demand that cannot be read; what() names the file, the line and what is
    /// wrong, with any text of the file shown quoted, control characters escaped and cut.
    class Error : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    /// The most units one product is given, as for --units.
    static constexpr double MaxUnits = 1e15;
    /// The most bytes a demand file may hold, and the most products in a mix.
    static constexpr std::size_t MaxFileBytes = 16 * 1024 * 1024;
    static constexpr std::size_t MaxProducts = 100000;

    /// Adds `units` of `part` to `demand`: to its row when the part is there already (the same
    /// ID, as stored), as a new row at the end otherwise.
    static void Add(std::vector<ReportOptions::Demand> &demand, const std::string &part,
                    double units);

    /// Reads a positive number of units ("20", "2.5"; at most MaxUnits) into `units`; false,
    /// `units` untouched, for any other text.
    static bool Units(const std::string &text, double &units);

    /// The demand of a CSV text (RFC 4180: fields may be quoted; LF or CRLF line ends; UTF-8,
    /// a leading byte-order mark skipped): one record per product, its part and its units; an
    /// empty record is skipped, and a first record whose second field is "units" (any case) is
    /// a header. Repeated parts are summed (Add). Throws Error naming `source` and the line for
    /// a record without two fields, an empty part, units that are not a positive number, an
    /// open quote, more than MaxProducts products or no product at all.
    static std::vector<ReportOptions::Demand> FromCsv(const std::string &text,
                                                      const std::string &source);

    /// FromCsv of the file at `path`; throws Error "Cannot read <path>: <reason>." when it
    /// cannot be read, is no regular file or holds more than MaxFileBytes.
    static std::vector<ReportOptions::Demand> ReadCsv(const std::string &path);

    /// `text` for a message: in quotes, control characters as \xNN, cut after 60 characters.
    static std::string Quoted(const std::string &text);
};

}  // namespace reports
