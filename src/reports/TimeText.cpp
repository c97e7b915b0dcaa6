/*
 * Reads a time typed as text into seconds and gives it back in the unit a report asks for. Parse
 * trims the text, reads a plain decimal number and looks at what follows: nothing makes it Bare, a
 * known unit makes it WithUnit, and anything else leaves it Invalid. Callers check the kind before
 * using In.
 */
#include "TimeText.h"
#include "ado/Translatable.h"

#include <cctype>
#include <string_view>

namespace reports {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string Lower(std::string_view text)
{
    std::string lower;
    for (const char c : text) {
        // The cast matters because std::tolower is undefined for negative values, which a plain
        // char can hold for non-ASCII letters.
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

/// Seconds per unit named by `unit` (already lower case); 0 when it names none.
double UnitSeconds(const std::string &unit)
{
    if (unit == "s" || unit == "sec") {
        return 1;
    }
    if (unit == "min") {  // English and German alike
        return 60;
    }
    if (unit == "h" || unit == "hr" || unit == "hrs" || unit == "std") {
        return 3600;
    }
    return 0;
}

}  // namespace

double TimeText::SecondsPer(TimeUnit unit)
{
    switch (unit) {
        case TimeUnit::Seconds:
            return 1;
        case TimeUnit::Hours:
            return 3600;
        case TimeUnit::Minutes:
            break;
    }
    return 60;
}

const char *TimeText::UnitName(TimeUnit unit)
{
    switch (unit) {
        case TimeUnit::Seconds:
            return "s";
        case TimeUnit::Hours:
            return "h";
        case TimeUnit::Minutes:
            break;
    }
    return "min";
}

const char *TimeText::UnitWord(TimeUnit unit)
{
    switch (unit) {
        case TimeUnit::Seconds:
            return VANTOREL_TEXT("Reports", "seconds");
        case TimeUnit::Hours:
            return VANTOREL_TEXT("Reports", "hours");
        case TimeUnit::Minutes:
            break;
    }
    return VANTOREL_TEXT("Reports", "minutes");
}

// A text of "1,5 h" is held as 5400 seconds and gives 90 in minutes.
double TimeText::In(TimeUnit unit) const
{
    return m_seconds / SecondsPer(unit);
}

TimeText TimeText::Parse(const std::string &text, TimeUnit bareUnit)
{
    TimeText result;
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    // A blank text keeps the kind of a fresh TimeText, so it isn't reported as Invalid.
    if (begin == end) {
        return result;
    }
    // Set in advance, so every early return below means that the text is no time.
    result.m_kind = Kind::Invalid;

    // The number: digits with at most one separator, read by hand so that neither the locale
    // nor forms such as "1e3", "0x10" or "inf" are accepted.
    double whole = 0;
    double fraction = 0;
    double scale = 1;
    int digits = 0;
    bool separator = false;
    std::size_t i = begin;
    for (; i < end; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
            if (separator) {
                scale /= 10;
                // For "1,25" the scale goes to 0.1 and then 0.01, adding 0.2 and 0.05.
                fraction += (c - '0') * scale;
            } else {
                whole = whole * 10 + (c - '0');
            }
        } else if ((c == '.' || c == ',') && !separator) {
            separator = true;
        } else {
            // A second separator ends the number, so "1,234.5" leaves ".5", which is no unit, and
            // is Invalid, whereas "1,234" is read as 1.234.
            break;
        }
    }
    // Catches a lone separator, a leading sign and plain words; ".5" and "5." both pass.
    if (digits == 0) {
        return result;
    }
    const double number = whole + fraction;
    while (i < end && IsBlank(text[i])) {
        ++i;
    }
    if (i == end) {
        result.m_kind = Kind::Bare;
        result.m_seconds = number * SecondsPer(bareUnit);
        return result;
    }
    // The whole rest must be one unit, so "2 h 30 min" is Invalid.
    const double perUnit = UnitSeconds(Lower(std::string_view(text).substr(i, end - i)));
    if (perUnit == 0) {
        return result;
    }
    result.m_kind = Kind::WithUnit;
    result.m_seconds = number * perUnit;
    return result;
}

}  // namespace reports
