// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridKernel.h"
#include "Simulation.h"

namespace kestrum {

// Every value the fill reads is a copied coarse value or an edge value, so the
// result does not depend on the loop order.
void Simulation::InterpolateFine(const float* source, float* target) const {
    // Each edge takes its wall's value from the wall cell one step from the
    // wall's left or top end; the bottom and right walls also keep their copied
    // coarse line, so they occupy two fine lines each. The kernel forms every
    // cell from the coarse grid directly, with the same sums in the same order
    // as copying, writing the edges and filling in turn would.
    InterpolateFromCoarse(source, target);
}

// Central differences, not divided by the spacing; the outer ring stays 0.
void Simulation::ComputeField(const float* source, float* target) const {
    for (int k = 0; k < FineCells; ++k) target[k] = 0.0f;
    FieldMagnitudeInterior(source, target);
    NormaliseField(target);
}

// Shifts the smallest value to 0 and scales the largest to 1. A field that is 0
// everywhere divides 0 by 0 and becomes not-a-number, drawn in the first colour.
// The minimum search keeps the first value smaller than all before it; the
// maximum search starts from +0, which only a positive value replaces.
void Simulation::NormaliseField(float* values) const {
    float smallest;
    float largest;
    Extremes(values, FineCells, smallest, largest);
    // A zero minimum is the first zero in storage order: none is negative,
    // and a zero never replaces another. The maximum is searched after the
    // shift, as the passes run one after the other.
    if (smallest == 0.0f) {
        for (int k = 0; k < FineCells; ++k) {
            if (values[k] == 0.0f) {
                smallest = values[k];
                break;
            }
        }
    }
    ShiftValues(values, FineCells, smallest);
    float unused;
    Extremes(values, FineCells, unused, largest);
    ScaleValues(values, FineCells, largest);
}

void Simulation::UpdateField() {
    if (potentialValid) ComputeField(FinePotential.data(), FieldStrength.data());
}

}  // namespace kestrum
