#include "DatabaseFormat.h"

#include <array>
#include <cstring>
#include <fstream>

namespace ado {

std::string DatabaseFormat(const std::string &path)
{
    // Page 0: 00 01 00 00, the signature "Standard Jet DB" or "Standard ACE DB" at 0x04, the
    // version byte at 0x14.
    std::array<char, 0x15> header{};
    std::ifstream file(path, std::ios::binary);
    if (!file.read(header.data(), static_cast<std::streamsize>(header.size())))
        return "unknown";
    const unsigned version = static_cast<unsigned char>(header[0x14]);
    if (std::memcmp(header.data() + 4, "Standard Jet DB", 15) == 0) {
        if (version == 0)
            return "Jet 3";
        if (version == 1)
            return "Jet 4";
        return "unknown";
    }
    if (std::memcmp(header.data() + 4, "Standard ACE DB", 15) == 0) {
        static constexpr std::array<const char *, 5> Ace = {"ACE 12", "ACE 14", "ACE 15", "ACE 16",
                                                            "ACE 17"};
        if (version >= 2 && version < 2 + Ace.size())
            return Ace[version - 2];
        return "ACE";
    }
    return "unknown";
}

}  // namespace ado
