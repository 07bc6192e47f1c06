// SPDX-License-Identifier: GPL-3.0-or-later
// How far a shown result lies from the exact one, over the whole picture: the
// figures the pictures' descriptions give beside a relaxed potential or a field
// computed from one.
#pragma once

namespace kestrum {

// The largest difference between two 202 x 202 potentials (x-major); cells where either is not
// a number are left out. 0 when no cell is left.
double LargestPotentialDifference(const float* shown, const float* exact);
// The same for two potentials of `gridSide` x `gridSide` cells.
double LargestPotentialDifference(const float* shown, const float* exact, int gridSide);

// The largest difference between the field strengths of two 202 x 202 potentials, each formed as
// ComputeField forms it before scaling (central differences, not divided by the spacing).
double LargestStrengthDifference(const float* shownPotential, const float* exactPotential);
// The same for two potentials of `gridSide` x `gridSide` cells.
double LargestStrengthDifference(const float* shownPotential, const float* exactPotential,
                                 int gridSide);

}  // namespace kestrum
