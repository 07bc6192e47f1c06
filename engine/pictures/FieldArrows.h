// SPDX-License-Identifier: GPL-3.0-or-later
// Arrows of the electric field for the Energy Field picture: one on every
// twelfth cell across and down, pointing along the field (minus the gradient
// of the potential, by the same central differences the field strength is
// computed with), longer where the field is stronger up to a cap. The grid of
// arrows is symmetric about the middle of the fine grid (cell 100), as the
// potential of a symmetric arrangement is.
#pragma once

#include <vector>

namespace kestrum {

// Arrows stand on cells ArrowFirstCell, ArrowFirstCell + ArrowSpacing, ... in both directions.
constexpr int ArrowSpacing = 12;
constexpr int ArrowFirstCell = 4;
// Lengths in cells of the fine grid: the longest arrow, and the shortest that is still drawn
// (a shorter one could not show its direction).
constexpr double ArrowLongest = 10.0;
constexpr double ArrowShortest = 3.0;
// An arrow reaches the cap where the strength is this share of the field's largest strength;
// below it the length grows with the square root of the strength, so the weak field far from
// the charges still shows its direction.
constexpr double ArrowFullStrength = 0.25;

struct FieldArrow {
    // The cell the arrow starts from. An arrow that starts beside a charge points away from it,
    // so it never crosses the charge.
    int cellX = 0;
    int cellY = 0;
    // Unit direction in box axes (x to the right, y downward).
    double directionX = 0.0;
    double directionY = 0.0;
    // From tail to tip, in cells.
    double length = 0.0;
};

// The arrows of the field of `potential` (202 x 202, x-major), whose largest
// strength (FieldMaximum) is `fieldMaximum`. No arrow where the potential is
// exactly the held value 1.0 (inside a charge's held block), where the field is
// zero or not a finite number, or where the arrow would be shorter than
// ArrowShortest; none at all when `fieldMaximum` is not a positive number.
void FieldArrowsOf(const float* potential, float fieldMaximum, std::vector<FieldArrow>& arrows);
// The same for a potential of `gridSide` x `gridSide` cells (x-major), whose largest strength
// at that side is `fieldMaximum`: the arrows stand on the cells under the same box pixels as on
// the 202 x 202 grid and are as long in box pixels; their cells and lengths are in cells of
// that grid.
void FieldArrowsOf(const float* potential, int gridSide, float fieldMaximum,
                   std::vector<FieldArrow>& arrows);

}  // namespace kestrum
