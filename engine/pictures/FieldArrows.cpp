// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldArrows.h"

#include <algorithm>
#include <cmath>

#include "BoxCells.h"
#include "Simulation.h"

namespace kestrum {

namespace {

// The value the relaxation holds the cells around each charge at.
constexpr float kHeldValue = 1.0f;

}  // namespace

void FieldArrowsOf(const float* potential, float fieldMaximum, std::vector<FieldArrow>& arrows) {
    FieldArrowsOf(potential, FineGridSize, fieldMaximum, arrows);
}

void FieldArrowsOf(const float* potential, int gridSide, float fieldMaximum,
                   std::vector<FieldArrow>& arrows) {
    arrows.clear();
    if (!(fieldMaximum > 0.0f) || !std::isfinite(fieldMaximum)) return;
    const int n = gridSide;
    const double fullStrength = ArrowFullStrength * static_cast<double>(fieldMaximum);
    // Arrows stand on the same box pixels and are as long in box pixels at every side.
    const double cellsPerPixel = 1.0 / BoxPixelsPerFineCell(n);
    const auto at = [potential, n](int x, int y) {
        return static_cast<double>(potential[x * n + y]);
    };
    for (int boxX = ArrowFirstCell; boxX < FineGridSize - 1; boxX += ArrowSpacing) {
        const int x = FineCellOfBoxPixel(boxX, n);
        if (x < 1 || x > n - 2) continue;
        for (int boxY = ArrowFirstCell; boxY < FineGridSize - 1; boxY += ArrowSpacing) {
            const int y = FineCellOfBoxPixel(boxY, n);
            if (y < 1 || y > n - 2) continue;
            if (potential[x * n + y] == kHeldValue) continue;
            // Minus the gradient, as the field strength's central differences form it.
            const double fieldX = -(at(x + 1, y) - at(x - 1, y));
            const double fieldY = -(at(x, y + 1) - at(x, y - 1));
            const double strength = std::sqrt(fieldX * fieldX + fieldY * fieldY);
            if (!(strength > 0.0) || !std::isfinite(strength)) continue;
            const double length = ArrowLongest * std::min(1.0, std::sqrt(strength / fullStrength));
            if (length < ArrowShortest) continue;
            arrows.push_back({x, y, fieldX / strength, fieldY / strength, length * cellsPerPixel});
        }
    }
}

}  // namespace kestrum
