#include <cmath>

#include "GridKernel.h"
#include "Simulation.h"

namespace {

constexpr int C = CoarseGridSize;
constexpr int F = FineGridSize;

inline int Fine(int x, int y) { return x * F + y; }
inline int Coarse(int i, int j) { return i * C + j; }

}  // namespace

// Every value the fill reads is a copied coarse value or an edge value, so the
// result does not depend on the loop order.
void Simulation::InterpolateFine(const float* source, float* target) const {
    for (int i = 0; i < C; ++i) {
        for (int j = 0; j < C; ++j) target[Fine(2 * i, 2 * j)] = source[Coarse(i, j)];
    }
    // Each edge takes its wall's value from the wall cell one step from the
    // wall's left or top end; the bottom and right walls also keep their copied
    // coarse line, so they occupy two fine lines each.
    const float top = source[Coarse(1, 0)];
    const float left = source[Coarse(0, 1)];
    const float bottom = source[Coarse(1, C - 1)];
    const float right = source[Coarse(C - 1, 1)];
    for (int k = 0; k < F; ++k) {
        target[Fine(k, 0)] = top;
        target[Fine(0, k)] = left;
        target[Fine(k, F - 1)] = bottom;
        target[Fine(F - 1, k)] = right;
    }
    // The fill reads only copied coarse values and edges, so its cells are
    // independent and the vectorised fill gives the loop's values exactly.
    kestrum::FillFineInterior(target);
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
