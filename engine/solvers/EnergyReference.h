// SPDX-License-Identifier: GPL-3.0-or-later
// The plain scalar energy: the formula as written, term by term, in the order
// the energy is defined. It is the yardstick for the fast kernel, in the tests
// and side by side in the benchmarks.
#pragma once

namespace kestrum {

// Total charges of the four walls.
struct WallCharges {
    float top;
    float bottom;
    float left;
    float right;
};

// Potential at (x, y) of the four walls with line densities top..right.
double ReferenceWallPotential(double x, double y, double top, double bottom, double left,
                              double right);

// The pair term alone, sum over i < j of 1/r in double, in the plain order.
double ReferencePairSum(const float* x, const float* y, int n);

// Energy of charges 0..n-1 at (x[i], y[i]), rounded to float.
float ReferenceEnergy(const float* x, const float* y, int n, const WallCharges& walls);

// Line density of a wall of total charge `charge`, as the energy uses it.
double WallDensity(float charge);

}  // namespace kestrum
