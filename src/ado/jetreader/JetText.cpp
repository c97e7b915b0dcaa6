/*
 * Converts stored text bytes to UTF-8, appending to the caller's string without clearing it. Both
 * decoders reduce their input to code points and pass these to one encoder, except that runs of
 * ASCII in Windows-1252 text are copied whole. The Jet 4 decoder also carries two pieces of state
 * along the text: the current byte mode and a high surrogate still waiting for its partner.
 */
#include "JetText.h"

namespace jetreader {

namespace {

// Windows-1252 0x80..0x9F; the rest of the upper half is Latin-1.
constexpr std::uint16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr std::uint32_t Replacement = 0xFFFD;

}  // namespace

// Does not check the code point: a surrogate would be encoded as three bytes, so callers must
// filter those out. 0x20AC takes the third branch and gives E2 82 AC.
void AppendUtf8(std::uint32_t cp, std::string &out)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendWindows1252(const unsigned char *bytes, std::size_t size, std::string &out)
{
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char b = bytes[i];
        if (b < 0x80) {
            // A run of ASCII, as most texts are whole, is its own UTF-8.
            std::size_t end = i + 1;
            while (end < size && bytes[end] < 0x80) {
                ++end;
            }
            out.append(reinterpret_cast<const char *>(bytes + i), end - i);
            // Stops on the last byte of the run because the loop's own increment moves past it.
            i = end - 1;
        } else if (b < 0xA0) {
            AppendUtf8(Cp1252High[b - 0x80], out);
        } else {
            AppendUtf8(b, out);
        }
    }
}

void AppendJet4Text(const unsigned char *bytes, std::size_t size, std::string &out)
{
    std::size_t i = 0;
    bool compressed = false;
    bool compressedString = false;
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        compressed = compressedString = true;
        i = 2;
    }
    std::uint32_t pendingHigh = 0;  // a high surrogate waiting for its low half
    const auto emit = [&](std::uint32_t unit) {
        if (pendingHigh) {
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                // D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                AppendUtf8(0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00), out);
                pendingHigh = 0;
                return;
            }
            // The unpaired high half gets its own replacement, then the current unit is still
            // handled below.
            AppendUtf8(Replacement, out);
            pendingHigh = 0;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            pendingHigh = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            AppendUtf8(Replacement, out);
        } else {
            AppendUtf8(unit, out);
        }
    };
    while (i < size) {
        // In a compressed string a 00 byte at a character boundary switches the mode, in both
        // directions.
        if (compressedString && bytes[i] == 0) {
            compressed = !compressed;
            ++i;
            continue;
        }
        if (compressed) {
            emit(bytes[i]);
            ++i;
            continue;
        }
        if (i + 1 >= size) {
            // Going through emit lets a waiting high surrogate be replaced first, so both losses
            // show in order.
            emit(Replacement);
            break;
        }
        const std::uint32_t unit = static_cast<std::uint32_t>(bytes[i] | (bytes[i + 1] << 8));
        i += 2;
        emit(unit);
    }
    // Text that ends on a high surrogate would otherwise lose it silently.
    if (pendingHigh) {
        AppendUtf8(Replacement, out);
    }
}

}  // namespace jetreader
