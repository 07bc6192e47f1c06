// SPDX-License-Identifier: GPL-3.0-or-later
#include "Palette.h"

#include <cstring>

namespace kestrum {

namespace {

// One ramp of the table: only the first `size` entries are used, and the array is MaxPaletteSize
// long so every ramp, up to the 20 of spectrum, fits one fixed layout.
struct Ramp {
    const char* name;
    int size;
    ColorRef colors[MaxPaletteSize];
};

// Keeps the table short; packs like MakeColorRef into 0x00BBGGRR, so C(255, 150, 0) gives
// 0x000096FF.
constexpr ColorRef C(int r, int g, int b) {
    return MakeColorRef(r, g, b);
}

// The ramps as the program has always drawn them, bucket 0 first. Some grey
// entries are slightly tinted, and Earth repeats one blue three times.
// clang-format off
constexpr Ramp kRamps[PaletteCount] = {
    {"gray-scale", 12,
     {C(0, 0, 0), C(20, 20, 20), C(60, 60, 60), C(90, 80, 90), C(120, 105, 120),
      C(140, 125, 138), C(160, 150, 160), C(180, 170, 180), C(200, 188, 195), C(220, 210, 215),
      C(240, 237, 240), C(255, 255, 255)}},
    {"gray-scale-inverse", 12,
     {C(255, 255, 255), C(240, 237, 240), C(220, 210, 215), C(200, 188, 195), C(180, 170, 180),
      C(160, 150, 160), C(140, 125, 138), C(120, 105, 120), C(90, 80, 90), C(60, 60, 60),
      C(20, 20, 20), C(0, 0, 0)}},
    {"radioactive", 7,
     {C(96, 255, 91), C(6, 242, 0), C(5, 217, 0), C(255, 20, 255), C(235, 0, 230),
      C(217, 0, 210), C(255, 30, 30)}},
    {"spectrum", 20,
     {C(177, 32, 255), C(185, 53, 255), C(194, 81, 255), C(200, 100, 255), C(175, 100, 255),
      C(163, 81, 253), C(153, 62, 253), C(138, 34, 253), C(120, 5, 255), C(5, 10, 255),
      C(60, 255, 255), C(60, 255, 200), C(60, 255, 165), C(60, 255, 105), C(255, 255, 0),
      C(255, 150, 0), C(155, 80, 0), C(155, 135, 75), C(155, 185, 150), C(255, 255, 255)}},
    {"earth", 16,
     {C(30, 0, 220), C(36, 0, 240), C(84, 53, 255), C(53, 130, 255), C(53, 130, 255),
      C(53, 130, 255), C(230, 208, 160), C(226, 200, 140), C(220, 185, 120), C(215, 180, 105),
      C(215, 175, 95), C(152, 116, 40), C(152, 150, 40), C(152, 170, 40), C(105, 173, 35),
      C(135, 215, 55)}},
    {"desert", 5,
     {C(233, 208, 163), C(230, 200, 150), C(225, 190, 130), C(222, 185, 120), C(220, 175, 100)}},
    {"cosmic", 9,
     {C(0, 0, 0), C(0, 0, 40), C(0, 0, 90), C(0, 0, 150), C(0, 0, 185), C(200, 0, 5),
      C(215, 0, 5), C(255, 20, 20), C(255, 255, 255)}},
};
// clang-format on

bool ValidIndex(int index) {
    // Guards PaletteSize and PaletteName, so an index outside the table gives 0 or nullptr instead
    // of a read past kRamps.
    return index >= 0 && index < PaletteCount;
}

}  // namespace

int PaletteSize(int index) {
    return ValidIndex(index) ? kRamps[index].size : 0;
}

const char* PaletteName(int index) {
    return ValidIndex(index) ? kRamps[index].name : nullptr;
}

int PaletteFromName(const char* name) {
    for (int index = 0; index < PaletteCount; ++index) {
        // An exact, case-sensitive match, so "gray-scale" finds index 0 and never
        // "gray-scale-inverse"; the seven names differ, so the first match is the only one.
        if (std::strcmp(kRamps[index].name, name) == 0) return index;
    }
    // Callers take -1 as "no such palette".
    return -1;
}

// An invalid index gives size 0, so the loop never indexes kRamps and every colour stays zero from
// the member's initializer.
Palette::Palette(int index) : size(PaletteSize(index)) {
    for (int k = 0; k < size; ++k) colors[k] = kRamps[index].colors[k];
}

}  // namespace kestrum
