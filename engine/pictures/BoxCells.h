// SPDX-License-Identifier: GPL-3.0-or-later
// Where the cells of a fine grid lie in the box. The 202 x 202 fine grid has one cell a box
// pixel. A finer grid of n cells a side spans the same box with its cells 200 / (n - 1) box
// pixels apart, and its fine grid of 2 n cells has them half as far apart: 0.5 box pixels on
// the 402 x 402 fine grid, 0.25 on the 802 x 802 one. The last box pixels of the box, past
// the finer grid's last cell (the walls' cells), show that cell.
#pragma once

#include <algorithm>

namespace kestrum {

// Box pixels from one cell of a fine grid of `fineSide` cells a side to the next: 1, 0.5, 0.25.
constexpr double BoxPixelsPerFineCell(int fineSide) {
    return 200.0 / (fineSide - 2);
}

// The cell of a fine grid of `fineSide` cells a side that box pixel `pixel` (0 to 201) shows:
// the pixel itself on the 202 x 202 grid, 2 and 4 times it on the finer ones.
constexpr int FineCellOfBoxPixel(int pixel, int fineSide) {
    return std::clamp(pixel * (fineSide - 2) / 200, 0, fineSide - 1);
}

// What turns a central difference of a fine grid of `fineSide` cells a side (two cells apart,
// not divided by the spacing) into a strength per 2 box pixels, the 202 x 202 grid's unit: 1, 2
// and 4, powers of two, so the product is exact.
constexpr double StrengthPerTwoBoxPixels(int fineSide) {
    return 1.0 / BoxPixelsPerFineCell(fineSide);
}

}  // namespace kestrum
