#include "GridKernel.h"
#include "Simulation.h"

// Every value the fill reads is a copied coarse value or an edge value, so the
// result does not depend on the loop order.
void Simulation::InterpolateFine(const float* source, float* target) const {
    // Each edge takes its wall's value from the wall cell one step from the
    // wall's left or top end; the bottom and right walls also keep their copied
    // coarse line, so they occupy two fine lines each. The kernel forms every
    // cell from the coarse grid directly, with the same sums in the same order
    // as copying, writing the edges and filling in turn would.
    kestrum::InterpolateFromCoarse(source, target);
}

// Central differences, not divided by the spacing; the outer ring stays 0.
void Simulation::ComputeField(const float* source, float* target) const {
    for (int k = 0; k < FineCells; ++k) target[k] = 0.0f;
    kestrum::FieldMagnitudeInterior(source, target);
    NormaliseField(target);
}

// Shifts the smallest value to 0 and scales the largest to 1. A field that is 0
// everywhere divides 0 by 0 and becomes not-a-number, drawn in the first colour.
void Simulation::NormaliseField(float* values) const {
    float smallest = 1000.0f;
    for (int k = 0; k < FineCells; ++k) {
        if (values[k] < smallest) smallest = values[k];
    }
    for (int k = 0; k < FineCells; ++k) {
        values[k] = static_cast<float>(static_cast<double>(values[k]) - smallest);
    }
    float largest = 0.0f;
    for (int k = 0; k < FineCells; ++k) {
        if (values[k] > largest) largest = values[k];
    }
    for (int k = 0; k < FineCells; ++k) {
        values[k] = static_cast<float>(static_cast<double>(values[k]) / largest);
    }
}

void Simulation::UpdateField() {
    if (potentialValid) ComputeField(FinePotential.data(), FieldStrength.data());
}
