// SPDX-License-Identifier: GPL-3.0-or-later
// The grids the potential can be computed on: the same box, with 101 (the standard grid,
// the relaxation's), 201 or 401 cells a side, 200 / (side - 1) box pixels apart. The
// pictures and the field are drawn on the fine grid of twice that side, as the standard
// grid's 202 x 202.
#pragma once

#include <array>

#include "Simulation.h"

namespace kestrum {

// Cells a side of the grids a potential can be computed on, coarsest first.
constexpr std::array<int, 3> kGridSides = {CoarseGridSize, 201, 401};
constexpr int kStandardGridSide = CoarseGridSize;
constexpr int kLargestGridSide = kGridSides.back();

constexpr bool IsGridSide(int side) {
    for (const int known : kGridSides) {
        if (known == side) return true;
    }
    return false;
}

// Cells a side of the fine grid that the pictures and the field use: 202, 402, 802.
constexpr int FineSideOf(int gridSide) {
    return 2 * gridSide;
}

// Box pixels between neighbouring cells of a grid: 2, 1 and 0.5.
constexpr double GridSpacingOf(int gridSide) {
    return 200.0 / (gridSide - 1);
}

static_assert(FineSideOf(kStandardGridSide) == FineGridSize, "the standard grid's fine grid");

}  // namespace kestrum
