// SPDX-License-Identifier: GPL-3.0-or-later
// The exact potential of the relaxation's discrete problem: the same walls and the same
// held blocks as a set-up writes for the present charges, solved to a proven bound on the
// error instead of to a change tolerance. The standard grid is the relaxation's 101 x 101;
// a solver may be made for a finer grid of the same box (201 or 401 cells a side).
#pragma once

#include <memory>

#include "Simulation.h"

namespace kestrum {

struct ExactSolveResult {
    double maxErrorBound =
        0.0;             // honest upper bound of |float result - exact solution| over the grid
    int iterations = 0;  // solver iterations (cycles), for the read-out and the bench
};

// Work arrays of the exact solver, made once for one grid size so that a solve allocates
// nothing.
class ExactSolver {
public:
    // `side`: cells a side of the grid, at least 3 (the standard grid by default).
    explicit ExactSolver(int side = CoarseGridSize);
    ~ExactSolver();
    ExactSolver(const ExactSolver&) = delete;
    ExactSolver& operator=(const ExactSolver&) = delete;

    int Side() const { return m_side; }

    // What the stop rule multiplies the largest residual by: a proven upper bound of |A^-1|
    // in the maximum norm (A: 4 u - sum of neighbours on the free cells), the largest value
    // of the solution of A e = 1 on this grid without held cells, which held cells only
    // lower. Measured once when the solver is made.
    double InverseGain() const;

    // Solves the discrete problem of the arrangement as it stands now (walls and held 3x3
    // blocks exactly as SetUpRelaxation would write them for sim's charges and settings),
    // without changing sim. Writes the coarse 101x101 result (x-major, floats) to `target`.
    // Only on a solver of the standard size; any other reports an infinite bound.
    ExactSolveResult Solve(const Simulation& sim, CoarseGrid& target);

    // The same solve, doubled onto the 202 x 202 grid as InterpolateFine doubles a
    // relaxation's result: the exact counterpart of FinePotential. The bound covers the
    // fine values, whose interpolation rounds once more. Standard size only, as Solve.
    ExactSolveResult SolveFine(const Simulation& sim, FineGrid& fineTarget);

    // The solve on this solver's grid: `setUp` holds Side() x Side() values (x-major), the
    // walls on the border and the held value 1.0 on the held cells, as WriteSetUpGrid or
    // WriteSetUpGridOfSide write them; every other cell is free. `target` (the same size,
    // may be `setUp` itself) receives the solution, the walls and held cells bit for bit.
    ExactSolveResult SolveSetUp(const float* setUp, float* target);

    // The same solve from a start on the free cells, `start` (Side() x Side(), x-major; a
    // value that is not a finite number counts as 0), such as the solution of the charges a
    // moment ago: the nearer the start, the fewer iterations; the result meets the same
    // bound. `target` may be `start` or `setUp`.
    ExactSolveResult SolveSetUpFrom(const float* setUp, const float* start, float* target);

private:
    struct Work;
    int m_side;
    std::unique_ptr<Work> m_work;
};

// Puts the exact potential in force on sim, as a converged relaxation would leave it:
// PotentialGrid (then FinePotential through InterpolateFine), potentialValid = 1,
// relaxStopped = 1, runState 0, SweepGrid/HalfSweepGrid equal to PotentialGrid so a later
// RelaxStep goes on from it. Pins are kept. `solver` is of the standard size.
ExactSolveResult ApplyExactPotential(Simulation& sim, ExactSolver& solver);

}  // namespace kestrum
