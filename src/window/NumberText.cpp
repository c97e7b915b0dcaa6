/*
 * Formats a number with a copy of the locale whose grouping and trailing-zero options are switched
 * off.
 */
#include "window/NumberText.h"

QString NumberText::General(double value, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions((plain.numberOptions() | QLocale::OmitGroupSeparator) &
                           ~QLocale::IncludeTrailingZeroesAfterDot);
    return plain.toString(value, 'g', 15);
}
