// libFuzzer target for the reader helper's decoding of stored Jet text (Windows-1252 and Jet 4
// UCS-2, plain or compressed): bytes straight from the database file. Beyond the sanitizers it
// checks that every output is well-formed UTF-8, whatever the input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ado/jetreader/JetText.h"

namespace {

/// Well-formed UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool WellFormedUtf8(const std::string &s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + std::size_t(extra) >= s.size())
            return false;  // cut short
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr std::uint32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < Smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += std::size_t(extra) + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string jet3;
    jetreader::AppendWindows1252(data, size, jet3);
    std::string jet4;
    jetreader::AppendJet4Text(data, size, jet4);
    if (!WellFormedUtf8(jet3) || !WellFormedUtf8(jet4))
        std::abort();
    return 0;
}
