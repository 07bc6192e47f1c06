// SPDX-License-Identifier: GPL-3.0-or-later
#include "EnergyReference.h"

#include <cmath>

#include "FloatConstants.h"
#include "Simulation.h"

namespace kestrum {

// A wall segment at perpendicular distance d, whose ends lie a and b along it
// from the foot of the perpendicular, contributes lambda * (asinh(a/d) +
// asinh(b/d)), written with logarithms of the distances to the box corners.
double ReferenceWallPotential(double x, double y, double top, double bottom, double left,
                              double right) {
    constexpr double L = BoxSize;
    const double xFar = L - x;
    const double yFar = L - y;
    const double toTopLeft = std::sqrt(x * x + y * y);
    const double toTopRight = std::sqrt(xFar * xFar + y * y);
    const double toBottomLeft = std::sqrt(x * x + yFar * yFar);
    const double toBottomRight = std::sqrt(xFar * xFar + yFar * yFar);
    const double topWall =
        top * (std::log((x + toTopLeft) / y) + std::log((xFar + toTopRight) / y));
    const double bottomWall =
        bottom * (std::log((x + toBottomLeft) / yFar) + std::log((xFar + toBottomRight) / yFar));
    const double leftWall =
        left * (std::log((y + toTopLeft) / x) + std::log((yFar + toBottomLeft) / x));
    const double rightWall =
        right * (std::log((y + toTopRight) / xFar) + std::log((yFar + toBottomRight) / xFar));
    return topWall + bottomWall + leftWall + rightWall;
}

double ReferencePairSum(const float* x, const float* y, int n) {
    double pairSum = 0.0;
    for (int i = 0; i < n - 1; ++i) {
        const double xi = x[i];
        const double yi = y[i];
        for (int j = i + 1; j < n; ++j) {
            const double dx = xi - static_cast<double>(x[j]);
            const double dy = yi - static_cast<double>(y[j]);
            pairSum += 1.0 / std::sqrt(dx * dx + dy * dy);
        }
    }
    return pairSum;
}

double WallDensity(float charge) {
    return static_cast<double>(charge) * static_cast<double>(kInverseBoxSize);
}

// E = 100 * (sum over pairs of 1/r + wall potentials). The pair sum is rounded
// to float once at its end, the wall sum after every charge. Coincident charges
// give +inf, a charge on a wall line +inf (or NaN for an uncharged wall).
float ReferenceEnergy(const float* x, const float* y, int n, const WallCharges& walls) {
    const double pairSum = ReferencePairSum(x, y, n);
    const double top = WallDensity(walls.top);
    const double bottom = WallDensity(walls.bottom);
    const double left = WallDensity(walls.left);
    const double right = WallDensity(walls.right);
    float wallSum = 0.0f;
    for (int i = 0; i < n; ++i) {
        wallSum = static_cast<float>(static_cast<double>(wallSum) +
                                     ReferenceWallPotential(x[i], y[i], top, bottom, left, right));
    }
    const float pairs = static_cast<float>(pairSum);
    return static_cast<float>(100.0 * (static_cast<double>(pairs) + static_cast<double>(wallSum)));
}

}  // namespace kestrum
