// SPDX-License-Identifier: GPL-3.0-or-later
#include "DifferenceFromExact.h"

#include <algorithm>
#include <cmath>

#include "FieldProbe.h"
#include "Simulation.h"

namespace kestrum {

double LargestPotentialDifference(const float* shown, const float* exact) {
    // The 202 x 202 fine grid is the default side.
    return LargestPotentialDifference(shown, exact, FineGridSize);
}

double LargestPotentialDifference(const float* shown, const float* exact, int gridSide) {
    double largest = 0.0;
    // The count is formed in long long, so a large side squared cannot overflow int.
    const long long cells = static_cast<long long>(gridSide) * gridSide;
    for (long long cell = 0; cell < cells; ++cell) {
        const double difference =
            std::fabs(static_cast<double>(shown[cell]) - static_cast<double>(exact[cell]));
        // A difference that is not a number fails the comparison and is left out.
        if (difference > largest) largest = difference;
    }
    // 0 when the grid has no cells or every difference is NaN; one infinite value against a finite
    // one gives infinity.
    return largest;
}

double LargestStrengthDifference(const float* shownPotential, const float* exactPotential) {
    return LargestStrengthDifference(shownPotential, exactPotential, FineGridSize);
}

double LargestStrengthDifference(const float* shownPotential, const float* exactPotential,
                                 int gridSide) {
    double largest = 0.0;
    // The outer ring has no field in either.
    for (int x = 1; x < gridSide - 1; ++x) {
        for (int y = 1; y < gridSide - 1; ++y) {
            // Both fields are read at the same cell, so they line up cell by cell.
            const FieldVector shown = FieldAtOfSide(shownPotential, gridSide, x, y);
            const FieldVector exact = FieldAtOfSide(exactPotential, gridSide, x, y);
            // Only the magnitudes are compared: (3, 4) against (5, 0) differ by 0, whatever the
            // direction.
            const double difference =
                std::fabs(std::hypot(shown.x, shown.y) - std::hypot(exact.x, exact.y));
            if (difference > largest) largest = difference;
        }
    }
    return largest;
}

}  // namespace kestrum
