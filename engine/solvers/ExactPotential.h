// SPDX-License-Identifier: GPL-3.0-or-later
// The exact potential of the relaxation's discrete problem: the same 101 x 101 grid, the
// same walls and the same held 3 x 3 blocks as a set-up writes for the present charges,
// solved to a proven bound on the error instead of to a change tolerance.
#pragma once

#include <memory>

#include "Simulation.h"

namespace kestrum {

struct ExactSolveResult {
    double maxErrorBound =
        0.0;             // honest upper bound of |float result - exact solution| over the grid
    int iterations = 0;  // solver iterations (cycles), for the read-out and the bench
};

// Work arrays of the exact solver, made once so that a solve allocates nothing.
class ExactSolver {
public:
    ExactSolver();
    ~ExactSolver();
    ExactSolver(const ExactSolver&) = delete;
    ExactSolver& operator=(const ExactSolver&) = delete;

    // Solves the discrete problem of the arrangement as it stands now (walls and held 3x3
    // blocks exactly as SetUpRelaxation would write them for sim's charges and settings),
    // without changing sim. Writes the coarse 101x101 result (x-major, floats) to `target`.
    ExactSolveResult Solve(const Simulation& sim, CoarseGrid& target);

    // The same solve, doubled onto the 202 x 202 grid as InterpolateFine doubles a
    // relaxation's result: the exact counterpart of FinePotential. The bound covers the
    // fine values, whose interpolation rounds once more.
    ExactSolveResult SolveFine(const Simulation& sim, FineGrid& fineTarget);

private:
    struct Work;
    std::unique_ptr<Work> m_work;
};

// Puts the exact potential in force on sim, as a converged relaxation would leave it:
// PotentialGrid (then FinePotential through InterpolateFine), potentialValid = 1,
// relaxStopped = 1, runState 0, SweepGrid/HalfSweepGrid equal to PotentialGrid so a later
// RelaxStep goes on from it. Pins are kept.
ExactSolveResult ApplyExactPotential(Simulation& sim, ExactSolver& solver);

}  // namespace kestrum
