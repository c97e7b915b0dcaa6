#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Damages an intact Jet file the way interrupted writes, bad copies and failing disks do, in
/// a way fully determined by (seed, index), so that every damaged file of a campaign can be
/// made again from its number.
///
/// Each damaged file gets one to four changes. Each change picks a region first and then a
/// page of that kind: the header (page 0, mostly its first 256 bytes), the catalog (the
/// catalog's table definition on page 2 and its data pages), another table definition, a usage
/// map, a data page, or a truncation of the file. Within the page it flips bits, zeroes a run
/// of bytes, writes random bytes, writes an extreme value (0, -1, 0x7FFF..., the page count)
/// into one to four bytes, or zeroes the whole page. The region of the first change names the
/// file's category.
class FileMutator
{
public:
    enum class Region { Header, Catalog, TableDefinition, UsageMap, Data, Truncation, Count };

    struct Result
    {
        std::string bytes;
        Region region = Region::Header;
        std::string description;  // e.g. "catalog p2: zero 17 bytes at 0x1a0"
    };

    /// `bases` are the intact files, in BaseDatabases' order (Jet 3, Jet 4, ACE 12); file
    /// `index` damages base index % bases.size().
    explicit FileMutator(std::vector<std::string> bases);

    Result Mutate(std::uint64_t seed, std::uint64_t index) const;

    static const char *RegionName(Region region);

private:
    std::vector<std::string> m_base;
};
