#pragma once

#include <locale.h>

namespace reports {

/// While it lives, the calling thread's C library formats numbers as in the "C" locale. The
/// workbook writer formats numbers with printf, which follows the locale a GUI toolkit takes from
/// the user at start: a German one would write "2,5", which no spreadsheet reads as a number.
/// Without a "C" locale object (out of memory) nothing changes.
class ClassicNumbers
{
public:
    ClassicNumbers();
    ~ClassicNumbers();
    ClassicNumbers(const ClassicNumbers &) = delete;
    ClassicNumbers &operator=(const ClassicNumbers &) = delete;

private:
    locale_t m_classic;
    locale_t m_previous;
};

}  // namespace reports
