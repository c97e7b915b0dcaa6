#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace jet::detail {

/// Conversions between UTF-8 input and the text encodings stored in Jet files.
class TextCodec
{
public:
    /// Decodes UTF-8 into code points. Returns false on malformed input (overlong forms,
    /// surrogates, truncated sequences, values above U+10FFFF).
    static bool decodeUtf8(std::string_view utf8, std::u32string &out);

    /// The Windows-1252 byte for a code point, or -1 when it has none.
    static int toCp1252(char32_t c);

    /// Appends Windows-1252 bytes; returns the first unmappable code point's index, or -1.
    static long appendCp1252(const std::u32string &text, std::string &out);

    /// Appends UCS-2LE units; returns the index of the first code point outside the Basic
    /// Multilingual Plane (or a lone surrogate), or -1.
    static long appendUcs2(const std::u32string &text, std::string &out);

    /// Whether two UTF-8 names are equal when ASCII letters are compared without case.
    static bool sameIgnoringCase(std::string_view a, std::string_view b);
};

}  // namespace jet::detail
