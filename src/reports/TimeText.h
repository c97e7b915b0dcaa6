#pragma once

#include <optional>
#include <string>

#include "ReportOptions.h"

namespace reports {

/// A setup or cycle time text as stored, read as a number with an optional unit.
class TimeText
{
public:
    enum class Kind { Empty, WithUnit, Bare, Invalid };

    /// Reads `text`: a number (digits with at most one '.' or ',' as decimal separator), then
    /// optionally blanks and a unit: s, sec, min, h, hr, hrs, or the German Std and Min, in any
    /// case. Surrounding blanks are allowed. An empty text is Empty; anything else is Invalid
    /// (negative numbers included).
    static TimeText Parse(const std::string &text, TimeUnit bareUnit);

    Kind kind() const { return m_kind; }
    /// The time in seconds; only for WithUnit and Bare.
    double Seconds() const { return m_seconds; }
    /// The time in `unit`; only for WithUnit and Bare.
    double In(TimeUnit unit) const;

    /// "s", "min" or "h".
    static const char *UnitName(TimeUnit unit);
    /// "seconds", "minutes" or "hours".
    static const char *UnitWord(TimeUnit unit);
    /// Seconds per unit.
    static double SecondsPer(TimeUnit unit);

private:
    Kind m_kind = Kind::Empty;
    double m_seconds = 0;
};

}  // namespace reports
