#pragma once

#include <cstddef>
#include <string>

/// Decoding of Jet's Decimal (Numeric) and Date/Time values, independent of libmdb's formatting.
namespace jetreader {

/// The exact decimal text of a stored Decimal: a sign byte (bit 7 set: negative), then a 96-bit
/// (Access) or 128-bit magnitude as four little-endian 32-bit words, most significant first,
/// divided by 10^scale. "-12.3400" for magnitude 123400, scale 4, negative; a scale above 28
/// is taken as 28.
std::string DecimalText(const unsigned char *bytes17, int scale);

/// DecimalText as the nearest double (correctly rounded, locale-independent).
double DecimalValue(const unsigned char *bytes17, int scale);

/// A stored Date/Time (days since 1899-12-30; before that date the integer part counts days
/// back and the fraction is still the time of day, as Jet stores it) as
/// "YYYY-MM-DD HH:MM:SS", rounded to the second. False for a value outside the years 100 to
/// 9999 that Access allows, or not finite.
bool DateTimeText(double stored, std::string &text);

}  // namespace jetreader
