#pragma once
// Sizes of the frame are kept in twips (1440 to the inch), drawn at 96 dots per
// inch: 15 twips to the pixel.
namespace hv {

inline constexpr int TwipsPerPixel = 15;

constexpr int twipsToPx(int twips)
{
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

constexpr int pxToTwips(int px)
{
    return px * TwipsPerPixel;
}

} // namespace hv
