// SPDX-License-Identifier: GPL-3.0-or-later
// Vectorised loops of the relaxation step and the fine grid, with the
// instruction set picked at run time. Each forms every cell exactly as the
// plain loop does (the same double sums in the same order, rounded to float
// where stored), so the results are the same bit for bit.
#pragma once

namespace kestrum {

// One Jacobi half-sweep over the interior of a 101 x 101 grid, from `from`
// into `to` (distinct grids). The first half adds the neighbours as (i+1, j),
// (i, j-1), (i, j+1), (i-1, j); the second as (i-1, j), (i+1, j), (i, j-1),
// (i, j+1). Interior cells whose `held` value is exactly 1.0 are stored as
// 1.0, as the held-cell pass would leave them.
void JacobiHalfSweep(const float* from, float* to, const float* held, bool secondHalf);

// The whole fine-grid interpolation of a 101 x 101 grid onto a 202 x 202 one.
void InterpolateFromCoarse(const float* coarse, float* fine);
// The same for a grid of `side` cells a side (one of kGridSides) onto one of 2 side; the
// cells are formed as the standard grid's, so at 101 the result is the same bit for bit.
void InterpolateFromCoarseOfSide(const float* coarse, float* fine, int side);

// The relaxation's change sum over the interior, accumulated in float in
// row order exactly as the plain loop does, together with the interpolation
// of `sweep` onto `fine`, which runs alongside the serial sum.
float ChangeSumAndInterpolate(const float* sweep, const float* half, float* fine);

// Central-difference gradient magnitude over the interior of a 202 x 202 grid.
void FieldMagnitudeInterior(const float* source, float* target);
// The same over the interior of a fine grid of `fineSide` cells a side (FineSideOf of a
// grid side); the outer ring is left as it is.
void FieldMagnitudeInteriorOfSide(const float* source, float* target, int fineSide);

// The smallest of `values` below 1000 and the largest above 0 (NaN never
// counts; 1000 and 0 when nothing qualifies). When either is a zero, its sign
// is whichever the lanes met first, not necessarily the first in storage order.
void Extremes(const float* values, int count, float& smallest, float& largest);

// values[k] = float(double(values[k]) - shift), in place.
void ShiftValues(float* values, int count, float shift);
// values[k] = float(double(values[k]) / scale), in place.
void ScaleValues(float* values, int count, float scale);

}  // namespace kestrum
