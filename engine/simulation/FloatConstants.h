// SPDX-License-Identifier: GPL-3.0-or-later
// Constants that the numerics hold in single precision. Each is promoted to
// double where it is used, so the float rounding of the constant is part of
// every result.
#pragma once

namespace kestrum {

// Line density of a wall: its total charge times 1/202.
constexpr float kInverseBoxSize = 1.0f / 202.0f;
// Potential of a wall cell of the relaxation grid: the wall charge times 1/99.
constexpr float kWallPotentialFactor = 1.0f / 99.0f;
// The relaxation's change measure divides by all 101 x 101 cells, though only
// the 99 x 99 interior cells are summed.
constexpr float kChangeScale = 1.0f / 10201.0f;
constexpr float kOverRelaxation = 1.3f;
// Formed in single precision: -0.29999995.
constexpr float kPreviousWeight = 1.0f - kOverRelaxation;
// Maps the 15-bit generator output onto 0..1.
constexpr float kInverseRandomMax = 1.0f / 32767.0f;
// Value of the cells held around every charge.
constexpr float kHeldPotential = 1.0f;
// The largest float below the held value (1 - 2^-24): a cell let go keeps almost its value
// without being held by the next step.
constexpr float kReleasedPotential = 1.0f - 1.0f / 16777216.0f;

}  // namespace kestrum
