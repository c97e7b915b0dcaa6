#pragma once

/// Converts between twips (1/1440 inch) and device-independent pixels at a screen's logical
/// resolution: pixels = twips * dpi / 1440, so 15 twips make a pixel at 96 dpi and fewer twips
/// make a pixel on a high-density screen.
class TwipsScale
{
public:
    /// A scale for the given logical resolutions (dots per inch); a resolution that is not
    /// positive is taken as 96.
    TwipsScale(double dpiX, double dpiY);

    /// Horizontal and vertical twips to pixels, to the nearest pixel.
    int ToPixelsX(double twips) const;
    int ToPixelsY(double twips) const;
    /// The same, rounded up: the smallest pixel count that covers the given twips. Used for
    /// minimum sizes, so that reading the size back never gives less than was asked for.
    int ToPixelsXCeil(double twips) const;
    int ToPixelsYCeil(double twips) const;

    /// Pixels to twips, unrounded.
    double ToTwipsX(int pixels) const;
    double ToTwipsY(int pixels) const;

private:
    double m_dpiX;
    double m_dpiY;
};
