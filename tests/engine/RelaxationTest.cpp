// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "DirectSolve.h"
#include "TestSimulation.h"

using namespace kestrum;

namespace {

constexpr int N = CoarseGridSize;
int Cell(int i, int j) {
    return i * N + j;
}

const float kWallOf10 = static_cast<float>(10.0 * double(1.0f / 99.0f));

}  // namespace

TEST(Relaxation, SetUpHoldsChargeBlocksAndWritesTheWallsLast) {
    auto sim = MakeSimulation(3);
    PlaceCharges(*sim, {{37.9f, 100.0f}, {1.5f, 60.0f}, {120.0f, 201.0f}});
    sim->settings->SetWallCharges(10, 20, 30, 40);
    sim->SetUpRelaxation();
    const auto& p = sim->PotentialGrid;
    // 37.9 lies in column 18, 100 in row 50: a 3 x 3 block around (18, 50).
    for (int i = 17; i <= 19; ++i)
        for (int j = 49; j <= 51; ++j) EXPECT_EQ(p[Cell(i, j)], 1.0f) << i << "," << j;
    EXPECT_EQ(p[Cell(20, 50)], 0.0f);
    // A charge in column 0 and one in row 100: the wall values win on the wall cells.
    EXPECT_EQ(p[Cell(1, 30)], 1.0f);
    EXPECT_EQ(p[Cell(0, 30)], static_cast<float>(30.0 * double(1.0f / 99.0f)));
    EXPECT_EQ(p[Cell(60, 99)], 1.0f);
    EXPECT_EQ(p[Cell(60, 100)], static_cast<float>(20.0 * double(1.0f / 99.0f)));
    // Corners: left wall at (0, 0) and (0, 100), top at (100, 0), right at (100, 100).
    const float left = p[Cell(0, 50)];
    EXPECT_EQ(p[Cell(0, 0)], left);
    EXPECT_EQ(p[Cell(0, 100)], left);
    EXPECT_EQ(p[Cell(100, 0)], p[Cell(50, 0)]);
    EXPECT_EQ(p[Cell(100, 100)], p[Cell(100, 50)]);
    EXPECT_EQ(sim->HalfSweepGrid, sim->PotentialGrid);
    EXPECT_EQ(sim->SweepGrid, sim->PotentialGrid);
    EXPECT_EQ(sim->potentialValid, 1);
    EXPECT_FLOAT_EQ(kWallOf10, 0.1010101f);
}

TEST(Relaxation, ChargesOnTheGridEdgeWriteNothingOutsideIt) {
    auto sim = MakeSimulation(4);
    PlaceCharges(*sim, {{0.5f, 0.5f}, {201.9f, 201.9f}, {203.0f, 100.0f}, {-1.5f, 100.0f}});
    sim->SetUpRelaxation();
    // Only the interior corner cells of the first two blocks are held.
    EXPECT_EQ(sim->PotentialGrid[Cell(1, 1)], 1.0f);
    EXPECT_EQ(sim->PotentialGrid[Cell(99, 99)], 1.0f);
    const auto held = std::count(sim->PotentialGrid.begin(), sim->PotentialGrid.end(), 1.0f);
    // (1,1) and (99,99); the charge at x = 203 lies in column 101, so its block
    // reaches only the right wall; the one at x = -1.5 lies in column 0 and
    // holds three cells of column 1.
    EXPECT_EQ(held, 1 + 1 + 0 + 3);
    for (int j = 49; j <= 51; ++j) EXPECT_EQ(sim->PotentialGrid[Cell(1, j)], 1.0f);
}

// The first cells of the first half-sweep tell the three schemes apart: Jacobi
// reads only the previous iterate, Gauss-Seidel reads the cell just written,
// over-relaxation blends with the previous value.
TEST(Relaxation, TheMethodSelectsTheSweep) {
    struct Case {
        int method;
        float first, second;
    };
    const double w = kWallOf10;
    const Case cases[] = {
        {RelaxDirectSor, float(0.5 * w), float(0.25 * w)},
        {RelaxNormal, float(0.5 * w), float(0.25 * (w + double(float(0.5 * w))))},
        {RelaxDirectional, float(1.3f * double(float(0.5 * w))), 0.0f},
    };
    for (const Case& c : cases) {
        auto sim = MakeSimulation(0);
        sim->settings->relaxMethod = c.method;
        sim->RelaxStep();
        EXPECT_EQ(sim->HalfSweepGrid[Cell(1, 1)], c.first) << c.method;
        if (c.method != RelaxDirectional) {
            EXPECT_EQ(sim->HalfSweepGrid[Cell(1, 2)], c.second) << c.method;
        }
        EXPECT_EQ(sim->inPlaceSweep, c.method != RelaxDirectSor ? 1 : 0);
        EXPECT_EQ(sim->overRelax, c.method == RelaxDirectional ? 1 : 0);
    }
}

TEST(Relaxation, AStepCountsTwoSweepsAndMeasuresTheChangeOverAllCells) {
    auto sim = MakeSimulation(5);
    sim->settings->finishupIterations = 0;
    sim->relaxStopped = 0;
    sim->RelaxStep();
    sim->RelaxStep();
    EXPECT_EQ(sim->relaxIterations, 4);
    float sum = 0.0f;
    for (int i = 1; i < 100; ++i)
        for (int j = 1; j < 100; ++j)
            sum = float(sum + std::fabs(double(sim->SweepGrid[Cell(i, j)]) -
                                        sim->HalfSweepGrid[Cell(i, j)]));
    EXPECT_EQ(sim->relaxChange, float(double(sum) * double(1.0f / 10201.0f)));
    EXPECT_EQ(sim->runState, 0);
    EXPECT_EQ(sim->relaxStopped, 0);
    EXPECT_EQ(sim->PotentialGrid, sim->SweepGrid);
}

TEST(Relaxation, WallsAndHeldCellsKeepTheirValues) {
    auto sim = MakeSimulation(6);
    sim->settings->SetWallCharges(5, 50, 500, 0);
    sim->SetUpRelaxation();
    const auto setUp = sim->PotentialGrid;
    for (int step = 0; step < 25; ++step) sim->RelaxStep();
    for (int n = 0; n < N; ++n) {
        for (int cell : {Cell(n, 0), Cell(n, 100), Cell(0, n), Cell(100, n)}) {
            ASSERT_EQ(sim->SweepGrid[cell], setUp[cell]) << cell;
        }
    }
    for (int k = 0; k < CoarseCells; ++k) {
        if (setUp[k] == 1.0f) {
            ASSERT_EQ(sim->SweepGrid[k], 1.0f) << k;
        }
    }
}

// The pins are the user's: a relaxation, converged and with its finish-up sweeps, leaves them
// as they were, and computes exactly the potential it computes without them.
TEST(Relaxation, KeepsTheUsersPinsAndIgnoresThem) {
    auto pinnedSim = MakeSimulation(5);
    auto freeSim = MakeSimulation(5);
    pinnedSim->TogglePin(1);
    pinnedSim->TogglePin(3);
    const auto pins = pinnedSim->pinned;
    RelaxToConvergence(*pinnedSim);
    RelaxToConvergence(*freeSim);
    EXPECT_EQ(pinnedSim->pinned, pins);
    EXPECT_EQ(pinnedSim->relaxIterations, freeSim->relaxIterations);
    EXPECT_TRUE(std::equal(pinnedSim->FinePotential.begin(), pinnedSim->FinePotential.end(),
                           freeSim->FinePotential.begin()));

    // The next annealing level still holds the pinned charges where they are.
    const float x1 = pinnedSim->chargeX[1];
    const float y3 = pinnedSim->chargeY[3];
    pinnedSim->AnnealStep();
    EXPECT_EQ(pinnedSim->chargeX[1], x1);
    EXPECT_EQ(pinnedSim->chargeY[3], y3);
}

// The in-place sweeps read a held cell as 1.0 as soon as they have passed it: every cell of
// both half-sweeps satisfies its update with the final values of the cells before it, held
// ones included.
TEST(Relaxation, InPlaceSweepsReadHeldCellsAsHeldWhileTheySweep) {
    for (const int method : {RelaxNormal, RelaxDirectional}) {
        SCOPED_TRACE(method);
        auto sim = MakeSimulation(15);
        sim->settings->SetRelaxationParameters(method, 0, 0.0f);
        sim->SetUpRelaxation();
        const CoarseGrid s0 = sim->SweepGrid;
        const CoarseGrid& held = sim->PotentialGrid;
        sim->RelaxStep();
        const CoarseGrid& h = sim->HalfSweepGrid;
        const CoarseGrid& s1 = sim->SweepGrid;
        auto blend = [&](float previous, double sum) {
            const float value = float(0.25 * sum);
            if (method != RelaxDirectional) return value;
            return float(double(1.0f - 1.3f) * previous + double(1.3f) * value);
        };
        int heldSeen = 0;
        for (int i = 1; i < 100; ++i) {
            for (int j = 1; j < 100; ++j) {
                const int k = Cell(i, j);
                if (held[k] == 1.0f) {
                    ++heldSeen;
                    ASSERT_EQ(h[k], 1.0f);
                    ASSERT_EQ(s1[k], 1.0f);
                    continue;
                }
                const double first = double(s0[Cell(i + 1, j)]) + h[Cell(i - 1, j)] +
                                     s0[Cell(i, j + 1)] + h[Cell(i, j - 1)];
                ASSERT_EQ(h[k], blend(s0[k], first)) << i << "," << j;
                const double second = double(s1[Cell(i, j - 1)]) + h[Cell(i + 1, j)] +
                                      s1[Cell(i - 1, j)] + h[Cell(i, j + 1)];
                ASSERT_EQ(s1[k], blend(h[k], second)) << i << "," << j;
            }
        }
        EXPECT_GT(heldSeen, 9);
    }
}

// Long runs of every scheme approach the solution of the discrete problem, solved directly:
// nothing but float rounding stays between them.
TEST(Relaxation, LongRunsOfEverySchemeApproachTheDirectSolution) {
    struct Arrangement {
        const char* name;
        int charges;  // at random; -1: on and beside the walls
        float walls;
    };
    const Arrangement arrangements[] = {
        {"no charges", 0, 10},
        {"15 charges", 15, 10},
        {"charges touching the walls", -1, 10},
        {"walls of 99", 15, 99},
    };
    for (const Arrangement& a : arrangements) {
        auto sim = MakeSimulation(a.charges < 0 ? 0 : a.charges, 31);
        if (a.charges < 0) {
            PlaceCharges(*sim, {{0.5f, 0.5f},
                                {1.5f, 100.0f},
                                {201.9f, 201.9f},
                                {100.0f, 201.0f},
                                {200.5f, 3.0f},
                                {37.9f, 0.2f},
                                {2.0f, 199.0f}});
        }
        sim->settings->SetWallCharges(a.walls, a.walls, a.walls, a.walls);
        CoarseGrid setUp;
        sim->WriteSetUpGrid(setUp.data());
        const std::vector<double> exact = DirectSolve(setUp);
        for (const int method : {RelaxDirectSor, RelaxNormal, RelaxDirectional}) {
            SCOPED_TRACE(std::string(a.name) + ", method " + std::to_string(method));
            sim->settings->SetRelaxationParameters(method, 0, 0.0f);
            sim->potentialValid = 0;
            sim->relaxStopped = 0;
            double error = 1.0;
            int steps = 0;
            // Jacobi needs the most: its slowest error falls by cos(pi / 100)^2 a step.
            while (error >= 1e-4 && steps < 12000) {
                for (int s = 0; s < 100; ++s) sim->RelaxStep();
                steps += 100;
                error = MaxDeviation(sim->PotentialGrid, exact);
            }
            EXPECT_LT(error, 1e-4) << steps << " steps";
        }
    }
}

// Jacobi's results are pinned bit for bit: the grids after a run to its own stop with
// finish-up sweeps, as a 64-bit FNV-1a digest of their bytes, and the step count.
TEST(Relaxation, JacobiKeepsItsBitsAndItsStepCount) {
    auto digest = [](const auto& grid) {
        std::uint64_t h = 14695981039346656037ull;
        const auto* bytes = reinterpret_cast<const unsigned char*>(grid.data());
        for (size_t n = 0; n < sizeof(grid); ++n) h = (h ^ bytes[n]) * 1099511628211ull;
        return h;
    };
    auto sim = MakeSimulation(30, 7);
    sim->settings->SetWallCharges(10, 20, 30, 40);
    sim->settings->SetRelaxationParameters(RelaxDirectSor, 50, 5e-4f);
    const int steps = RelaxToConvergence(*sim);
    EXPECT_EQ(steps, 188);
    EXPECT_EQ(digest(sim->PotentialGrid), 13987232498063745171ull);
    EXPECT_EQ(digest(sim->FinePotential), 1033473277185677288ull);
}

TEST(Relaxation, WithoutChargesThePotentialSettlesAtTheWallValue) {
    auto sim = MakeSimulation(0);
    // Walls of 99 make every wall cell exactly 1.0, so they are held cells too.
    sim->settings->SetWallCharges(99, 99, 99, 99);
    sim->settings->SetRelaxationParameters(RelaxDirectional, 0, 1e-7f);
    RelaxToConvergence(*sim);
    for (int k = 0; k < CoarseCells; ++k) ASSERT_NEAR(sim->PotentialGrid[k], 1.0f, 1e-3f) << k;
}

TEST(Relaxation, FinishupSweepsRunOnceTheRelaxationHasConverged) {
    for (int finishup : {0, 25, 100}) {
        auto sim = MakeSimulation(5, 7);
        sim->settings->SetRelaxationParameters(RelaxNormal, finishup, 5e-4f);
        const int steps = RelaxToConvergence(*sim);
        EXPECT_EQ(sim->relaxIterations, 2 * steps + 2 * finishup) << finishup;
        EXPECT_EQ(sim->finishupSweeps, 0);
    }
}

TEST(Relaxation, AConvergedPotentialStartedAgainConvergesAtOnce) {
    auto sim = MakeSimulation(5, 7);
    sim->settings->finishupIterations = 0;
    RelaxToConvergence(*sim);
    EXPECT_EQ(RelaxToConvergence(*sim), 1);
}

TEST(Relaxation, RandomizeAndAnnealingInvalidateThePotential) {
    auto sim = MakeSimulation(5);
    sim->RelaxStep();
    EXPECT_EQ(sim->potentialValid, 1);
    sim->Randomize();
    EXPECT_EQ(sim->potentialValid, 0);
    sim->RelaxStep();
    sim->AnnealStep();
    EXPECT_EQ(sim->potentialValid, 0);
    // Edits of single charges keep the grid of the earlier arrangement.
    sim->RelaxStep();
    sim->MoveCharge(0, 20, 20);
    sim->RestoreMinimum();
    EXPECT_EQ(sim->potentialValid, 1);
}
