#pragma once

namespace tv {

// Page coordinates are twips: 1440 to the inch, 20 to the point. A screen of
// 96 dots per inch has 15 twips to the pixel.
constexpr double TwipsPerInch = 1440;
constexpr double TwipsPerPoint = 20;
constexpr double ScreenTwipsPerPixel = 15;
constexpr double MillimetresPerInch = 25.4;

// The device units of `twips` on a device of `dotsPerInch`.
constexpr double TwipsToDots(double twips, double dotsPerInch) {
    return twips * dotsPerInch / TwipsPerInch;
}

} // namespace tv
