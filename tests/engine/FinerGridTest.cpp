// SPDX-License-Identifier: GPL-3.0-or-later
// The set-up of grids finer than the relaxation's, and the exact solver on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "DirectSolve.h"
#include "ExactPotential.h"
#include "FieldProbe.h"
#include "FinerPotential.h"
#include "GridReference.h"
#include "GridResolution.h"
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
        {120.0f, 0.5f, -1}, {60.0f, 201.5f, -1}, {201.9f, 0.3f, -1},   {99.0f, 99.0f, 7},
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

// The two direct solves of the test agree: the capacitance route below stands on the
// banded elimination where both are quick.
TEST(FinerGrid, TheCapacitanceSolveAgreesWithTheBandedSolve) {
    auto sim = MakeSimulation(12, 31);
    PlaceCharges(*sim, {{0.5f, 0.5f}, {100.7f, 57.2f}, {201.0f, 120.0f}, {37.9f, 3.0f}});
    sim->settings->SetWallCharges(0.0f, 99.0f, 10.0f, 40.0f);
    const std::vector<float> setUp = SetUpOfSide(*sim, CoarseGridSize);
    const std::vector<double> banded = DirectSolveOfSide(setUp.data(), CoarseGridSize);
    const std::vector<double> capacitance = CapacitanceSolveOfSide(setUp.data(), CoarseGridSize);
    double largest = 0.0;
    for (size_t k = 0; k < banded.size(); ++k)
        largest = std::max(largest, std::fabs(banded[k] - capacitance[k]));
    EXPECT_LE(largest, 1e-12);
}

// FinerPotential at every resolution against a direct solve of the same set-up: the
// grid's values within the reported bound, and the bound within a millionth. Few charges
// on the larger grids keep the direct solve quick; they include charges on the walls and
// in a corner, and walls far apart.
TEST(FinerGrid, EveryResolutionMeetsItsBoundAgainstADirectSolve) {
    struct Row {
        int side;
        std::vector<std::pair<float, float>> charges;  // empty: 30 at random
        float walls[4];
    };
    const Row rows[] = {
        {101, {}, {0.0f, 99.0f, 10.0f, 40.0f}},
        {201,
         {{0.5f, 0.5f}, {100.7f, 57.2f}, {201.0f, 120.0f}, {37.9f, 150.0f}, {60.0f, 0.2f}},
         {99.0f, 0.0f, 40.0f, 10.0f}},
        // Every charge in one block, walls 0.
        {201, {{100.0f, 100.0f}, {100.5f, 101.5f}, {101.9f, 100.2f}}, {0.0f, 0.0f, 0.0f, 0.0f}},
        {401, {{100.0f, 100.0f}, {201.9f, 201.9f}, {4.0f, 37.0f}}, {0.0f, 99.0f, 10.0f, 40.0f}},
        {201, {{163.3f, 41.8f}}, {99.0f, 99.0f, 99.0f, 99.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.side) + " cells, " + std::to_string(row.charges.size()) +
                     " charges placed");
        auto sim = MakeSimulation(30, 4711);
        if (!row.charges.empty()) {
            for (size_t k = 0; k < row.charges.size(); ++k) {
                sim->chargeX[k] = row.charges[k].first;
                sim->chargeY[k] = row.charges[k].second;
            }
            sim->settings->SetElectronCount(static_cast<int>(row.charges.size()));
        }
        sim->settings->SetWallCharges(row.walls[0], row.walls[1], row.walls[2], row.walls[3]);
        const std::vector<float> setUp = SetUpOfSide(*sim, row.side);
        const std::vector<double> exact = CapacitanceSolveOfSide(setUp.data(), row.side);

        FinerPotential finer(row.side);
        const ExactSolveResult solved = finer.Solve(*sim);
        EXPECT_LE(MaxDeviation(finer.Grid(), exact, exact.size()), solved.maxErrorBound);
        EXPECT_LE(solved.maxErrorBound, 1e-6);
        // The fine grid is the grid doubled, as the standard grid's is.
        std::vector<float> doubled(static_cast<size_t>(finer.FineSide()) * finer.FineSide());
        ReferenceInterpolateFineOfSide(finer.Grid(), doubled.data(), row.side);
        EXPECT_EQ(std::memcmp(doubled.data(), finer.Potential(), doubled.size() * sizeof(float)),
                  0);
        // Its field is the plain loops' field of it.
        std::vector<float> field(doubled.size());
        ReferenceComputeFieldOfSide(finer.Potential(), field.data(), finer.FineSide());
        finer.ComputeField();
        EXPECT_EQ(std::memcmp(field.data(), finer.Field(), field.size() * sizeof(float)), 0);
    }
}

// The standard grid through FinerPotential is the standard path to the bit: the exact fine
// potential, its bound, the field and its largest difference.
TEST(FinerGrid, TheStandardGridIsTheStandardPathBitForBit) {
    struct Row {
        const char* name;
        std::function<void(Simulation&)> arrange;
    };
    const Row rows[] = {
        {"30 charges", [](Simulation&) {}},
        {"128 charges, walls far apart",
         [](Simulation& s) {
             s.settings->SetElectronCount(128);
             s.Randomize();
             s.settings->SetWallCharges(0.0f, 10000.0f, 10.0f, 99.0f);
         }},
        {"no charges, walls 0",
         [](Simulation& s) {
             s.settings->SetElectronCount(0);
             s.settings->SetWallCharges(0.0f, 0.0f, 0.0f, 0.0f);
         }},
        {"charges on the walls and corners",
         [](Simulation& s) {
             PlaceCharges(s, {{0.5f, 0.5f}, {201.9f, 201.9f}, {1.5f, 100.0f}, {100.0f, 201.0f}});
         }},
    };
    FinerPotential finer(CoarseGridSize);
    ASSERT_EQ(finer.GridSide(), 101);
    ASSERT_EQ(finer.FineSide(), FineGridSize);
    ExactSolver standard;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto sim = MakeSimulation(30, 5150);
        row.arrange(*sim);
        FineGrid fine{};
        const ExactSolveResult expected = standard.SolveFine(*sim, fine);
        const ExactSolveResult got = finer.Solve(*sim);
        EXPECT_EQ(got.maxErrorBound, expected.maxErrorBound);
        EXPECT_EQ(got.iterations, expected.iterations);
        ASSERT_EQ(std::memcmp(finer.Potential(), fine.data(), sizeof fine), 0);

        FineGrid field{};
        sim->ComputeField(fine.data(), field.data());
        finer.ComputeField();
        ASSERT_EQ(std::memcmp(finer.Field(), field.data(), sizeof field), 0);
        EXPECT_EQ(finer.FieldMaximum(), FieldMaximum(fine.data()));
        EXPECT_EQ(finer.DifferenceSpan(), 2.0);
        EXPECT_EQ(finer.PerTwoPixels(), 1.0);
    }
}

TEST(FinerGrid, OnlyTheKnownGridSidesAreMade) {
    for (const int side : {0, 3, 100, 102, 202, 400, 801, -101}) {
        EXPECT_FALSE(IsGridSide(side)) << side;
        EXPECT_THROW(FinerPotential{side}, std::invalid_argument) << side;
    }
    struct Row {
        int side, fineSide;
        double span, perTwoPixels;
    };
    for (const Row& row :
         {Row{101, 202, 2.0, 1.0}, Row{201, 402, 1.0, 2.0}, Row{401, 802, 0.5, 4.0}}) {
        EXPECT_TRUE(IsGridSide(row.side));
        const FinerPotential finer(row.side);
        EXPECT_EQ(finer.FineSide(), row.fineSide);
        EXPECT_EQ(FineSideOf(row.side), row.fineSide);
        EXPECT_EQ(finer.DifferenceSpan(), row.span);
        EXPECT_EQ(finer.PerTwoPixels(), row.perTwoPixels);
    }
}

// The same arrangement at every resolution: stated per 2 box pixels, the field away from
// the charge is the same number at every resolution, up to the discretisation (the 3 x 3
// cells of the standard grid stand for the charge's square more coarsely than 7 x 7 or
// 13 x 13). A factor of 2 or 4 from a forgotten spacing would stand out.
TEST(FinerGrid, TheFieldPerTwoPixelsMeansTheSameAtEveryResolution) {
    auto sim = MakeSimulation(0);
    sim->settings->SetWallCharges(0.0f, 0.0f, 0.0f, 0.0f);
    PlaceCharges(*sim, {{100.0f, 100.0f}});
    // A point 40 box pixels right of the charge; on the grid of side n, fine cell
    // p (n - 1) / 100 lies at box pixel p.
    const double pixelX = 140.0;
    const double pixelY = 100.0;
    double strengths[3] = {};
    for (size_t s = 0; s < kGridSides.size(); ++s) {
        const int side = kGridSides[s];
        SCOPED_TRACE(side);
        FinerPotential finer(side);
        finer.Solve(*sim);
        finer.ComputeField();
        const int x = static_cast<int>(std::lround(pixelX * (side - 1) / 100.0));
        const int y = static_cast<int>(std::lround(pixelY * (side - 1) / 100.0));
        const FieldVector field = FieldAtOfSide(finer.Potential(), finer.FineSide(), x, y);
        const double difference = std::hypot(field.x, field.y);
        strengths[s] = difference * finer.PerTwoPixels();
        // The picture shows the difference over the largest one.
        const float shown = finer.Field()[static_cast<size_t>(x) * finer.FineSide() + y];
        EXPECT_NEAR(shown, difference / finer.FieldMaximum(), 1e-6);
        EXPECT_EQ(finer.FieldMaximum(), FieldMaximum(finer.Potential(), finer.FineSide()));
        ASSERT_GT(strengths[s], 0.0);
    }
    EXPECT_NEAR(strengths[1] / strengths[2], 1.0, 0.01);
    EXPECT_NEAR(strengths[0] / strengths[2], 1.0, 0.15);
}

// The multigrid preconditioner keeps the solve to a few iterations at every grid side, for
// charges at random and in a tight lattice of held blocks a few cells apart, which the coarse
// grids see only in part. A preconditioner that no longer approximates the problem may still
// reach the bound, only in many more iterations.
TEST(FinerGrid, TheSolveTakesFewIterationsAtEverySide) {
    struct Row {
        const char* name;
        int charges;  // at random, or 0 for the lattice
    };
    const Row rows[] = {{"30 at random", 30}, {"128 at random", 128}, {"a tight lattice", 0}};
    for (const int side : {101, 201, 401}) {
        ExactSolver solver(side);
        std::vector<float> grid(static_cast<size_t>(side) * side);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::to_string(side) + " cells, " + row.name);
            auto sim = MakeSimulation(row.charges > 0 ? row.charges : 1, 2718);
            if (row.charges == 0) {
                int k = 0;
                for (int a = 0; a < 11; ++a) {
                    for (int b = 0; b < 11; ++b, ++k) {
                        sim->chargeX[k] = 40.0f + 11.0f * static_cast<float>(a);
                        sim->chargeY[k] = 43.0f + 9.0f * static_cast<float>(b);
                    }
                }
                sim->settings->SetElectronCount(k);
            }
            WriteSetUpGridOfSide(*sim, side, grid.data());
            const ExactSolveResult solved = solver.SolveSetUp(grid.data(), grid.data());
            EXPECT_LE(solved.maxErrorBound, 1e-6);
            EXPECT_LE(solved.iterations, 10);
        }
    }
}
