// SPDX-License-Identifier: GPL-3.0-or-later
// The exact potential kept for the read-outs: solved again exactly when what
// the solve reads changes, and the differences the pictures' descriptions give.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "DifferenceFromExact.h"
#include "ExactPotentialCache.h"
#include "TestSimulation.h"

using namespace kestrum;

namespace {

FineGrid FreshExactSolve(const Simulation& sim) {
    ExactSolver solver;
    CoarseGrid coarse{};
    solver.Solve(sim, coarse);
    FineGrid fine{};
    sim.InterpolateFine(coarse.data(), fine.data());
    return fine;
}

}  // namespace

TEST(ExactPotentialCache, SolvesAgainExactlyWhenTheChargesOrTheWallsChange) {
    auto sim = MakeSimulation(2);
    PlaceCharges(*sim, {{60.0f, 60.0f}, {140.0f, 140.0f}});
    ExactPotentialCache cache;
    EXPECT_TRUE(cache.FinePotentialOf(*sim) == FreshExactSolve(*sim));
    EXPECT_EQ(cache.Solves(), 1);

    // What the solve does not read changes nothing: the slots past the live charges, the
    // potential grids, the run state.
    sim->chargeX[5] = 17.0f;
    sim->PotentialGrid.fill(0.5f);
    sim->relaxStopped = 0;
    cache.FinePotentialOf(*sim);
    EXPECT_EQ(cache.Solves(), 1);

    struct Edit {
        const char* what;
        void (*apply)(Simulation&);
    };
    const Edit edits[] = {
        {"a charge moved by a fraction of a pixel", [](Simulation& s) { s.chargeX[1] += 0.25f; }},
        {"a charge added", [](Simulation& s) { s.settings->SetElectronCount(3); }},
        {"the top wall", [](Simulation& s) { s.settings->wallTop = 99.0f; }},
        {"the right wall", [](Simulation& s) { s.settings->wallRight = 0.0f; }},
        {"a charge that is not a number",
         [](Simulation& s) { s.chargeY[0] = std::numeric_limits<float>::quiet_NaN(); }},
    };
    int solves = 1;
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        edit.apply(*sim);
        EXPECT_TRUE(cache.FinePotentialOf(*sim) == FreshExactSolve(*sim));
        EXPECT_EQ(cache.Solves(), ++solves);
        // Asked again for the same arrangement (a position that is not a number included).
        cache.FinePotentialOf(*sim);
        EXPECT_EQ(cache.Solves(), solves);
    }
}

TEST(DifferenceFromExact, LargestPotentialDifferenceLeavesOutCellsThatAreNotNumbers) {
    std::vector<float> shown(FineCells, 0.5f);
    std::vector<float> exact(FineCells, 0.5f);
    EXPECT_EQ(LargestPotentialDifference(shown.data(), exact.data()), 0.0);
    shown[3 * FineGridSize + 7] = 0.25f;
    exact[FineCells - 1] = 1.0f;
    EXPECT_EQ(LargestPotentialDifference(shown.data(), exact.data()), 0.5);
    shown[FineCells - 1] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(LargestPotentialDifference(shown.data(), exact.data()), 0.25);
}

TEST(DifferenceFromExact, LargestStrengthDifferenceComparesTheFieldsBeforeScaling) {
    // A potential rising by 1/64 a pixel to the right has a strength of 2/64 inside; a flat one
    // has none, and neither has a field on the outer ring.
    std::vector<float> ramp(FineCells);
    for (int x = 0; x < FineGridSize; ++x) {
        for (int y = 0; y < FineGridSize; ++y) ramp[x * FineGridSize + y] = x / 64.0f;
    }
    const std::vector<float> flat(FineCells, 0.25f);
    EXPECT_EQ(LargestStrengthDifference(ramp.data(), flat.data()), 2.0 / 64.0);
    EXPECT_EQ(LargestStrengthDifference(ramp.data(), ramp.data()), 0.0);
}
