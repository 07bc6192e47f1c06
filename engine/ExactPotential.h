// Stand-in for the exact solver until the engine's own lands: a plain over-relaxed
// Gauss-Seidel in double, run far past any visible change. Same interface.
#pragma once

#include <vector>

#include "Simulation.h"

struct ExactSolveResult {
    double maxErrorBound = 0.0;
    int iterations = 0;
};

class ExactSolver {
public:
    // Solves the arrangement as it stands (walls and held blocks as SetUpRelaxation writes
    // them) without changing `sim`; the coarse result, x-major, goes to `target`.
    ExactSolveResult Solve(const Simulation& sim, CoarseGrid& target);
    // The same, doubled onto the fine grid.
    ExactSolveResult SolveFine(const Simulation& sim, FineGrid& target);

private:
    std::vector<double> m_values;
    std::vector<unsigned char> m_fixed;
    CoarseGrid m_coarse{};
};

// Puts the exact potential in force as a converged relaxation would leave it.
ExactSolveResult ApplyExactPotential(Simulation& sim, ExactSolver& solver);
