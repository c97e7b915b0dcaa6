#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "jetwriter/JetWriter.h"

namespace jet::detail {

/// Page geometry and field offsets that differ between Jet 3 and Jet 4.
struct JetLayout
{
    Format format;
    std::size_t pageSize;
    std::size_t dataRowCountOffset;  // row count of a data page; the offset table follows
    std::size_t tdefRowCount;
    std::size_t tdefTableType;
    std::size_t tdefMaxCols;  // then num_var_cols, num_cols, num_idx, num_real_idx, maps
    std::size_t tdefColumnsStart;
    std::size_t columnEntrySize;
    std::size_t inlineMapBytes;  // bitmap bytes of a type-0 usage map

    bool jet3() const { return format == Format::Jet3; }
    std::size_t dataHeaderSize() const { return dataRowCountOffset + 2; }
    std::size_t rowCountSize() const { return jet3() ? 1 : 2; }
    /// Largest row a data page can hold on its own.
    std::size_t maxRowSize() const { return pageSize - dataHeaderSize() - 2; }

    static JetLayout of(Format f)
    {
        if (f == Format::Jet3) {
            return {f, 2048, 8, 12, 20, 21, 43, 18, 128};
        }
        return {f, 4096, 12, 16, 40, 41, 63, 25, 64};
    }
};

inline void put16(std::uint8_t *p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void put32(std::uint8_t *p, std::uint32_t v)
{
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

inline void putDouble(std::uint8_t *p, double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    put32(p, static_cast<std::uint32_t>(bits));
    put32(p + 4, static_cast<std::uint32_t>(bits >> 32));
}

}  // namespace jet::detail
