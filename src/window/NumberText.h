#pragma once

#include <QLocale>
#include <QString>

/// Numbers as the details panel shows them.
class NumberText
{
public:
    /// The general number format of `locale` (by default the user's): up to 15 significant
    /// digits, no fixed number of decimals, no trailing zeros, no digit grouping, the locale's
    /// decimal separator. 2.5 is "2,5" in a German locale; 40.0 is "40".
    static QString General(double value, const QLocale &locale = QLocale());
};
