#include "FileHeader.h"

#include <array>
#include <cmath>
#include <cstring>

namespace ado {

namespace {

constexpr unsigned char JetSignature[] = {0x00, 0x01, 0x00, 0x00, 'S', 't', 'a', 'n', 'd', 'a',
                                          'r',  'd',  ' ',  'J',  'e', 't', ' ', 'D', 'B', 0x00};
constexpr unsigned char AceSignature[] = {0x00, 0x01, 0x00, 0x00, 'S', 't', 'a', 'n', 'd', 'a',
                                          'r',  'd',  ' ',  'A',  'C', 'E', ' ', 'D', 'B', 0x00};
constexpr std::size_t VersionOffset = 0x14;
constexpr std::size_t MaskedStart = 0x18;  // a region stored RC4-encoded with a fixed key
constexpr std::size_t DatabaseKeyOffset = 0x3E;
constexpr std::size_t PasswordOffset = 0x42;
constexpr std::size_t CreationDateOffset = 0x72;  // Jet 4 and ACE
// Access 2007 and later note their page encryption here; zero in every unencrypted file.
constexpr std::size_t AceEncryptionFlagsOffset = 0x298;

/// The fixed RC4 key stream that masks the header region (key C7 DA 39 6B).
std::array<unsigned char, 128> HeaderKeyStream()
{
    const unsigned char key[4] = {0xC7, 0xDA, 0x39, 0x6B};
    std::array<unsigned char, 256> s{};
    for (int i = 0; i < 256; ++i) {
        s[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    }
    unsigned j = 0;
    for (unsigned i = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % 4]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    std::array<unsigned char, 128> stream{};
    unsigned a = 0;
    unsigned b = 0;
    for (unsigned char &out : stream) {
        a = (a + 1) & 0xFF;
        b = (b + s[a]) & 0xFF;
        std::swap(s[a], s[b]);
        out = s[(s[a] + s[b]) & 0xFF];
    }
    return stream;
}

std::uint32_t U32At(const unsigned char *p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

FileHeader::Verdict FileHeader::Parse(const unsigned char *bytes, std::size_t size,
                                      FileHeader &header)
{
    header = FileHeader{};
    if (size <= VersionOffset) {
        return Verdict::NotJet;
    }
    if (std::memcmp(bytes, JetSignature, sizeof JetSignature) == 0) {
        header.ace = false;
    } else if (std::memcmp(bytes, AceSignature, sizeof AceSignature) == 0) {
        header.ace = true;
    } else {
        return Verdict::NotJet;
    }
    header.version = bytes[VersionOffset];
    // Jet files carry 0 or 1, Access files 2 to 6; any other pairing is no format we know.
    if (header.ace ? (header.version < 2 || header.version > 6) : header.version > 1) {
        return Verdict::UnknownVersion;
    }
    header.pageSize = header.version == 0 ? 2048 : 4096;

    const std::size_t maskedLength = header.version == 0 ? 126 : 128;
    if (size < MaskedStart + maskedLength) {
        return Verdict::Ok;  // too short to hold the rest; the size check will say so
    }
    static const std::array<unsigned char, 128> keyStream = HeaderKeyStream();
    unsigned char plain[128];
    for (std::size_t i = 0; i < maskedLength; ++i) {
        plain[i] = bytes[MaskedStart + i] ^ keyStream[i];
    }
    const auto at = [&](std::size_t offset) { return plain + (offset - MaskedStart); };

    // A non-zero database key means every page is encoded (Jet) or encrypted (Access).
    header.encrypted = U32At(at(DatabaseKeyOffset)) != 0;
    if (header.ace && size >= AceEncryptionFlagsOffset + 4 &&
        U32At(bytes + AceEncryptionFlagsOffset) != 0) {
        header.encrypted = true;
    }

    if (header.version == 0) {
        for (std::size_t i = 0; i < 20; ++i) {
            header.hasPassword = header.hasPassword || at(PasswordOffset)[i] != 0;
        }
    } else {
        // The 40 password bytes are masked with the whole days of the creation date.
        double created = 0;
        std::memcpy(&created, at(CreationDateOffset), sizeof created);
        std::uint32_t mask = 0;
        if (std::isfinite(created) && std::fabs(created) < 2147483647.0) {
            mask = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(created)));
        }
        for (std::size_t i = 0; i < 40; ++i) {
            const auto m = static_cast<unsigned char>(mask >> (8 * (i % 4)));
            header.hasPassword = header.hasPassword || (at(PasswordOffset)[i] ^ m) != 0;
        }
    }
    return Verdict::Ok;
}

std::string FileHeader::FormatName() const
{
    switch (version) {
        case 0:
            return "Jet 3 database (Access 97)";
        case 1:
            return "Jet 4 database (Access 2000-2003)";
        case 2:
            return "Access 2007 database (ACE 12)";
        case 3:
            return "Access 2010 database (ACE 14)";
        case 4:
            return "Access 2013 database (ACE 15)";
        case 5:
            return "Access 2016 database (ACE 16)";
        case 6:
            return "Access 2019 database (ACE 17)";
        default:
            return "database of an unknown format (version " + std::to_string(version) + ")";
    }
}

}  // namespace ado
