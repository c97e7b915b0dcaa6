#include "JetNumbers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace jetreader {

std::string DecimalText(const unsigned char *p, int scale)
{
    scale = std::clamp(scale, 0, 28);
    std::uint32_t words[4];
    for (int w = 0; w < 4; ++w) {
        const unsigned char *q = p + 1 + 4 * w;
        words[w] = static_cast<std::uint32_t>(q[0]) | (static_cast<std::uint32_t>(q[1]) << 8) |
                   (static_cast<std::uint32_t>(q[2]) << 16) |
                   (static_cast<std::uint32_t>(q[3]) << 24);
    }
    // Long division of the 128-bit magnitude by 10, one digit at a time.
    std::string digits;
    for (;;) {
        std::uint64_t rest = 0;
        bool zero = true;
        for (std::uint32_t &w : words) {
            const std::uint64_t cur = (rest << 32) | w;
            w = static_cast<std::uint32_t>(cur / 10);
            rest = cur % 10;
            zero = zero && w == 0;
        }
        digits.push_back(static_cast<char>('0' + rest));
        if (zero) {
            break;
        }
    }
    while (digits.size() <= static_cast<std::size_t>(scale)) {
        digits.push_back('0');
    }
    std::reverse(digits.begin(), digits.end());
    if (scale > 0) {
        digits.insert(digits.size() - static_cast<std::size_t>(scale), 1, '.');
    }
    if ((p[0] & 0x80) && digits.find_first_not_of("0.") != std::string::npos) {
        digits.insert(0, 1, '-');
    }
    return digits;
}

double DecimalValue(const unsigned char *p, int scale)
{
    const std::string text = DecimalText(p, scale);
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

}  // namespace jetreader
