// SPDX-License-Identifier: GPL-3.0-or-later
// The seven colour ramps of the potential and field pictures. A value in 0..1
// picks one entry by plain bucketing, without blending, so the pictures show
// bands of flat colour. Colours are 0x00BBGGRR.
#pragma once

#include <array>
#include <cstdint>

namespace kestrum {

using ColorRef = std::uint32_t;

constexpr ColorRef MakeColorRef(int red, int green, int blue) {
    return static_cast<ColorRef>(red) | (static_cast<ColorRef>(green) << 8) |
           (static_cast<ColorRef>(blue) << 16);
}
constexpr int RedOf(ColorRef c) {
    return static_cast<int>(c & 0xffu);
}
constexpr int GreenOf(ColorRef c) {
    return static_cast<int>((c >> 8) & 0xffu);
}
constexpr int BlueOf(ColorRef c) {
    return static_cast<int>((c >> 16) & 0xffu);
}

enum PaletteIndex : int {
    GrayScale = 0,
    GrayScaleInverse = 1,
    Radioactive = 2,
    Spectrum = 3,
    Earth = 4,
    Desert = 5,
    Cosmic = 6,
};

constexpr int PaletteCount = 7;
constexpr int MaxPaletteSize = 20;

// Number of colours of a palette; 0 for an index outside 0..6.
int PaletteSize(int index);
// Short name of a palette for the command line ("gray-scale", "earth", ...);
// nullptr for an index outside 0..6.
const char* PaletteName(int index);
// Index of a short name, or -1.
int PaletteFromName(const char* name);

class Palette {
public:
    explicit Palette(int index);

    // Bucket floor(size * value), clamped to the ramp; not-a-number gives bucket 0.
    ColorRef ColorOf(float value) const {
        const double scaled = size * static_cast<double>(value);
        if (!(scaled >= 1.0)) return colors[0];
        if (scaled >= size) return colors[size - 1];
        return colors[static_cast<int>(scaled)];
    }

    int size;
    std::array<ColorRef, MaxPaletteSize> colors{};
};

}  // namespace kestrum
