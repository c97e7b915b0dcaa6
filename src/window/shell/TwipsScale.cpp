/*
 * Scales each axis by its own dpi over 1440 and back again, with both resolutions cleaned in the
 * constructor so that the later divisions never meet zero.
 */
#include "window/shell/TwipsScale.h"

#include <cmath>

namespace {
constexpr double TwipsPerInch = 1440.0;

double SaneDpi(double dpi)
{
    // NaN fails the first test and infinity the second, so both become 96.
    return dpi > 0.0 && std::isfinite(dpi) ? dpi : 96.0;
}

int Nearest(double v)
{
    // Halves go away from zero: at 96 dpi, 22.5 twips are 1.5 pixels and become 2.
    return static_cast<int>(std::lround(v));
}

int Up(double v)
{
    // A tiny tolerance keeps exact multiples (8310 twips at 96 dpi) from gaining a pixel
    // through floating-point noise.
    return static_cast<int>(std::ceil(v - 1e-9));
}
}  // namespace

TwipsScale::TwipsScale(double dpiX, double dpiY) : m_dpiX(SaneDpi(dpiX)), m_dpiY(SaneDpi(dpiY)) {}

int TwipsScale::ToPixelsX(double twips) const
{
    return Nearest(twips * m_dpiX / TwipsPerInch);
}

int TwipsScale::ToPixelsY(double twips) const
{
    return Nearest(twips * m_dpiY / TwipsPerInch);
}

int TwipsScale::ToPixelsXCeil(double twips) const
{
    return Up(twips * m_dpiX / TwipsPerInch);
}

int TwipsScale::ToPixelsYCeil(double twips) const
{
    return Up(twips * m_dpiY / TwipsPerInch);
}

double TwipsScale::ToTwipsX(int pixels) const
{
    return pixels * TwipsPerInch / m_dpiX;
}

double TwipsScale::ToTwipsY(int pixels) const
{
    return pixels * TwipsPerInch / m_dpiY;
}
