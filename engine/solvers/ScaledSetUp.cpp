// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScaledSetUp.h"

#include <algorithm>
#include <cmath>

#include "FloatConstants.h"

namespace kestrum {

namespace {

// The standard cell of a coordinate, as the relaxation finds it: trunc(x) / 2.
long long StandardCell(float coordinate) {
    const double pixel = std::trunc(static_cast<double>(coordinate));
    // Far outside the box (or not a number): no cell of any grid is held.
    if (!(pixel > -1.0e6 && pixel < 1.0e6)) return -1000000;
    return static_cast<long long>(pixel) / 2;
}

// Quotients rounded up and down, for any sign of a (b > 0).
long long CeilDivide(long long a, long long b) {
    const long long q = a / b;
    return q * b < a ? q + 1 : q;
}

long long FloorDivide(long long a, long long b) {
    const long long q = a / b;
    return q * b > a ? q - 1 : q;
}

// The cells of a line whose points k * 200 / (side - 1) lie in [c - 3, c + 3], with c the
// point of the standard cell, clipped to the grid.
void HeldRange(long long cell, int side, int& first, int& last) {
    const long long intervals = side - 1;
    const long long point = 2 * cell;
    const long long from = CeilDivide((point - 3) * intervals, 200);
    const long long to = FloorDivide((point + 3) * intervals, 200);
    first = static_cast<int>(std::max<long long>(from, 0));
    last = static_cast<int>(std::min<long long>(to, side - 1));
}

}  // namespace

void WriteSetUpGridOfSide(const Simulation& sim, int side, float* grid) {
    const long long cells = static_cast<long long>(side) * side;
    std::fill(grid, grid + cells, 0.0f);
    for (int k = 0; k < sim.settings->electronCount; ++k) {
        int firstI, lastI, firstJ, lastJ;
        HeldRange(StandardCell(sim.chargeX[k]), side, firstI, lastI);
        HeldRange(StandardCell(sim.chargeY[k]), side, firstJ, lastJ);
        for (int i = firstI; i <= lastI; ++i)
            for (int j = firstJ; j <= lastJ; ++j)
                grid[static_cast<long long>(i) * side + j] = kHeldPotential;
    }
    const SimulationSettings& settings = *sim.settings;
    const double factor = kWallPotentialFactor;
    const float top = static_cast<float>(settings.wallTop * factor);
    const float bottom = static_cast<float>(settings.wallBottom * factor);
    const float left = static_cast<float>(settings.wallLeft * factor);
    const float right = static_cast<float>(settings.wallRight * factor);
    const int last = side - 1;
    for (int n = 0; n < side; ++n) {
        grid[static_cast<long long>(n) * side] = top;
        grid[static_cast<long long>(n) * side + last] = bottom;
        grid[n] = left;
        grid[static_cast<long long>(last) * side + n] = right;
    }
}

}  // namespace kestrum
