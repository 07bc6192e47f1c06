// SPDX-License-Identifier: GPL-3.0-or-later
// The set-up of grids finer than the relaxation's, and the exact solver on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "DirectSolve.h"
#include "ExactPotential.h"
#include "ScaledSetUp.h"
#include "TestSimulation.h"

using namespace kestrum;

namespace {

std::vector<float> SetUpOfSide(const Simulation& sim, int side) {
    std::vector<float> grid(static_cast<size_t>(side) * side, -7.0f);
    WriteSetUpGridOfSide(sim, side, grid.data());
    return grid;
}

bool OnWall(int i, int j, int side) {
    return i == 0 || j == 0 || i == side - 1 || j == side - 1;
}

}  // namespace

TEST(FinerGrid, TheStandardSideIsTheRelaxationsSetUpBitForBit) {
    struct Row {
        const char* name;
        std::function<void(Simulation&)> arrange;
    };
    const Row rows[] = {
        {"no charges", [](Simulation& s) { s.settings->SetElectronCount(0); }},
        {"30 charges, unequal walls",
         [](Simulation& s) { s.settings->SetWallCharges(0.0f, 10000.0f, 10.0f, 99.0f); }},
        {"128 charges",
         [](Simulation& s) {
             s.settings->SetElectronCount(128);
             s.Randomize();
         }},
        {"charges on, beyond and not on the box",
         [](Simulation& s) {
             PlaceCharges(s, {{0.5f, 0.5f},
                              {1.5f, 60.0f},
                              {201.9f, 201.9f},
                              {203.0f, 100.0f},
                              {-1.5f, 150.0f},
                              {-5.0f, -5.0f},
                              {std::numeric_limits<float>::quiet_NaN(), 50.0f},
                              {1.0e9f, 3.0f}});
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto sim = MakeSimulation(30, 77);
        row.arrange(*sim);
        CoarseGrid standard;
        sim->WriteSetUpGrid(standard.data());
        const std::vector<float> scaled = SetUpOfSide(*sim, CoarseGridSize);
        EXPECT_EQ(std::memcmp(standard.data(), scaled.data(), sizeof standard), 0);
    }
}

// A charge holds the cells whose points lie in the 6 x 6 box-pixel square around the point
// of its standard cell (2 trunc(x) / 2), walls excepted, at every size.
TEST(FinerGrid, EachChargeHoldsTheSameSquareOfTheBoxAtEverySize) {
    struct Place {
        float x, y;
        int heldPerSideAt201;  // -1: not checked (clipped by a wall)
    };
    const Place places[] = {
        {100.7f, 57.2f, 7}, {37.9f, 150.0f, 7},  {1.5f, 100.0f, -1},   {201.0f, 120.0f, -1},
        {0.5f, 201.9f, -1}, {-1.5f, 150.0f, -1}, {203.0f, 100.0f, -1}, {4.0f, 196.0f, 7},
    };
    for (const int side : {101, 201, 401}) {
        for (const Place& place : places) {
            SCOPED_TRACE(std::to_string(side) + " cells, charge at " + std::to_string(place.x) +
                         ", " + std::to_string(place.y));
            auto sim = MakeSimulation(0);
            sim->settings->SetWallCharges(0.0f, 0.0f, 0.0f, 0.0f);
            PlaceCharges(*sim, {{place.x, place.y}});
            const std::vector<float> grid = SetUpOfSide(*sim, side);
            const double centreX = 2.0 * (static_cast<int>(std::trunc(place.x)) / 2);
            const double centreY = 2.0 * (static_cast<int>(std::trunc(place.y)) / 2);
            const double spacing = 200.0 / (side - 1);
            int held = 0;
            for (int i = 0; i < side; ++i) {
                for (int j = 0; j < side; ++j) {
                    const float value = grid[static_cast<size_t>(i) * side + j];
                    const bool inSquare = std::fabs(i * spacing - centreX) <= 3.0 + 1e-9 &&
                                          std::fabs(j * spacing - centreY) <= 3.0 + 1e-9;
                    const float expected = OnWall(i, j, side) ? 0.0f : inSquare ? 1.0f : 0.0f;
                    ASSERT_EQ(value, expected) << i << "," << j;
                    held += value == 1.0f;
                }
            }
            if (place.heldPerSideAt201 > 0) {
                const int perSide = side == 101 ? 3 : side == 201 ? 7 : 13;
                EXPECT_EQ(held, perSide * perSide);
            }
        }
    }
}

TEST(FinerGrid, TheExactSolveAt201MeetsItsBoundAgainstADirectSolve) {
    constexpr int kSide = 201;
    auto sim = MakeSimulation(30, 4242);
    // Charges touching the walls, and walls far apart.
    sim->chargeX[0] = 0.5f;
    sim->chargeY[0] = 0.5f;
    sim->chargeX[1] = 201.0f;
    sim->chargeY[1] = 120.0f;
    sim->chargeX[2] = 3.0f;
    sim->chargeY[2] = 60.0f;
    sim->settings->SetWallCharges(0.0f, 99.0f, 10.0f, 40.0f);
    const std::vector<float> setUp = SetUpOfSide(*sim, kSide);
    const std::vector<double> exact = DirectSolveOfSide(setUp.data(), kSide);

    ExactSolver solver(kSide);
    EXPECT_EQ(solver.Side(), kSide);
    std::vector<float> result(setUp.size());
    const ExactSolveResult solved = solver.SolveSetUp(setUp.data(), result.data());
    EXPECT_GT(solved.iterations, 0);
    EXPECT_LE(MaxDeviation(result.data(), exact, result.size()), solved.maxErrorBound);
    EXPECT_LE(solved.maxErrorBound, 1e-6);
    for (int i = 0; i < kSide; ++i) {
        for (int j = 0; j < kSide; ++j) {
            const size_t k = static_cast<size_t>(i) * kSide + j;
            if (OnWall(i, j, kSide) || setUp[k] == 1.0f) {
                ASSERT_EQ(result[k], setUp[k]) << i << "," << j;
            }
        }
    }

    // Its grid is not the relaxation's: it does not stand in for the standard solve.
    CoarseGrid standard{};
    EXPECT_FALSE(solver.Solve(*sim, standard).maxErrorBound <= 1.0);
}
