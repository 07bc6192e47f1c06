// SPDX-License-Identifier: GPL-3.0-or-later
// The field at one point and the field's largest strength, worked out from
// the potential it comes from. The Energy Field picture shows the strength
// scaled to 0..1; these give what the picture does not: the strength before
// scaling and the direction.
#pragma once

namespace kestrum {

// The largest gradient magnitude of a 202 x 202 potential (x-major), formed as
// ComputeField forms it (central differences over the interior, not divided by
// the spacing): the value that NormaliseField scales to 1. 0 for a constant
// potential.
float FieldMaximum(const float* potential);
// The same for a potential of `fineSide` x `fineSide` cells (FinerPotential::FieldMaximum of its
// potential, to the bit); allocates nothing.
float FieldMaximum(const float* potential, int fineSide);

// The field at cell (x, y) in display axes (X to the right, Y upward): minus
// the central-difference gradient of the potential. Zero on the outer ring of
// cells, where ComputeField leaves the strength 0, and outside the grid.
struct FieldVector {
    double x = 0.0;
    double y = 0.0;
};
FieldVector FieldAt(const float* potential, int x, int y);
// The same on a fine grid of `fineSide` cells a side (FineSideOf of a grid side). The
// difference spans GridSpacingOf(grid side) box pixels (see FinerPotential.h).
FieldVector FieldAtOfSide(const float* potential, int fineSide, int x, int y);

// Direction of a field in whole degrees, counter-clockwise from +X (0 to 359);
// -1 when the field is zero or not a number.
int FieldDirectionDegrees(const FieldVector& field);

}  // namespace kestrum
