// SPDX-License-Identifier: GPL-3.0-or-later
// The exact potential and its field on one of the grids of GridResolution.h, for pictures
// drawn at their own resolution. The grid of n cells a side spans the same box as the
// standard one, with spacing 200 / (n - 1) box pixels; its potential is doubled onto the
// fine grid of 2 n cells a side as the standard grid's is onto 202 x 202, and the field is
// formed on that fine grid. At 101 cells everything is the standard grid's, bit for bit.
//
// The field's units. The field is the central difference of the fine potential, not
// divided by the spacing, as on the standard grid. Two fine cells apart is
// GridSpacingOf(n) box pixels: 2 at 101 (so the standard read-out says "per 2 pixels"),
// 1 at 201 and 0.5 at 401. The normalised picture (Field()) does not depend on that,
// being scaled to 0..1; a strength shown as a number must be multiplied by
// PerTwoPixels() to be stated per 2 box pixels at every resolution.
#pragma once

#include <vector>

#include "ExactPotential.h"
#include "GridResolution.h"
#include "Simulation.h"

namespace kestrum {

class FinerPotential {
public:
    // `gridSide`: one of kGridSides (std::invalid_argument otherwise). Every array of
    // the grids is made here; Solve and ComputeField allocate nothing.
    explicit FinerPotential(int gridSide);
    FinerPotential(const FinerPotential&) = delete;
    FinerPotential& operator=(const FinerPotential&) = delete;

    int GridSide() const { return m_side; }
    int FineSide() const { return FineSideOf(m_side); }

    // The exact potential of sim's charges and walls as they stand (set up as
    // WriteSetUpGridOfSide writes it), doubled onto the fine grid; sim is not changed.
    // The bound covers the fine values. At 101 the fine values are SolveFine's, bit for bit.
    ExactSolveResult Solve(const Simulation& sim);

    // The field of the last solve's fine potential, as Simulation::ComputeField forms the
    // standard one: central differences not divided by the spacing, the outer ring 0,
    // scaled to 0..1.
    void ComputeField();

    // FineSide() x FineSide() values each, x-major.
    const float* Potential() const { return m_potential.data(); }
    const float* Field() const { return m_field.data(); }
    // The solve on the grid itself: GridSide() x GridSide() values, x-major.
    const float* Grid() const { return m_grid.data(); }

    // The largest central difference before the scaling to 0..1 (the value the last
    // ComputeField scaled to 1; 0 before any), in the difference's own units.
    float FieldMaximum() const { return m_fieldMaximum; }
    // Box pixels the central difference spans: 2, 1 or 0.5.
    double DifferenceSpan() const { return GridSpacingOf(m_side); }
    // What turns a central difference into a strength per 2 box pixels: 1, 2 or 4, a
    // power of two, so a float difference is scaled exactly.
    double PerTwoPixels() const { return 2.0 / DifferenceSpan(); }

private:
    int m_side;
    ExactSolver m_solver;
    std::vector<float> m_setUp;
    std::vector<float> m_grid;
    std::vector<float> m_potential;
    std::vector<float> m_field;
    float m_fieldMaximum = 0.0f;
};

}  // namespace kestrum
