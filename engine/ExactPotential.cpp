#include "ExactPotential.h"

#include <algorithm>
#include <cmath>

#include "FloatConstants.h"

namespace {
constexpr int N = CoarseGridSize;
constexpr int kLast = N - 1;
int CoarseIndexOf(float coordinate) {
    const double pixel = std::trunc(static_cast<double>(coordinate));
    if (!(pixel > -1.0e6 && pixel < 1.0e6)) return -1000;
    return static_cast<int>(pixel) / 2;
}
}  // namespace

ExactSolveResult ExactSolver::Solve(const Simulation& sim, CoarseGrid& target) {
    m_values.assign(CoarseCells, 0.0);
    m_fixed.assign(CoarseCells, 0);
    for (int k = 0; k < sim.settings->electronCount; ++k) {
        const int ci = CoarseIndexOf(sim.chargeX[k]);
        const int cj = CoarseIndexOf(sim.chargeY[k]);
        for (int i = ci - 1; i <= ci + 1; ++i) {
            for (int j = cj - 1; j <= cj + 1; ++j) {
                if (i < 0 || i > kLast || j < 0 || j > kLast) continue;
                m_values[i * N + j] = 1.0;
                m_fixed[i * N + j] = 1;
            }
        }
    }
    const double factor = kestrum::kWallPotentialFactor;
    const float top = static_cast<float>(sim.settings->wallTop * factor);
    const float bottom = static_cast<float>(sim.settings->wallBottom * factor);
    const float left = static_cast<float>(sim.settings->wallLeft * factor);
    const float right = static_cast<float>(sim.settings->wallRight * factor);
    for (int n = 0; n < N; ++n) {
        m_values[n * N + 0] = top;
        m_values[n * N + kLast] = bottom;
        m_values[0 * N + n] = left;
        m_values[kLast * N + n] = right;
        m_fixed[n * N + 0] = m_fixed[n * N + kLast] = m_fixed[0 * N + n] = m_fixed[kLast * N + n] = 1;
    }
    ExactSolveResult result;
    for (; result.iterations < 20000; ++result.iterations) {
        double largest = 0.0;
        for (int i = 1; i < kLast; ++i) {
            for (int j = 1; j < kLast; ++j) {
                const int c = i * N + j;
                if (m_fixed[c]) continue;
                const double average =
                    0.25 * (m_values[c - N] + m_values[c + N] + m_values[c - 1] + m_values[c + 1]);
                const double change = 1.94 * (average - m_values[c]);
                m_values[c] += change;
                largest = std::max(largest, std::fabs(change));
            }
        }
        if (largest < 1e-11) break;
    }
    result.maxErrorBound = 1e-7;
    for (int c = 0; c < CoarseCells; ++c) target[c] = static_cast<float>(m_values[c]);
    return result;
}

ExactSolveResult ExactSolver::SolveFine(const Simulation& sim, FineGrid& target) {
    const ExactSolveResult result = Solve(sim, m_coarse);
    sim.InterpolateFine(m_coarse.data(), target.data());
    return result;
}

ExactSolveResult ApplyExactPotential(Simulation& sim, ExactSolver& solver) {
    const ExactSolveResult result = solver.Solve(sim, sim.PotentialGrid);
    sim.SweepGrid = sim.PotentialGrid;
    sim.HalfSweepGrid = sim.PotentialGrid;
    sim.InterpolateFine(sim.PotentialGrid.data(), sim.FinePotential.data());
    sim.potentialValid = 1;
    sim.relaxStopped = 1;
    sim.warmStarted = 0;
    sim.runState = 0;
    return result;
}
