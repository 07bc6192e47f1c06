// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldArrows.h"

#include <algorithm>
#include <cmath>

#include "Simulation.h"

namespace kestrum {

namespace {

// The value the relaxation holds the cells around each charge at.
constexpr float kHeldValue = 1.0f;

}  // namespace

void FieldArrowsOf(const float* potential, float fieldMaximum, std::vector<FieldArrow>& arrows) {
    arrows.clear();
    if (!(fieldMaximum > 0.0f) || !std::isfinite(fieldMaximum)) return;
    const double fullStrength = ArrowFullStrength * static_cast<double>(fieldMaximum);
    const auto at = [potential](int x, int y) {
        return static_cast<double>(potential[x * FineGridSize + y]);
    };
    for (int x = ArrowFirstCell; x < FineGridSize - 1; x += ArrowSpacing) {
        for (int y = ArrowFirstCell; y < FineGridSize - 1; y += ArrowSpacing) {
            if (potential[x * FineGridSize + y] == kHeldValue) continue;
            // Minus the gradient, as the field strength's central differences form it.
            const double fieldX = -(at(x + 1, y) - at(x - 1, y));
            const double fieldY = -(at(x, y + 1) - at(x, y - 1));
            const double strength = std::sqrt(fieldX * fieldX + fieldY * fieldY);
            if (!(strength > 0.0) || !std::isfinite(strength)) continue;
            const double length = ArrowLongest * std::min(1.0, std::sqrt(strength / fullStrength));
            if (length < ArrowShortest) continue;
            arrows.push_back({x, y, fieldX / strength, fieldY / strength, length});
        }
    }
}

}  // namespace kestrum
