#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// Decoding of Jet's stored text into UTF-8, independent of libmdb's iconv set-up.
namespace jetreader {

/// Appends the UTF-8 form of Windows-1252 bytes to `out`. The five bytes that Windows-1252
/// leaves undefined map to the C1 controls of the same value, as the system's own conversion
/// does.
void AppendWindows1252(const unsigned char *bytes, std::size_t size, std::string &out);

/// Appends the UTF-8 form of Jet 4 text: UCS-2LE, or, when it starts with FF FE, the
/// compressed form (one byte per character, a 00 byte switching between one- and two-byte
/// mode). Surrogate pairs are joined; a lone surrogate or an odd trailing byte becomes U+FFFD.
void AppendJet4Text(const unsigned char *bytes, std::size_t size, std::string &out);

/// Appends one code point as UTF-8.
void AppendUtf8(std::uint32_t codePoint, std::string &out);

}  // namespace jetreader
