// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldProbe.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "GridKernel.h"
#include "Simulation.h"

namespace kestrum {

float FieldMaximum(const float* potential) {
    // The same kernel as ComputeField, so the maximum is the one it divides by, to the bit.
    std::vector<float> strength(FineCells, 0.0f);
    FieldMagnitudeInterior(potential, strength.data());
    float largest = 0.0f;
    for (const float value : strength) {
        if (value > largest) largest = value;
    }
    return largest;
}

float FieldMaximum(const float* potential, int fineSide) {
    if (fineSide == FineGridSize) return FieldMaximum(potential);
    // The kernel's sums, term by term in double and rounded to float once, without its room.
    const int n = fineSide;
    float largest = 0.0f;
    for (int x = 1; x < n - 1; ++x) {
        const float* line = potential + static_cast<long long>(x) * n;
        for (int y = 1; y < n - 1; ++y) {
            const double dx = static_cast<double>(line[n + y]) - static_cast<double>(line[y - n]);
            const double dy = static_cast<double>(line[y + 1]) - static_cast<double>(line[y - 1]);
            const float value = static_cast<float>(std::sqrt(dx * dx + dy * dy));
            if (value > largest) largest = value;
        }
    }
    return largest;
}

FieldVector FieldAt(const float* potential, int x, int y) {
    return FieldAtOfSide(potential, FineGridSize, x, y);
}

FieldVector FieldAtOfSide(const float* potential, int fineSide, int x, int y) {
    if (x < 1 || x > fineSide - 2 || y < 1 || y > fineSide - 2) return {};
    const auto at = [potential, fineSide](int cx, int cy) {
        return static_cast<double>(potential[static_cast<size_t>(cx) * fineSide + cy]);
    };
    // Box y grows downward and display Y upward, so the Y component changes sign twice.
    return {-(at(x + 1, y) - at(x - 1, y)), at(x, y + 1) - at(x, y - 1)};
}

int FieldDirectionDegrees(const FieldVector& field) {
    if (!(field.x != 0.0 || field.y != 0.0) || std::isnan(field.x) || std::isnan(field.y))
        return -1;
    const double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
    const int degrees =
        static_cast<int>(std::lround(std::atan2(field.y, field.x) * kDegreesPerRadian));
    return ((degrees % 360) + 360) % 360;
}

}  // namespace kestrum
