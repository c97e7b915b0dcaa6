/*
 * Turns a stored Decimal or Date/Time value into text, with no state kept between calls. A Decimal
 * first becomes its exact digits, and the double is parsed from those, so binary rounding happens
 * only once. A Date/Time is split into whole days and seconds, and the day count becomes a civil
 * date by integer arithmetic.
 */
#include "JetNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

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
        // The remainder carried down is below 10, so cur stays below 10 * 2^32 and each quotient
        // fits its 32-bit word.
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
    // Keeps a digit before the point: magnitude 5 with scale 2 grows from "5" to "500" and ends as
    // "0.05".
    while (digits.size() <= static_cast<std::size_t>(scale)) {
        digits.push_back('0');
    }
    std::reverse(digits.begin(), digits.end());
    if (scale > 0) {
        digits.insert(digits.size() - static_cast<std::size_t>(scale), 1, '.');
    }
    // A zero magnitude gets no minus sign even when the sign bit is set.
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

bool DateTimeText(double stored, std::string &text)
{
    // 0100-01-01 is day -657434, 9999-12-31 day 2958465.
    if (!std::isfinite(stored) || stored <= -657435.0 || stored >= 2958466.0) {
        return false;
    }
    // Truncation, not floor, keeps the time positive: -1.25 is day -1 (1899-12-29) at 06:00.
    auto days = static_cast<long long>(std::trunc(stored));
    auto seconds = static_cast<long long>(std::llround(std::fabs(stored - days) * 86400.0));
    if (seconds >= 86400) {
        seconds -= 86400;
        ++days;
    }
    // Civil date from a day count (days since 1970-01-01), proleptic Gregorian calendar.
    const long long z = days - 25569 + 719468;  // 1899-12-30 is 25569 days before 1970-01-01
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    // Years here start on 1 March, which puts the leap day last. Day 0 gives doy 304, mp 9, and so
    // 1899-12-30.
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    // Rounding up the last half second of 9999-12-31 carries into year 10000, which the range
    // check above lets through.
    if (year < 100 || year > 9999) {
        return false;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(year),
                  static_cast<int>(month % 100), static_cast<int>(day % 100),
                  static_cast<int>(seconds / 3600 % 100), static_cast<int>(seconds / 60 % 60),
                  static_cast<int>(seconds % 60));
    text = buf;
    return true;
}

}  // namespace jetreader
