/*
 * Turns UTF-8 text into code points and those into the single-byte or two-byte text that Jet files
 * store, and compares names. decodeUtf8 runs first, since both append methods take its code points
 * rather than UTF-8. The append methods return the index of the first character they cannot store,
 * so a caller can name it. There is no shared state beyond one constant table.
 */
#include "TextCodec.h"

namespace jet::detail {

namespace {

// Windows-1252 0x80..0x9F; 0 marks the five undefined positions.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

bool TextCodec::decodeUtf8(std::string_view utf8, std::u32string &out)
{
    // On failure, out keeps the code points decoded before the bad sequence, so its content counts
    // only when true is returned.
    out.clear();
    out.reserve(utf8.size());
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = p + utf8.size();
    while (p < end) {
        const unsigned char b = *p++;
        if (b < 0x80) {
            out.push_back(b);
            continue;
        }
        int extra;
        char32_t c;
        // Smallest value that needs this sequence length. C0 AF decodes to 0x2F, below 0x80, and
        // is refused as overlong.
        char32_t min;
        if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07, min = 0x10000;
        } else {
            return false;
        }
        // Must come before the loop, which reads p[0] to p[extra - 1] without another bounds
        // check.
        if (end - p < extra) {
            return false;
        }
        for (int i = 0; i < extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                return false;
            }
            c = (c << 6) | (p[i] & 0x3F);
        }
        p += extra;
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return false;
        }
        out.push_back(c);
    }
    return true;
}

int TextCodec::toCp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<int>(c);
    }
    // The position in the table gives the byte: U+201C is at index 19, so it becomes 0x93.
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] != 0 && kCp1252High[i] == c) {
            return 0x80 + i;
        }
    }
    return -1;
}

long TextCodec::appendCp1252(const std::u32string &text, std::string &out)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int b = toCp1252(text[i]);
        if (b < 0) {
            // The bytes before this character stay in out.
            return static_cast<long>(i);
        }
        out.push_back(static_cast<char>(b));
    }
    return -1;
}

long TextCodec::appendUcs2(const std::u32string &text, std::string &out)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return static_cast<long>(i);
        }
        // Low byte first: U+20AC is stored as AC 20.
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
    return -1;
}

bool TextCodec::sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        // Bytes outside A to Z compare as they are, so "Ä" and "ä" differ.
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

}  // namespace jet::detail
