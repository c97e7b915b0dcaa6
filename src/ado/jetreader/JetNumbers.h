#pragma once

#include <cstddef>
#include <string>

/// Decoding of Jet's Decimal (Numeric) values, independent of libmdb's formatting.
namespace jetreader {

/// The exact decimal text of a stored Decimal: a sign byte (bit 7 set: negative), then a 96-bit
/// (Access) or 128-bit magnitude as four little-endian 32-bit words, most significant first,
/// divided by 10^scale. "-12.3400" for magnitude 123400, scale 4, negative; a scale above 28
/// is taken as 28.
std::string DecimalText(const unsigned char *bytes17, int scale);

/// DecimalText as the nearest double (correctly rounded, locale-independent).
double DecimalValue(const unsigned char *bytes17, int scale);

}  // namespace jetreader
