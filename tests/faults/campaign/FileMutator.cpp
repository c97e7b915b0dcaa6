/*
 * Turns an intact database file into a damaged one, using nothing but the seed and the index as
 * input. Mutate seeds its own Random, picks the base file, then draws a number of changes; for
 * each it draws a region, lets PagesOf find the pages of that kind, and damages one of them in
 * place. Changes build on each other in the same bytes, so a later one must respect an earlier
 * truncation. Every draw advances the one generator, so adding, removing or reordering a draw
 * changes the files that existing numbers stand for.
 */
#include "FileMutator.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

/// SplitMix64: small, fast and the same on every platform (unlike the standard distributions).
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next()
    {
        // The state only moves on by a constant; the mixing works on the copy z. Unsigned
        // arithmetic wraps, which the algorithm relies on.
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, n); n > 0.
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }

private:
    std::uint64_t m_state;
};

std::string Hex(std::size_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%zx", value);
    return text;
}

// Reads little-endian, from the highest byte down: 02 00 00 00 gives 2. The cast to unsigned char
// prevents sign extension of bytes from 0x80 up. The caller must ensure that four bytes exist at
// the offset.
std::uint32_t ReadU32(const std::string &bytes, std::size_t offset)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[offset + std::size_t(i)]);
    return v;
}

using Region = FileMutator::Region;

/// The pages of each kind in an intact file.
std::vector<std::size_t> PagesOf(const std::string &file, std::size_t pageSize, Region region)
{
    std::vector<std::size_t> pages;
    // Whole pages only; a partial page at the end is left out, so the reads at the start of each
    // page stay inside the file.
    const std::size_t count = file.size() / pageSize;
    for (std::size_t p = 0; p < count; ++p) {
        const std::size_t at = p * pageSize;
        const auto type = static_cast<unsigned char>(file[at]);
        // Pages 0 to 2 are classified by position, the others by their first byte; a type not
        // listed below stays Data.
        Region kind = Region::Data;
        if (p == 0)
            kind = Region::Header;
        else if (p == 1)
            kind = Region::UsageMap;  // the global usage map
        else if (p == 2)
            kind = Region::Catalog;
        else if (type == 0x02)
            kind = Region::TableDefinition;
        else if (type == 0x04 || type == 0x05)
            kind = Region::UsageMap;
        else if (type == 0x01) {
            // A page of type 0x01 names its owner at offset 4: owner 2 is the catalog's own
            // definition page, so its rows belong to the catalog, and owner 0 is counted as a
            // usage map.
            const std::uint32_t tdef = ReadU32(file, at + 4);
            kind = tdef == 0 ? Region::UsageMap : tdef == 2 ? Region::Catalog : Region::Data;
        }
        if (kind == region)
            pages.push_back(p);
    }
    return pages;
}

}  // namespace

FileMutator::FileMutator(std::vector<std::string> bases) : m_base(std::move(bases)) {}

const char *FileMutator::RegionName(Region region)
{
    switch (region) {
        case Region::Header:
            return "header";
        case Region::Catalog:
            return "catalog";
        case Region::TableDefinition:
            return "table definition";
        case Region::UsageMap:
            return "usage map";
        case Region::Data:
            return "data";
        case Region::Truncation:
            return "truncation";
        case Region::Count:
            // Count is no region and ends at the "?" below. Without a default label, a compiler
            // that checks switches can report a newly added region that has no name.
            break;
    }
    return "?";
}

FileMutator::Result FileMutator::Mutate(std::uint64_t seed, std::uint64_t index) const
{
    // Multiplication binds tighter than the exclusive or, so seed and index are each scaled first.
    // Adding 1 lets index 0 contribute a nonzero term.
    Random random(seed * 0x2545F4914F6CDD1Dull ^ (index + 1) * 0x9E3779B97F4A7C15ull);
    // Needs at least one base file, as the remainder by zero is undefined. With three bases, index
    // 7 takes base 1.
    const std::size_t format = index % m_base.size();
    const std::string &base = m_base[format];
    // Depends on the order of the bases: the first has pages of 2048 bytes, the others of 4096.
    const std::size_t pageSize = format == 0 ? 2048 : 4096;
    Result result;
    result.bytes = base;
    static const char *const Names[] = {"jet3", "jet4", "ace12"};
    result.description = format < std::size(Names) ? Names[format] : "base";

    const std::size_t roll = random.Below(10);
    // Rolls 0 to 4 give one change, 5 to 7 two, and 8 or 9 three or four. So half the files have a
    // single change.
    const int changes = roll < 5 ? 1 : roll < 8 ? 2 : 3 + static_cast<int>(random.Below(2));
    for (int c = 0; c < changes; ++c) {
        // Truncations are rarer than damage inside a page, and the header (one page) is as
        // likely as any other region.
        static constexpr Region Weighted[] = {Region::Header,
                                              Region::Header,
                                              Region::Catalog,
                                              Region::Catalog,
                                              Region::Catalog,
                                              Region::TableDefinition,
                                              Region::TableDefinition,
                                              Region::UsageMap,
                                              Region::UsageMap,
                                              Region::Data,
                                              Region::Data,
                                              Region::Truncation};
        Region region = Weighted[random.Below(std::size(Weighted))];
        std::string &bytes = result.bytes;
        if (c == 0)
            result.region = region;
        if (region == Region::Truncation) {
            const std::size_t pages = base.size() / pageSize;
            // Half of the cuts fall on a page boundary, the rest anywhere. Either can be 0, which
            // leaves an empty file.
            const std::size_t length =
                random.Below(2) == 0 ? random.Below(pages) * pageSize : random.Below(base.size());
            // A second cut may be longer than the first; resizing to it would grow the file again
            // with zero bytes.
            if (length < bytes.size())
                bytes.resize(length);
            result.description += "; cut to " + std::to_string(length) + " bytes";
            continue;
        }
        // Looks at the intact base, since earlier changes may have overwritten the type bytes that
        // tell the kinds apart.
        const std::vector<std::size_t> pages = PagesOf(base, pageSize, region);
        if (pages.empty())
            continue;
        const std::size_t page = pages[random.Below(pages.size())];
        const std::size_t start = page * pageSize;
        if (start >= bytes.size())
            continue;  // cut away by an earlier change
        // A cut can leave part of a page: with 4096-byte pages and a file cut to 10000 bytes, page
        // 2 starts at 8192 and has a span of 1808.
        const std::size_t span = std::min(pageSize, bytes.size() - start);
        // Most header fields, and the pointers of every page, lie near the page's start.
        const std::size_t window = (region == Region::Header || random.Below(3) == 0)
                                       ? std::min<std::size_t>(span, 256)
                                       : span;
        const std::size_t at = start + random.Below(window);
        std::string what = std::string(RegionName(region)) + " p" + std::to_string(page) + ": ";
        switch (random.Below(5)) {
            case 0: {
                const std::size_t flips = 1 + random.Below(8);
                for (std::size_t i = 0; i < flips; ++i)
                    bytes[start + random.Below(window)] ^= static_cast<char>(1u << random.Below(8));
                what += "flip " + std::to_string(flips) + " bits";
                break;
            }
            case 1: {
                // Limited by the end of the file, not of the page: 20 bytes from offset 4090 of a
                // 4096-byte page reach 14 bytes into the next page, if there is one.
                const std::size_t n = std::min(1 + random.Below(64), bytes.size() - at);
                std::fill_n(bytes.begin() + std::ptrdiff_t(at), n, '\0');
                what += "zero " + std::to_string(n) + " bytes at " + Hex(at - start);
                break;
            }
            case 2: {
                const std::size_t n = std::min(1 + random.Below(64), bytes.size() - at);
                for (std::size_t i = 0; i < n; ++i)
                    bytes[at + i] = static_cast<char>(random.Next());
                what += "random " + std::to_string(n) + " bytes at " + Hex(at - start);
                break;
            }
            case 3: {
                const std::uint32_t pageCount = static_cast<std::uint32_t>(base.size() / pageSize);
                const std::uint32_t values[] = {
                    0,       0xFFFFFFFFu, 0x7FFFFFFFu,   0x80000000u,
                    0x7FFFu, 0x8000u,     0xFFFFu,       0xFFu,
                    0x80u,   pageCount,   pageCount + 1, static_cast<std::uint32_t>(pageSize)};
                const std::uint32_t value = values[random.Below(std::size(values))];
                const std::size_t width = std::size_t(1) << random.Below(3);  // 1, 2 or 4
                const std::size_t n = std::min(width, bytes.size() - at);
                // Stores the low bytes first and drops those that do not fit: a page count of 300
                // (0x12C) becomes 2C 01 in two bytes and 2C in one.
                for (std::size_t i = 0; i < n; ++i)
                    bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
                what += "value " + Hex(value) + " in " + std::to_string(n) + " bytes at " +
                        Hex(at - start);
                break;
            }
            default:
                std::fill_n(bytes.begin() + std::ptrdiff_t(start), span, '\0');
                what += "zero the page";
                break;
        }
        result.description += "; " + what;
    }
    return result;
}
