// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "TestSimulation.h"

namespace {

// The wall potential written as the physics gives it, with
// inverse hyperbolic sines, as an independent check of the logarithm form.
double WallPotentialBySinh(double x, double y, double top, double bottom, double left,
                           double right) {
    // The box side in pixels, the same 202 the mirror test subtracts from a coordinate; each wall
    // is a segment of this length carrying its charge spread evenly along it.
    const double L = 202.0;
    // The potential of a uniform line segment at distance d, where the foot of the perpendicular
    // splits it into lengths a and b: the integral of 1/r over each part is asinh(length/d).
    auto segment = [](double a, double b, double d) {
        return std::asinh(a / d) + std::asinh(b / d);
    };
    // The distances are y to the top wall, L - y to the bottom, x to the left and L - x to the
    // right, and each charge is divided by L to give its charge per pixel.
    return top / L * segment(x, L - x, y) + bottom / L * segment(x, L - x, L - y) +
           left / L * segment(y, L - y, x) + right / L * segment(y, L - y, L - x);
}

}  // namespace

// With no charges both sums are empty; with one charge and uncharged walls there is no pair, and
// every wall term is multiplied by zero.
TEST(Energy, IsZeroWithoutChargesOrWithOneChargeAndUnchargedWalls) {
    auto sim = MakeSimulation(0);
    EXPECT_EQ(sim->ComputeEnergy(), 0.0f);
    sim->settings->SetWallCharges(0, 0, 0, 0);
    PlaceCharges(*sim, {{37.5f, 120.25f}});
    EXPECT_EQ(sim->ComputeEnergy(), 0.0f);
}

TEST(Energy, OneChargeAtTheCentreOfEqualWalls) {
    auto sim = MakeSimulation(1);
    PlaceCharges(*sim, {{101, 101}});
    // Each wall gives (10/202) * 2 * asinh(1).
    EXPECT_NEAR(sim->ComputeEnergy(), 100 * 4 * (10.0 / 202) * 2 * std::asinh(1.0), 1e-4);
    // Worked: asinh(1) is about 0.88137, so one wall gives 0.087265, four give 0.34906, and the
    // factor of 100 makes 34.906.
    EXPECT_NEAR(sim->ComputeEnergy(), 34.906, 5e-4);
}

TEST(Energy, TwoChargesTenPixelsApartWithUnchargedWalls) {
    auto sim = MakeSimulation(2);
    sim->settings->SetWallCharges(0, 0, 0, 0);
    PlaceCharges(*sim, {{50, 60}, {56, 68}});
    // The offsets 6 and 8 make a distance of exactly 10, so 100/10 gives exactly 10 with no
    // rounding, and the check is an equality.
    EXPECT_EQ(sim->ComputeEnergy(), 10.0f);
}

TEST(Energy, MatchesThePairAndWallFormulaOnRandomArrangements) {
    for (int seed = 1; seed <= 20; ++seed) {
        // Counts run from 7 to 121 in steps of 6, with walls that include an uncharged one and a
        // strongly charged one.
        auto sim = MakeSimulation(1 + seed * 6, seed);
        sim->settings->SetWallCharges(3.0f * seed, 10.0f, 0.0f, 250.0f);
        const int n = sim->GetElectronCount();
        double pairs = 0.0;
        double walls = 0.0;
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                // The pair distances are taken in double with hypot, so the expected value does
                // not share the float arithmetic of ComputeEnergy.
                pairs += 1.0 / std::hypot(double(sim->chargeX[i]) - sim->chargeX[j],
                                          double(sim->chargeY[i]) - sim->chargeY[j]);
            }
            walls += WallPotentialBySinh(sim->chargeX[i], sim->chargeY[i], sim->settings->wallTop,
                                         sim->settings->wallBottom, sim->settings->wallLeft,
                                         sim->settings->wallRight);
        }
        const double expected = 100.0 * (pairs + walls);
        EXPECT_NEAR(sim->ComputeEnergy(), expected, 2e-6 * expected) << "seed " << seed;
    }
}

TEST(Energy, MirroringChargesAndSwappingWallsKeepsTheEnergy) {
    auto sim = MakeSimulation(12, 5);
    sim->settings->SetWallCharges(3, 17, 40, 8);
    const float original = sim->ComputeEnergy();
    auto mirrored = MakeSimulation(12, 5);
    // Reflecting y swaps each charge's distances to the top and bottom walls and leaves every pair
    // distance alone, so swapping those two wall charges must give the same energy.
    for (int i = 0; i < 12; ++i) mirrored->chargeY[i] = 202.0f - sim->chargeY[i];
    mirrored->settings->SetWallCharges(17, 3, 40, 8);
    EXPECT_NEAR(mirrored->ComputeEnergy(), original, 1e-6 * original);
    for (int i = 0; i < 12; ++i) {
        mirrored->chargeY[i] = sim->chargeY[i];
        mirrored->chargeX[i] = 202.0f - sim->chargeX[i];
    }
    mirrored->settings->SetWallCharges(3, 17, 8, 40);
    EXPECT_NEAR(mirrored->ComputeEnergy(), original, 1e-6 * original);
}

TEST(Energy, DoublingTheWallsDoublesOnlyTheWallTerm) {
    auto sim = MakeSimulation(10, 8);
    sim->settings->SetWallCharges(0, 0, 0, 0);
    // With every wall uncharged the energy is the pair sum alone, and subtracting it leaves only
    // the wall term.
    const double pairs = sim->ComputeEnergy();
    sim->settings->SetWallCharges(5, 7, 9, 11);
    const double single = sim->ComputeEnergy() - pairs;
    sim->settings->SetWallCharges(10, 14, 18, 22);
    const double twice = sim->ComputeEnergy() - pairs;
    // The wall term is linear in the wall charges, so doubling all four doubles it; the tolerance
    // is absolute because both differences come from float energies.
    EXPECT_NEAR(twice, 2.0 * single, 1e-4);
}

TEST(Energy, PinsDoNotMatter) {
    auto sim = MakeSimulation(7);
    const float free = sim->ComputeEnergy();
    sim->TogglePinAll();
    // The check is exact: the pin state must not enter the sum at all.
    EXPECT_EQ(sim->ComputeEnergy(), free);
}

TEST(Energy, DegeneratePlacesGiveInfinityOrNotANumber) {
    struct Case {
        const char* what;
        float x0, y0, x1, y1;
        float leftWall;
        bool infinite;  // otherwise not a number
    };
    // A charge at x = 0 is at distance zero from the left wall: a charged wall makes that term
    // infinite, and an uncharged one multiplies the infinity by zero, giving not a number.
    const Case cases[] = {
        {"coincident charges", 50, 50, 50, 50, 10, true},
        {"on the charged left wall", 0, 50, 100, 100, 10, true},
        {"on the uncharged left wall", 0, 50, 100, 100, 0, false},
        {"outside the box", -3, 50, 100, 100, 10, false},
        {"beyond the right wall", 205, 50, 100, 100, 10, false},
    };
    for (const Case& c : cases) {
        auto sim = MakeSimulation(2);
        sim->settings->SetWallCharges(10, 10, c.leftWall, 10);
        PlaceCharges(*sim, {{c.x0, c.y0}, {c.x1, c.y1}});
        const float e = sim->ComputeEnergy();
        if (c.infinite) {
            // The infinity must be positive, since the energy only grows as charges close in on
            // each other or on a charged wall.
            EXPECT_TRUE(std::isinf(e) && e > 0) << c.what << ": " << e;
        } else {
            EXPECT_TRUE(std::isnan(e)) << c.what << ": " << e;
        }
    }
}
