// SPDX-License-Identifier: GPL-3.0-or-later
#include "FinerPotential.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "GridKernel.h"
#include "ScaledSetUp.h"

namespace kestrum {

namespace {

int CheckedSide(int gridSide) {
    if (!IsGridSide(gridSide))
        throw std::invalid_argument("no grid of " + std::to_string(gridSide) + " cells a side");
    return gridSide;
}

size_t CellsOf(int side) {
    return static_cast<size_t>(side) * static_cast<size_t>(side);
}

}  // namespace

FinerPotential::FinerPotential(int gridSide)
    : m_side(CheckedSide(gridSide)),
      m_solver(gridSide),
      m_setUp(CellsOf(gridSide), 0.0f),
      m_grid(CellsOf(gridSide), 0.0f),
      m_potential(CellsOf(FineSideOf(gridSide)), 0.0f),
      m_field(CellsOf(FineSideOf(gridSide)), 0.0f) {}

ExactSolveResult FinerPotential::Solve(const Simulation& sim) {
    WriteSetUpGridOfSide(sim, m_side, m_setUp.data());
    ExactSolveResult result = m_solver.SolveSetUp(m_setUp.data(), m_grid.data());
    InterpolateFromCoarseOfSide(m_grid.data(), m_potential.data(), m_side);
    // Each fine value is a mean of grid values, each within the grid's bound, rounded once
    // more to float. The largest fine magnitude is the grid's: the fine grid holds every grid
    // value (its edges are copies of wall cells), and a mean rounded to float never exceeds
    // the largest of what it averages; the grid has a quarter of the cells to search.
    float largest = 0.0f;
    for (const float v : m_grid) largest = std::max(largest, std::fabs(v));
    result.maxErrorBound += static_cast<double>(largest) * std::ldexp(1.0, -24);
    return result;
}

void FinerPotential::ComputeField() {
    const int F = FineSide();
    float* field = m_field.data();
    // The interior is written whole; the outer ring is 0 again, as the last scaling may
    // have left it not-a-number (a field 0 everywhere).
    for (int k = 0; k < F; ++k) {
        field[k] = 0.0f;
        field[CellsOf(F) - F + k] = 0.0f;
        field[static_cast<size_t>(k) * F] = 0.0f;
        field[static_cast<size_t>(k) * F + F - 1] = 0.0f;
    }
    FieldMagnitudeInteriorOfSide(m_potential.data(), field, F);
    // The scaling to 0..1 as NormaliseFieldValues does it, in two passes instead of four: a
    // magnitude (a square root of a sum of squares) is +0 or more, or not a number, and the
    // outer ring is +0, so the smallest value is +0, the shift by it changes no value, and
    // the largest before the shift is the one the scaling divides by.
    const int count = static_cast<int>(m_field.size());
    float smallest;
    Extremes(field, count, smallest, m_fieldMaximum);
    ScaleValues(field, count, m_fieldMaximum);
}

}  // namespace kestrum
