// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldNormalisation.h"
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

// Shifts the smallest value to 0 and scales the largest to 1.
void Simulation::NormaliseField(float* values) const {
    NormaliseFieldValues(values, FineCells);
}

void Simulation::UpdateField() {
    if (potentialValid) ComputeField(FinePotential.data(), FieldStrength.data());
}

}  // namespace kestrum
