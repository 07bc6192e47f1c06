// Vectorised loops of the relaxation step and the fine grid, with the
// instruction set picked at run time. Each forms every cell exactly as the
// plain loop does (the same double sums in the same order, rounded to float
// where stored), so the results are the same bit for bit.
#pragma once

namespace kestrum {

// One Jacobi half-sweep over the interior of a 101 x 101 grid, from `from`
// into `to` (distinct grids). The first half adds the neighbours as (i+1, j),
// (i, j-1), (i, j+1), (i-1, j); the second as (i-1, j), (i+1, j), (i, j-1),
// (i, j+1).
void JacobiHalfSweep(const float* from, float* to, bool secondHalf);

// The fill of the fine grid's interior, once the copied coarse cells and the
// edges are in place: the mean of two neighbours on an even line, of the four
// diagonal neighbours where both coordinates are odd.
void FillFineInterior(float* target);

// Central-difference gradient magnitude over the interior of a 202 x 202 grid.
void FieldMagnitudeInterior(const float* source, float* target);

}  // namespace kestrum
