// SPDX-License-Identifier: GPL-3.0-or-later
// The field at one point and the field's largest strength, worked out from
// the potential it comes from. The Energy Field picture shows the strength
// scaled to 0..1; these give what the picture does not: the strength before
// scaling and the direction.
#pragma once

#include "Simulation.h"

namespace kestrum {

// The largest gradient magnitude of a 202 x 202 potential (x-major), formed as
// ComputeField forms it (central differences over the interior, not divided by
// the spacing): the value that NormaliseField scales to 1. 0 for a constant
// potential.
float FieldMaximum(const float* potential);
// The same for a potential of `gridSide` x `gridSide` cells; allocates nothing.
float FieldMaximum(const float* potential, int gridSide);

// The field at cell (x, y) in display axes (X to the right, Y upward): minus
// the central-difference gradient of the potential. Zero on the outer ring of
// cells, where ComputeField leaves the strength 0, and outside the grid.
struct FieldVector {
    double x = 0.0;
    double y = 0.0;
};
FieldVector FieldAt(const float* potential, int x, int y);
// The same at cell (x, y) of a potential of `gridSide` x `gridSide` cells; the differences span
// two cells of that grid.
FieldVector FieldAt(const float* potential, int gridSide, int x, int y);

// The cell of a grid of `gridSide` cells a side that box pixel `pixel` (0 to 201) lies in.
constexpr int CellOfBoxPixel(int pixel, int gridSide) {
    return pixel * gridSide / FineGridSize;
}

// Direction of a field in whole degrees, counter-clockwise from +X (0 to 359);
// -1 when the field is zero or not a number.
int FieldDirectionDegrees(const FieldVector& field);

}  // namespace kestrum
