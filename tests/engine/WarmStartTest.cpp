// SPDX-License-Identifier: GPL-3.0-or-later
// A warm start sets the relaxation up for the charges as they stand, going on
// from the last potential: the walls written again, the charges' blocks held,
// the cells they left let go. Its steps are ordinary relaxation steps; it ends
// when every cell, not only the mean, meets the tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "GridReference.h"
#include "TestSimulation.h"

using namespace kestrum;

namespace {

constexpr int N = CoarseGridSize;
int Cell(int i, int j) {
    return i * N + j;
}

const float kLetGo = 1.0f - 1.0f / 16777216.0f;

// 30 charges settled by annealing, as the program's New and Anneal leave them.
std::unique_ptr<Simulation> AnnealedThirty() {
    auto sim = MakeSimulation(0, 2026);
    ApplyNewSimulationSettings(*sim, 30);
    sim->annealStopped = 0;
    for (int level = 0; level < 1000 && !sim->annealStopped; ++level) sim->AnnealStep();
    return sim;
}

// What a relaxation leaves behind, and the charges it was for, in a second simulation.
void CopyRelaxation(const Simulation& from, Simulation& to) {
    *to.settings = *from.settings;
    to.chargeX = from.chargeX;
    to.chargeY = from.chargeY;
    to.PotentialGrid = from.PotentialGrid;
    to.SweepGrid = from.SweepGrid;
    to.HalfSweepGrid = from.HalfSweepGrid;
    to.potentialValid = from.potentialValid;
    to.warmStarted = from.warmStarted;
    to.relaxIterations = from.relaxIterations;
}

// Mean and largest absolute difference per cell over the whole grid.
struct Difference {
    double mean = 0.0;
    double largest = 0.0;
};
Difference DifferenceOf(const CoarseGrid& a, const CoarseGrid& b) {
    Difference d;
    for (int k = 0; k < CoarseCells; ++k) {
        const double cell = std::fabs(static_cast<double>(a[k]) - b[k]);
        d.mean += cell;
        d.largest = std::max(d.largest, cell);
    }
    d.mean /= CoarseCells;
    return d;
}

double LargestStepChange(const Simulation& sim) {
    double largest = 0.0;
    for (int i = 1; i < N - 1; ++i) {
        for (int j = 1; j < N - 1; ++j) {
            largest = std::max(largest, std::fabs(static_cast<double>(sim.SweepGrid[Cell(i, j)]) -
                                                  sim.HalfSweepGrid[Cell(i, j)]));
        }
    }
    return largest;
}

}  // namespace

TEST(WarmStart, HoldsTheChargesWhereTheyStandAndLetsGoWhereTheyWere) {
    auto sim = MakeSimulation(0);
    PlaceCharges(*sim, {{50.0f, 50.0f}, {150.0f, 150.0f}});
    sim->settings->finishupIterations = 0;
    for (int step = 0; step < 30; ++step) sim->RelaxStep();
    const CoarseGrid before = sim->PotentialGrid;
    sim->MoveCharge(0, 120, 80);
    sim->settings->SetWallCharges(20, 10, 10, 10);
    sim->PotentialGrid[Cell(70, 20)] = std::numeric_limits<float>::quiet_NaN();
    sim->PotentialGrid[Cell(71, 20)] = std::numeric_limits<float>::infinity();
    sim->WarmStartRelaxation();
    // The walls as a set-up writes them.
    auto walls = MakeSimulation(0);
    walls->settings->SetWallCharges(20, 10, 10, 10);
    walls->SetUpRelaxation();

    const CoarseGrid& p = sim->PotentialGrid;
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < N; ++j) {
            const bool oldBlock = i >= 24 && i <= 26 && j >= 24 && j <= 26;
            const bool newBlock = i >= 59 && i <= 61 && j >= 39 && j <= 41;
            const bool keptBlock = i >= 74 && i <= 76 && j >= 74 && j <= 76;
            const bool wall = i == 0 || j == 0 || i == N - 1 || j == N - 1;
            const bool notFinite = j == 20 && (i == 70 || i == 71);
            float expected = before[Cell(i, j)];
            if (wall)
                expected = walls->PotentialGrid[Cell(i, j)];
            else if (newBlock || keptBlock)
                expected = 1.0f;
            else if (oldBlock)
                expected = kLetGo;
            else if (notFinite)
                expected = 0.0f;
            ASSERT_EQ(p[Cell(i, j)], expected) << i << "," << j;
        }
    }
    EXPECT_EQ(sim->SweepGrid, p);
    EXPECT_EQ(sim->HalfSweepGrid, p);
    EXPECT_EQ(sim->potentialValid, 1);
    EXPECT_EQ(sim->warmStarted, 1);
    // A set-up from zero forgets it.
    sim->Randomize();
    sim->RelaxStep();
    EXPECT_EQ(sim->warmStarted, 0);
}

// With nothing relaxed yet there is nothing to go on from: the warm start is the set-up.
TEST(WarmStart, OnAnEmptyGridIsTheSetUp) {
    auto warm = MakeSimulation(12, 99);
    auto cold = MakeSimulation(12, 99);
    warm->settings->SetWallCharges(5, 50, 99, 0);
    cold->settings->SetWallCharges(5, 50, 99, 0);
    warm->WarmStartRelaxation();
    cold->SetUpRelaxation();
    EXPECT_EQ(warm->PotentialGrid, cold->PotentialGrid);
    EXPECT_EQ(warm->SweepGrid, cold->SweepGrid);
    EXPECT_EQ(warm->HalfSweepGrid, cold->HalfSweepGrid);
}

// The steps after a warm start are the plain steps of each scheme, bit for bit.
TEST(WarmStart, ItsStepsAreTheOrdinarySteps) {
    for (const int method : {RelaxDirectSor, RelaxNormal, RelaxDirectional}) {
        auto shipped = MakeSimulation(20, 5);
        shipped->settings->SetRelaxationParameters(method, 0, 0.0f);
        for (int step = 0; step < 20; ++step) shipped->RelaxStep();
        shipped->MoveCharge(3, 101, 37);
        shipped->WarmStartRelaxation();
        auto plain = MakeSimulation(20, 5);
        CopyRelaxation(*shipped, *plain);
        plain->inPlaceSweep = shipped->inPlaceSweep;
        plain->overRelax = shipped->overRelax;
        for (int step = 0; step < 8; ++step) {
            shipped->RelaxStep();
            kestrum::ReferenceRelaxStep(*plain);
        }
        EXPECT_EQ(shipped->PotentialGrid, plain->PotentialGrid) << method;
        EXPECT_EQ(shipped->FinePotential, plain->FinePotential) << method;
        EXPECT_EQ(shipped->relaxIterations, plain->relaxIterations) << method;
    }
}

// One of 30 annealed charges moved 5 pixels. From the potential of the arrangement before the
// move, the warm start ends at least as close to the fully relaxed potential as a relaxation from
// zero, in the mean and in the largest difference, in at most a third of its steps. Measured: 20
// warm steps against 188 from zero for Jacobi, 9 against 146 for Gauss-Seidel, 8 against 109
// with over-relaxation; the mean difference from the relaxed potential a quarter to a fifth of
// the cold run's.
TEST(WarmStart, ConvergesAsCloseAsAColdRunInAThirdOfTheSteps) {
    const auto annealed = AnnealedThirty();
    for (const int method : {RelaxDirectSor, RelaxNormal, RelaxDirectional}) {
        auto before = MakeSimulation(0);
        CopyRelaxation(*annealed, *before);
        before->settings->SetRelaxationParameters(method, 0, 5e-4f);
        RelaxToConvergence(*before);
        // The potential as a live run leaves it: settled by a warm start of its own.
        before->WarmStartRelaxation();
        RelaxToConvergence(*before);
        const int x = static_cast<int>(before->chargeX[0]);
        before->MoveCharge(0, x > 100 ? x - 5 : x + 5, static_cast<int>(before->chargeY[0]));

        auto warm = MakeSimulation(0);
        CopyRelaxation(*before, *warm);
        warm->WarmStartRelaxation();
        const int warmSteps = RelaxToConvergence(*warm);
        auto cold = MakeSimulation(0);
        CopyRelaxation(*before, *cold);
        cold->SetUpRelaxation();
        const int coldSteps = RelaxToConvergence(*cold);
        auto relaxed = MakeSimulation(0);
        CopyRelaxation(*before, *relaxed);
        relaxed->settings->tolerance = 1e-8f;
        relaxed->SetUpRelaxation();
        RelaxToConvergence(*relaxed);

        const Difference warmError = DifferenceOf(warm->PotentialGrid, relaxed->PotentialGrid);
        const Difference coldError = DifferenceOf(cold->PotentialGrid, relaxed->PotentialGrid);
        EXPECT_LE(warmError.mean, coldError.mean) << method;
        EXPECT_LE(warmError.largest, coldError.largest) << method;
        EXPECT_LE(3 * warmSteps, coldSteps) << method;
    }
}

// The mean change over all cells hides a change of a few of them: after a warm start the
// relaxation goes on until every cell meets the tolerance.
TEST(WarmStart, EndsWhenEveryCellMeetsTheTolerance) {
    auto sim = MakeSimulation(30, 2026);
    sim->settings->SetRelaxationParameters(RelaxDirectSor, 0, 5e-4f);
    RelaxToConvergence(*sim);
    sim->MoveCharge(7, static_cast<int>(sim->chargeX[7]) + 6, static_cast<int>(sim->chargeY[7]));
    sim->WarmStartRelaxation();
    int meanMetEarly = 0;
    sim->relaxStopped = 0;
    while (!sim->relaxStopped) {
        sim->RelaxStep();
        if (!sim->relaxStopped && sim->relaxChange <= sim->settings->tolerance) ++meanMetEarly;
    }
    EXPECT_GT(meanMetEarly, 0);
    EXPECT_LE(LargestStepChange(*sim), 5e-4);
}
