// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExactPotential.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "DirectSolve.h"
#include "ScaledSetUp.h"
#include "TestSimulation.h"

using namespace kestrum;

namespace {

// One named way to change a fresh simulation before a solve; the name goes to SCOPED_TRACE so that
// a failing row is reported by name.
struct Arrangement {
    std::string name;
    std::function<void(Simulation&)> arrange;
};

// The four wall charges are passed in the order top, bottom, left, right, so "unequal walls" gives
// top 0, bottom 10000, left 10 and right 99.
void Walls(Simulation& sim, float top, float bottom, float left, float right) {
    sim.settings->SetWallCharges(top, bottom, left, right);
}

// The function-local static builds the table once, on the first call, and every later call returns
// the same rows. Each row runs on a simulation freshly made with 30 charges and seed 4242, so the
// "30 charges" row changes nothing.
const std::vector<Arrangement>& HardArrangements() {
    static const std::vector<Arrangement> table = {
        {"no charges", [](Simulation& s) { s.settings->SetElectronCount(0); }},
        {"30 charges", [](Simulation&) {}},
        {"128 charges",
         [](Simulation& s) {
             s.settings->SetElectronCount(128);
             s.Randomize();
         }},
        {"charges on the walls",
         [](Simulation& s) {
             // The points lie in corners, on the edges and past them (-1.5 and 203.0), so the
             // set-up has to handle charges at and beyond the box.
             PlaceCharges(s, {{0.5f, 0.5f},
                              {1.5f, 60.0f},
                              {201.9f, 201.9f},
                              {120.0f, 201.0f},
                              {100.0f, 0.0f},
                              {203.0f, 100.0f},
                              {-1.5f, 150.0f}});
         }},
        {"walls 0", [](Simulation& s) { Walls(s, 0, 0, 0, 0); }},
        {"walls 10000", [](Simulation& s) { Walls(s, 10000, 10000, 10000, 10000); }},
        {"walls 99", [](Simulation& s) { Walls(s, 99, 99, 99, 99); }},
        {"unequal walls", [](Simulation& s) { Walls(s, 0, 10000, 10, 99); }},
        {"all charges in one block",
         [](Simulation& s) {
             // The point 100, 100 is listed twice and the other two lie within two pixels of it,
             // so duplicate and overlapping charges fall into one held block.
             PlaceCharges(s,
                          {{100.0f, 100.0f}, {100.5f, 101.0f}, {101.9f, 100.2f}, {100.0f, 100.0f}});
         }},
    };
    return table;
}

// Finds the largest absolute set-up value, widened to double. It is 0 for an all-zero grid. A NaN
// cell never replaces the running value, because std::max keeps its first argument when the
// comparison is false.
double LargestFixedValue(const CoarseGrid& setUp) {
    double largest = 0.0;
    for (const float v : setUp) largest = std::max(largest, std::fabs(static_cast<double>(v)));
    return largest;
}

}  // namespace

TEST(ExactPotential, MeetsItsBoundAgainstADirectSolveOnHardArrangements) {
    ExactSolver solver;  // one solver for the whole table: nothing may carry over wrongly
    for (const auto& row : HardArrangements()) {
        SCOPED_TRACE(row.name);
        // Every row starts from the same seed, so rows differ only in what their arrange step
        // does.
        auto sim = MakeSimulation(30, 4242);
        row.arrange(*sim);
        CoarseGrid setUp;
        sim->WriteSetUpGrid(setUp.data());
        // A double-precision direct solve of the same set-up, used as the reference that the
        // reported bound must cover.
        const std::vector<double> exact = DirectSolve(setUp);

        CoarseGrid result;
        const ExactSolveResult solved = solver.Solve(*sim, result);
        const double error = MaxDeviation(result, exact);
        // The bound has to be honest: the actual largest deviation from the reference may not
        // exceed it.
        EXPECT_LE(error, solved.maxErrorBound);
        // A millionth on the 0..1 scale; where the walls lift the potential far above it,
        // a millionth of the largest value, which a float can still resolve.
        EXPECT_LE(solved.maxErrorBound, 1e-6 * std::max(1.0, LargestFixedValue(setUp)));
        // Walls and held cells are the set-up's, bit for bit.
        for (int k = 0; k < CoarseCells; ++k) {
            // Row-major index: with 101 cells a side, k = 10100 gives i = 100, j = 0, a wall cell;
            // index 100 is the last row and column.
            const int i = k / CoarseGridSize;
            const int j = k % CoarseGridSize;
            const bool wall = i == 0 || j == 0 || i == 100 || j == 100;
            // A set-up value of exactly 1.0f marks a held cell, and the solver must return it
            // unchanged, as it must every wall cell.
            if (wall || setUp[k] == 1.0f) {
                EXPECT_EQ(result[k], setUp[k]) << i << "," << j;
            }
        }

        FineGrid fine;
        // The fine solve has to equal the coarse result doubled by InterpolateFine, and its bound
        // may not be smaller than the coarse one.
        const ExactSolveResult fineSolved = solver.SolveFine(*sim, fine);
        FineGrid doubled;
        sim->InterpolateFine(result.data(), doubled.data());
        EXPECT_EQ(fine, doubled);
        EXPECT_GE(fineSolved.maxErrorBound, solved.maxErrorBound);
        // The doubled grid the pictures read is within a millionth too.
        EXPECT_LE(fineSolved.maxErrorBound, 1e-6 * std::max(1.0, LargestFixedValue(setUp)));
    }
}

// Both solves must only read the simulation. Its grids, iteration count and stop flag are captured
// after three relaxation steps and compared afterwards.
TEST(ExactPotential, SolvingLeavesTheSimulationAlone) {
    auto sim = MakeSimulation(15);
    sim->relaxStopped = 0;
    for (int s = 0; s < 3; ++s) sim->RelaxStep();
    const CoarseGrid potential = sim->PotentialGrid;
    const FineGrid fine = sim->FinePotential;
    const int iterations = sim->relaxIterations;
    ExactSolver solver;
    CoarseGrid result;
    FineGrid fineResult;
    solver.Solve(*sim, result);
    solver.SolveFine(*sim, fineResult);
    EXPECT_EQ(sim->PotentialGrid, potential);
    EXPECT_EQ(sim->FinePotential, fine);
    EXPECT_EQ(sim->relaxIterations, iterations);
    EXPECT_EQ(sim->relaxStopped, 0);
}

// Runs once for each relaxation method. TogglePin(3) and runState 2 are set beforehand, so the
// test shows that applying resets the run state to 0 while the pin stays set.
TEST(ExactPotential, AppliedItStandsAsAConvergedRelaxationThatGoesOnFromIt) {
    for (const int method : {RelaxDirectSor, RelaxNormal, RelaxDirectional}) {
        SCOPED_TRACE(method);
        auto sim = MakeSimulation(30);
        sim->settings->relaxMethod = method;
        sim->TogglePin(3);
        sim->runState = 2;
        sim->relaxStopped = 0;
        ExactSolver solver;
        const ExactSolveResult solved = ApplyExactPotential(*sim, solver);
        EXPECT_GT(solved.iterations, 0);

        CoarseGrid expected;
        // A second solve by the same solver is expected to reproduce, bit for bit, what
        // ApplyExactPotential wrote into every grid.
        solver.Solve(*sim, expected);
        EXPECT_EQ(sim->PotentialGrid, expected);
        FineGrid fine;
        sim->InterpolateFine(expected.data(), fine.data());
        EXPECT_EQ(sim->FinePotential, fine);
        EXPECT_EQ(sim->SweepGrid, sim->PotentialGrid);
        EXPECT_EQ(sim->HalfSweepGrid, sim->PotentialGrid);
        EXPECT_EQ(sim->potentialValid, 1);
        EXPECT_EQ(sim->relaxStopped, 1);
        EXPECT_EQ(sim->runState, 0);
        EXPECT_EQ(sim->pinned[3], 1);
        // Only RelaxDirectSor leaves inPlaceSweep at 0; the two other methods must find it at 1.
        EXPECT_EQ(sim->inPlaceSweep, method != RelaxDirectSor ? 1 : 0);

        // A relaxation step, with its finish-up sweeps, goes on from the exact potential:
        // it stops at once and moves no cell by more than rounding.
        const CoarseGrid before = sim->PotentialGrid;
        // With the stop flag cleared, one step from the exact potential must stop again at once
        // and move no cell by 1e-6 or more.
        sim->relaxStopped = 0;
        sim->RelaxStep();
        EXPECT_EQ(sim->relaxStopped, 1);
        double moved = 0.0;
        for (int k = 0; k < CoarseCells; ++k)
            moved = std::max(moved, std::fabs(double(sim->PotentialGrid[k]) - before[k]));
        EXPECT_LT(moved, 1e-6);
    }
}

// Written as not-less-or-equal rather than greater-than, so a NaN bound passes; any comparison
// with NaN is false, and only a finite bound of 1 or less would fail.
TEST(ExactPotential, NotANumberOnAWallGivesNoFalseBound) {
    auto sim = MakeSimulation(5);
    sim->settings->wallTop = std::nanf("");
    ExactSolver solver;
    CoarseGrid result;
    const ExactSolveResult solved = solver.Solve(*sim, result);
    EXPECT_FALSE(solved.maxErrorBound <= 1.0);
}

namespace {

// The largest value of e = A^-1 1 on a box of `side` cells without held cells (walls 0), by
// over-relaxed Gauss-Seidel (the best factor for the box) run until it hardly moves.
double LargestLoadSolution(int side) {
    // For side 101 there are 100 intervals, sin(pi/100) is about 0.0314, and omega comes to about
    // 1.94.
    const int intervals = side - 1;
    std::vector<double> e(static_cast<size_t>(side) * side, 0.0);
    const double omega = 2.0 / (1.0 + std::sin(3.14159265358979 / intervals));
    // The sweeps are capped at 100000, so the loop ends even if the stopping test below is never
    // met.
    for (int sweep = 0; sweep < 100000; ++sweep) {
        double moved = 0.0;
        double largest = 0.0;
        for (int i = 1; i < intervals; ++i) {
            for (int j = 1; j < intervals; ++j) {
                // Boundary cells are never visited and stay 0. Each interior cell moves omega of
                // the way towards (1 + its four neighbours) / 4, the unit-load five-point equation
                // with unit spacing.
                double& v = e[static_cast<size_t>(i) * side + j];
                const double mean = 0.25 * (1.0 + e[(i - 1) * side + j] + e[(i + 1) * side + j] +
                                            e[i * side + j - 1] + e[i * side + j + 1]);
                const double next = v + omega * (mean - v);
                moved = std::max(moved, std::fabs(next - v));
                v = next;
                // For side 3 there is one interior cell and omega is 1: the first sweep sets it to
                // 0.25, the second moves it by 0 and the relative test stops the loop, giving
                // 0.25.
                largest = std::max(largest, v);
            }
        }
        // Far within the tolerances below: the error is some tens of times the last move.
        if (moved < 1e-12 * largest) break;
    }
    // The zero boundary is included in the scan, but the interior values are positive, so the
    // result is the interior peak.
    return *std::max_element(e.begin(), e.end());
}

}  // namespace

// InverseGain may sit at most a billionth below the measured peak, which allows for the
// reference's own convergence error, and at most a ten-thousandth above it.
TEST(ExactPotential, ItsGainBoundsTheLoadSolutionOfTheBoxFromAboveAndClosely) {
    // Odd sides with one level and with several, and an even one.
    for (const int side : {3, 21, 41, 50, 101}) {
        SCOPED_TRACE(side);
        const ExactSolver solver(side);
        const double largest = LargestLoadSolution(side);
        EXPECT_GE(solver.InverseGain(), largest * (1.0 - 1e-9));
        // Far below the L^2 / 8 that holds without measuring.
        EXPECT_LE(solver.InverseGain(), largest * (1.0 + 1e-4));
    }
}

// The other simulation has 128 charges and unequal walls, so the solve between the two identical
// solves leaves very different internal state. The repeat and a fresh solver must both match the
// first solve bit for bit, including iterations and bound.
TEST(ExactPotential, SolvesAreRepeatableBitForBitWhateverCameBefore) {
    // The standard grid, and one deep enough for the second level's two coarse cycles.
    for (const int side : {101, 201}) {
        SCOPED_TRACE(side);
        auto sim = MakeSimulation(30, 31);
        auto other = MakeSimulation(128, 32);
        Walls(*other, 0, 10000, 10, 99);
        const size_t cells = static_cast<size_t>(side) * side;
        std::vector<float> setUp(cells);
        std::vector<float> otherSetUp(cells);
        WriteSetUpGridOfSide(*sim, side, setUp.data());
        WriteSetUpGridOfSide(*other, side, otherSetUp.data());

        ExactSolver used(side);
        std::vector<float> first(cells);
        const ExactSolveResult a = used.SolveSetUp(setUp.data(), first.data());
        std::vector<float> scratch(cells);
        used.SolveSetUp(otherSetUp.data(), scratch.data());
        std::vector<float> again(cells);
        const ExactSolveResult b = used.SolveSetUp(setUp.data(), again.data());
        ExactSolver fresh(side);
        std::vector<float> anew(cells);
        const ExactSolveResult c = fresh.SolveSetUp(setUp.data(), anew.data());

        EXPECT_EQ(again, first);
        EXPECT_EQ(anew, first);
        EXPECT_EQ(b.iterations, a.iterations);
        EXPECT_EQ(c.iterations, a.iterations);
        EXPECT_EQ(b.maxErrorBound, a.maxErrorBound);
        EXPECT_EQ(c.maxErrorBound, a.maxErrorBound);
    }
}

TEST(ExactPotential, ASolveFromAStartMeetsTheSameBoundAndANearStartSavesIterations) {
    auto sim = MakeSimulation(30, 4242);
    CoarseGrid before;
    sim->WriteSetUpGrid(before.data());
    ExactSolver solver;
    CoarseGrid solvedBefore;
    solver.SolveSetUp(before.data(), solvedBefore.data());

    // One charge moves by 5 pixels, as in a drag.
    sim->chargeX[4] += 5.0f;
    // The set-up after the move is compared against the solution from before it.
    CoarseGrid setUp;
    sim->WriteSetUpGrid(setUp.data());
    const std::vector<double> exact = DirectSolve(setUp);
    CoarseGrid fromZero;
    // The cold solve's iteration count is the baseline that a nearby start has to beat by at least
    // one.
    const ExactSolveResult zero = solver.SolveSetUp(setUp.data(), fromZero.data());

    CoarseGrid wild;
    // The start grid is NaN in every seventh cell, infinite at cell 500 and 5 elsewhere. It must
    // still reach the same bound within 200 iterations.
    for (int k = 0; k < CoarseCells; ++k) wild[k] = k % 7 == 0 ? std::nanf("") : 5.0f;
    wild[500] = std::numeric_limits<float>::infinity();
    // Starting from its own solution, at most one iteration is allowed.
    CoarseGrid own = fromZero;
    struct Start {
        const char* name;
        const CoarseGrid* grid;
        int mostIterations;
    };
    const Start starts[] = {{"its own solution", &own, 1},
                            {"the solution before the move", &solvedBefore, zero.iterations - 1},
                            {"flat 5 with holes", &wild, 200}};
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        CoarseGrid result;
        const ExactSolveResult solved =
            solver.SolveSetUpFrom(setUp.data(), start.grid->data(), result.data());
        // Every start must meet the reference within its bound, the bound must be a millionth or
        // less, and walls and held cells must keep their set-up values exactly.
        EXPECT_LE(MaxDeviation(result, exact), solved.maxErrorBound);
        EXPECT_LE(solved.maxErrorBound, 1e-6);
        EXPECT_LE(solved.iterations, start.mostIterations);
        for (int k = 0; k < CoarseCells; ++k) {
            const int i = k / CoarseGridSize;
            const int j = k % CoarseGridSize;
            if (i == 0 || j == 0 || i == 100 || j == 100 || setUp[k] == 1.0f) {
                EXPECT_EQ(result[k], setUp[k]);
            }
        }
    }
}
