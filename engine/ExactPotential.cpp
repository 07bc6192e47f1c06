#include "ExactPotential.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "FloatConstants.h"

namespace {

constexpr int N = CoarseGridSize;
constexpr int kLast = N - 1;

// With the discrete operator written as u - (mean of the 4 neighbours) = r on the free cells
// and 0 on the walls and held cells, the maximum principle bounds the error of an iterate by
// max|r| times the largest value of w, the solution of the same operator = 1. Held cells
// only make w smaller, and 2 i (100 - i) satisfies the operator = 1 with values >= 0 on the
// walls, so it lies above w: its largest value, 5000, is a gain that holds for every
// arrangement.
constexpr double kErrorGain = 5000.0;

// The iteration's own part of the bound: a quarter of a millionth of the largest value,
// so that the stored float's rounding still fits within a millionth of it.
constexpr double kRelativeTarget = 2.5e-7;
constexpr int kMaxSweeps = 200000;
constexpr int kSweepsPerCheck = 8;

inline int Cell(int i, int j) {
    return i * N + j;
}

}  // namespace

struct ExactSolver::Work {
    std::vector<double> u = std::vector<double>(CoarseCells);
    std::vector<unsigned char> isFree = std::vector<unsigned char>(CoarseCells);
    CoarseGrid setUp{};
    FineGrid fineScratch{};
};

ExactSolver::ExactSolver() : m_work(std::make_unique<Work>()) {}
ExactSolver::~ExactSolver() = default;

namespace {

// The largest |u - mean of the neighbours| over the free cells.
double MaxResidual(const std::vector<double>& u, const std::vector<unsigned char>& isFree) {
    double largest = 0.0;
    for (int i = 1; i < kLast; ++i) {
        for (int j = 1; j < kLast; ++j) {
            const int k = Cell(i, j);
            if (!isFree[k]) continue;
            const double r = u[k] - 0.25 * (u[k - N] + u[k + N] + u[k - 1] + u[k + 1]);
            const double size = std::fabs(r);
            if (!(size <= largest)) largest = size;  // a NaN wins and stays
        }
    }
    return largest;
}

void RedBlackSweep(std::vector<double>& u, const std::vector<unsigned char>& isFree, double omega) {
    for (int colour = 0; colour < 2; ++colour) {
        for (int i = 1; i < kLast; ++i) {
            for (int j = 1 + ((i + 1 + colour) & 1); j < kLast; j += 2) {
                const int k = Cell(i, j);
                if (!isFree[k]) continue;
                const double mean = 0.25 * (u[k - N] + u[k + N] + u[k - 1] + u[k + 1]);
                u[k] += omega * (mean - u[k]);
            }
        }
    }
}

}  // namespace

ExactSolveResult ExactSolver::Solve(const Simulation& sim, CoarseGrid& target) {
    Work& w = *m_work;
    sim.WriteSetUpGrid(w.setUp.data());
    double largestFixed = 0.0;
    for (int k = 0; k < CoarseCells; ++k) {
        const int i = k / N;
        const int j = k % N;
        const bool wall = i == 0 || j == 0 || i == kLast || j == kLast;
        w.isFree[k] = !wall && w.setUp[k] != kestrum::kHeldPotential;
        w.u[k] = w.setUp[k];
        if (!w.isFree[k]) largestFixed = std::max(largestFixed, std::fabs(w.u[k]));
    }

    ExactSolveResult result;
    if (!std::isfinite(largestFixed)) {
        for (int k = 0; k < CoarseCells; ++k) target[k] = static_cast<float>(w.u[k]);
        result.maxErrorBound = std::numeric_limits<double>::infinity();
        return result;
    }
    // The solution lies between the smallest and largest fixed value, so this scales the target.
    const double targetError = kRelativeTarget * std::max(1.0, largestFixed);
    // The residual formed in double is itself off by a few units of the last place of the
    // values it subtracts.
    const double residualSlack = 8.0 * std::numeric_limits<double>::epsilon() * largestFixed;
    const double omega = 2.0 / (1.0 + std::sin(3.141592653589793 / (N - 1)));

    double iterationBound = kErrorGain * (MaxResidual(w.u, w.isFree) + residualSlack);
    while (!(iterationBound <= targetError) && result.iterations < kMaxSweeps &&
           !std::isnan(iterationBound)) {
        for (int s = 0; s < kSweepsPerCheck; ++s) RedBlackSweep(w.u, w.isFree, omega);
        result.iterations += kSweepsPerCheck;
        iterationBound = kErrorGain * (MaxResidual(w.u, w.isFree) + residualSlack);
    }

    double rounding = 0.0;
    for (int k = 0; k < CoarseCells; ++k) {
        target[k] = static_cast<float>(w.u[k]);
        rounding = std::max(rounding, std::fabs(static_cast<double>(target[k]) - w.u[k]));
    }
    result.maxErrorBound = std::isnan(iterationBound) ? std::numeric_limits<double>::infinity()
                                                      : iterationBound + rounding;
    return result;
}

ExactSolveResult ExactSolver::SolveFine(const Simulation& sim, FineGrid& fineTarget) {
    CoarseGrid coarse;
    ExactSolveResult result = Solve(sim, coarse);
    sim.InterpolateFine(coarse.data(), fineTarget.data());
    // Each fine value is a mean of coarse values, each within the coarse bound, rounded
    // once more to float.
    double largest = 0.0;
    for (const float v : fineTarget) largest = std::max(largest, std::fabs(static_cast<double>(v)));
    result.maxErrorBound += largest * std::ldexp(1.0, -24);
    return result;
}

ExactSolveResult ApplyExactPotential(Simulation& sim, ExactSolver& solver) {
    const ExactSolveResult result = solver.Solve(sim, sim.PotentialGrid);
    sim.DeriveRelaxSwitches();
    sim.InterpolateFine(sim.PotentialGrid.data(), sim.FinePotential.data());
    sim.SweepGrid = sim.PotentialGrid;
    sim.HalfSweepGrid = sim.PotentialGrid;
    sim.relaxChange = 0.0f;
    sim.potentialValid = 1;
    sim.warmStarted = 0;
    sim.finishupSweeps = 0;
    sim.relaxStopped = 1;
    sim.runState = 0;
    return result;
}
