// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "TestSimulation.h"

using namespace kestrum;

namespace {

// Short aliases for the two grid sides, with row-major index helpers for each grid.
constexpr int C = CoarseGridSize;
constexpr int F = FineGridSize;
int Fine(int x, int y) {
    return x * F + y;
}
int Coarse(int i, int j) {
    return i * C + j;
}

// The values are in [0, 1) and the same for a given seed, so a failure can be reproduced.
CoarseGrid RandomCoarseGrid(unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    CoarseGrid grid;
    for (float& v : grid) v = value(generator);
    return grid;
}

}  // namespace

// Coarse cell (i, j) with i, j ≥ 1 lands on fine cell (2i, 2j). Each fine edge takes one wall cell
// of the coarse grid, and each fine corner takes the value of one of its two edges.
TEST(FineGrid, InterpolationCopiesCoarseCellsAndFillsEdgesFromTheWalls) {
    auto sim = MakeSimulation();
    const CoarseGrid source = RandomCoarseGrid(1);
    FineGrid target{};
    sim->InterpolateFine(source.data(), target.data());
    for (int i = 1; i < C; ++i)
        for (int j = 1; j < C; ++j) ASSERT_EQ(target[Fine(2 * i, 2 * j)], source[Coarse(i, j)]);
    for (int k = 1; k < F - 1; ++k) {
        ASSERT_EQ(target[Fine(k, 0)], source[Coarse(1, 0)]) << k;
        ASSERT_EQ(target[Fine(0, k)], source[Coarse(0, 1)]) << k;
        ASSERT_EQ(target[Fine(k, F - 1)], source[Coarse(1, C - 1)]) << k;
        ASSERT_EQ(target[Fine(F - 1, k)], source[Coarse(C - 1, 1)]) << k;
    }
    EXPECT_EQ(target[Fine(0, 0)], source[Coarse(0, 1)]);
    EXPECT_EQ(target[Fine(0, F - 1)], source[Coarse(0, 1)]);
    EXPECT_EQ(target[Fine(F - 1, 0)], source[Coarse(1, 0)]);
    EXPECT_EQ(target[Fine(F - 1, F - 1)], source[Coarse(C - 1, 1)]);
}

// The expected values come from the already-interpolated grid itself, so this checks the neighbour
// relations. For example, x = 2, y = 3 must be the mean of fine (2, 2) and (2, 4), which are
// coarse (1, 1) and (1, 2).
TEST(FineGrid, InterpolationAveragesAlongLinesAndOverDiagonals) {
    auto sim = MakeSimulation();
    const CoarseGrid source = RandomCoarseGrid(2);
    FineGrid t{};
    sim->InterpolateFine(source.data(), t.data());
    for (int x = 1; x < F - 1; ++x) {
        for (int y = 1; y < F - 1; ++y) {
            double expected;
            if (x % 2 == 0 && y % 2 == 0) continue;
            if (x % 2 == 0) {
                expected = 0.5 * (double(t[Fine(x, y + 1)]) + t[Fine(x, y - 1)]);
            } else if (y % 2 == 0) {
                expected = 0.5 * (double(t[Fine(x + 1, y)]) + t[Fine(x - 1, y)]);
            } else {
                // The four diagonal neighbours, not the four direct ones.
                expected = 0.25 * (double(t[Fine(x + 1, y + 1)]) + t[Fine(x - 1, y - 1)] +
                                   t[Fine(x + 1, y - 1)] + t[Fine(x - 1, y + 1)]);
            }
            // The average is formed in double and rounded once to float, and the result must match
            // that value exactly.
            ASSERT_EQ(t[Fine(x, y)], float(expected)) << x << "," << y;
        }
    }
}

TEST(FineGrid, DefaultWallsGiveEveryEdgeCellTheWallPotential) {
    auto sim = MakeSimulation(9);
    sim->RelaxStep();
    // The expected wall value is formed exactly this way, float 1/99 widened, times 10, then
    // rounded to float, so that the bit-exact comparison holds.
    const float wall = static_cast<float>(10.0 * double(1.0f / 99.0f));
    for (int k = 0; k < F; ++k) {
        ASSERT_EQ(sim->FinePotential[Fine(k, 0)], wall);
        ASSERT_EQ(sim->FinePotential[Fine(0, k)], wall);
        ASSERT_EQ(sim->FinePotential[Fine(k, F - 1)], wall);
        ASSERT_EQ(sim->FinePotential[Fine(F - 1, k)], wall);
    }
}

// After 50 steps the field must be 0 on the outer ring, never negative, and exactly 1 at its
// largest.
TEST(FineGrid, FieldIsNormalisedWithAZeroOuterRing) {
    auto sim = MakeSimulation(9, 5);
    for (int step = 0; step < 50; ++step) sim->RelaxStep();
    sim->UpdateField();
    float largest = 0.0f;
    for (int x = 0; x < F; ++x) {
        for (int y = 0; y < F; ++y) {
            const float v = sim->FieldStrength[Fine(x, y)];
            if (x == 0 || y == 0 || x == F - 1 || y == F - 1) {
                ASSERT_EQ(v, 0.0f);
            }
            ASSERT_GE(v, 0.0f);
            largest = std::max(largest, v);
        }
    }
    EXPECT_EQ(largest, 1.0f);
    // Central differences, not divided by the spacing, over the largest of them.
    const auto& p = sim->FinePotential;
    auto raw = [&p](int x, int y) {
        const double dx = double(p[Fine(x + 1, y)]) - p[Fine(x - 1, y)];
        const double dy = double(p[Fine(x, y + 1)]) - p[Fine(x, y - 1)];
        return float(std::sqrt(dx * dx + dy * dy));
    };
    float strongest = 0.0f;
    for (int x = 1; x < F - 1; ++x)
        for (int y = 1; y < F - 1; ++y) strongest = std::max(strongest, raw(x, y));
    EXPECT_EQ(sim->FieldStrength[Fine(60, 40)], float(double(raw(60, 40)) / strongest));
}

// With no differences anywhere, every cell, the outer ring included, must come out NaN rather than
// 0.
TEST(FineGrid, AConstantPotentialGivesANotANumberField) {
    auto sim = MakeSimulation();
    FineGrid flat;
    flat.fill(0.25f);
    FineGrid field{};
    sim->ComputeField(flat.data(), field.data());
    for (float v : field) ASSERT_TRUE(std::isnan(v));
}

// The smallest value, 5, becomes 0 and the largest, 7, becomes 1, so 6 maps to (6 - 5) / (7 - 5) =
// 0.5.
TEST(FineGrid, NormaliseShiftsTheSmallestToZeroAndScalesTheLargestToOne) {
    auto sim = MakeSimulation();
    FineGrid values;
    values.fill(5.0f);
    values[100] = 7.0f;
    values[200] = 6.0f;
    sim->NormaliseField(values.data());
    EXPECT_EQ(values[0], 0.0f);
    EXPECT_EQ(values[100], 1.0f);
    EXPECT_EQ(values[200], 0.5f);
}

TEST(FineGrid, UpdateFieldNeedsAValidPotential) {
    auto sim = MakeSimulation(9);
    sim->RelaxStep();
    sim->UpdateField();
    const FineGrid before = sim->FieldStrength;
    // After Randomize, UpdateField must leave the last field as it was, matching the test's rule
    // that the field needs a valid potential.
    sim->Randomize();
    sim->UpdateField();
    EXPECT_EQ(sim->FieldStrength, before);
}
