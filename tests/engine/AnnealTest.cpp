// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "TestSimulation.h"

using namespace kestrum;

namespace {

// Runs annealing levels until the stop test ends the run.
int AnnealToConvergence(Simulation& sim, int maxLevels = 100000) {
    sim.annealStopped = 0;
    int levels = 0;
    while (!sim.annealStopped && levels < maxLevels) {
        sim.AnnealStep();
        ++levels;
    }
    return levels;
}

float Scaled(float step, double factor) {
    return static_cast<float>(step * factor);
}

}  // namespace

TEST(ConstrainToBox, FoldsCoordinatesBackTowardTheBox) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {
        {201.5f, 1.5f},
        {202.25f, 2.25f},
        {0.4f, 1.4f},
        {-0.3f, 0.7f},
        {1.0f, 1.0f},
        {201.0f, 201.0f},
        {250.0f, 50.0f},
        {0.0f, 1.0f},
        {100.0f, 100.0f},
        // Coordinates of -1 or less are mirrored at the wall line and so end inside.
        {-1.3f, 1.3f},
        {-1.0f, 1.0f},
        {-250.0f, 50.0f},
    };
    Simulation sim;
    for (const Case& c : cases) {
        float x = c.in;
        float y = c.in;
        sim.ConstrainToBox(x, y);
        EXPECT_FLOAT_EQ(x, c.out) << c.in;
        EXPECT_FLOAT_EQ(y, c.out) << c.in;
    }
}

TEST(Anneal, BaseStepIsThreePixelsOrLessForManyCharges) {
    struct Case {
        int charges;
        float expected;
    };
    // With no trials the acceptance ratio is not a number and the step shrinks by 0.9.
    for (const Case& c : {Case{4, 3.0f}, Case{100, 2.02f}, Case{128, 202.0f / 128}}) {
        auto sim = MakeSimulation(c.charges);
        sim->settings->automaticCooling = 0;
        sim->settings->trialsPerTemperature = 0;
        sim->AnnealStep();
        EXPECT_EQ(sim->stepX, Scaled(c.expected, 0.9)) << c.charges;
        EXPECT_EQ(sim->stepY, sim->stepX);
    }
}

// A temperature-to-step ratio of 0 is allowed: the step factor is coolingFactor to the power
// +infinity. Below a factor of 1 the step becomes 0, nothing moves and the run stops after one
// level, with every value still a number; at exactly 1 the step stays and the run goes on.
TEST(Anneal, RatioZeroStopsAfterOneLevelWithoutFault) {
    struct Case {
        float coolingFactor;
        bool stepsToZero;
    };
    for (const Case& c : {Case{0.85f, true}, Case{0.0f, true}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.coolingFactor);
        auto sim = MakeSimulation(9);
        sim->settings->SetAnnealingParameters(c.coolingFactor, 50, 0);
        const auto startX = sim->chargeX;
        sim->annealStopped = 0;
        sim->AnnealStep();
        EXPECT_TRUE(std::isfinite(sim->energy));
        EXPECT_TRUE(std::isfinite(sim->temperature));
        for (int i = 0; i < 9; ++i) ASSERT_TRUE(std::isfinite(sim->chargeX[i])) << i;
        if (c.stepsToZero) {
            EXPECT_EQ(sim->stepX, 0.0f);
            EXPECT_EQ(sim->chargeX, startX);
            EXPECT_EQ(sim->annealStopped, 1);
        } else {
            EXPECT_GT(sim->stepX, 0.0f);
            EXPECT_EQ(sim->annealStopped, 0);
        }
    }
}

TEST(Anneal, AutomaticCoolingScalesTheStepAndTheTemperature) {
    auto sim = MakeSimulation(9);
    sim->settings->SetAnnealingParameters(0.85f, 0, 10);
    const float startTemperature = sim->temperature;
    ASSERT_EQ(startTemperature, std::fmin(2.0f, sim->energy / 128.0f));
    sim->AnnealStep();
    EXPECT_EQ(sim->temperature, static_cast<float>(double(startTemperature) * 0.85f));
    const float levelStep = static_cast<float>(std::pow(double(0.85f), 0.1) * 3.0);
    EXPECT_NEAR(levelStep, 2.952, 1e-3);
    EXPECT_EQ(sim->stepX, Scaled(levelStep, 0.9));
    EXPECT_EQ(sim->annealLevel, 1);
    EXPECT_EQ(sim->runState, 1);
}

TEST(Anneal, ALevelWhereEveryTrialIsAcceptedGrowsTheStep) {
    // Nothing can move and the temperature is 0: every trial has the same
    // energy, 0/0 is not a number, and such a trial counts as accepted.
    auto sim = MakeSimulation(5);
    sim->settings->automaticCooling = 0;
    sim->TogglePinAll();
    sim->temperature = 0.0f;
    sim->annealStopped = 0;
    sim->AnnealStep();
    EXPECT_EQ(sim->acceptedCount, sim->settings->trialsPerTemperature);
    EXPECT_EQ(sim->stepX, Scaled(3.0f, 1.05));
    // Nothing moved, so the run is over.
    EXPECT_EQ(sim->annealStopped, 1);
}

TEST(Anneal, ALevelWhereEveryTrialIsRejectedShrinksTheStepAndStops) {
    // One charge at the centre of equal walls sits at the minimum: every move
    // raises the energy, and at a tiny temperature it is always rejected.
    auto sim = MakeSimulation(1);
    PlaceCharges(*sim, {{101, 101}});
    sim->settings->automaticCooling = 0;
    sim->temperature = 1e-30f;
    sim->annealStopped = 0;
    sim->AnnealStep();
    EXPECT_EQ(sim->acceptedCount, 0);
    EXPECT_EQ(sim->stepX, Scaled(3.0f, 0.9));
    EXPECT_EQ(sim->chargeX[0], 101.0f);
    EXPECT_EQ(sim->chargeY[0], 101.0f);
    EXPECT_EQ(sim->annealStopped, 1);
}

// The step reported after a level follows its acceptance ratio R: 0.9 times
// the level's step when R is below 0.5, 1.05 times when above, unchanged at
// exactly 0.5. Levels of two and of five trials at a temperature where about
// half the trials pass reach R = 0.5 and R = 0.4 among the others.
TEST(Anneal, TheStepAfterALevelFollowsItsAcceptanceRatio) {
    for (const int trials : {2, 5}) {
        auto sim = MakeSimulation(9, 77);
        sim->settings->automaticCooling = 0;
        sim->settings->trialsPerTemperature = trials;
        sim->temperature = 1.0f;
        bool sawHalf = false;
        bool sawTwoFifths = false;
        for (int level = 0; level < 400; ++level) {
            sim->AnnealStep();
            const int accepted = sim->acceptedCount;
            // The level's step is the base step of nine charges, 3 pixels.
            float expected = 3.0f;
            if (2 * accepted < trials) expected = Scaled(3.0f, 0.9);
            if (2 * accepted > trials) expected = Scaled(3.0f, 1.05);
            ASSERT_EQ(sim->stepX, expected) << trials << " trials, " << accepted << " accepted";
            sawHalf = sawHalf || 2 * accepted == trials;
            sawTwoFifths = sawTwoFifths || (trials == 5 && accepted == 2);
        }
        EXPECT_TRUE(trials == 2 ? sawHalf : sawTwoFifths) << trials << " trials";
    }
}

TEST(Anneal, PinnedChargesStayButAreStillFoldedIntoTheBox) {
    auto sim = MakeSimulation(3);
    PlaceCharges(*sim, {{0, 50}, {250, 60}, {100, 100}});
    sim->pinned[0] = sim->pinned[1] = 1;
    sim->settings->trialsPerTemperature = 1;
    sim->AnnealStep();
    EXPECT_EQ(sim->chargeX[0], 1.0f);
    EXPECT_EQ(sim->chargeY[0], 50.0f);
    EXPECT_EQ(sim->chargeX[1], 50.0f);
    EXPECT_EQ(sim->chargeY[1], 60.0f);
}

TEST(Anneal, ALevelWithoutChargesStopsTheRun) {
    auto sim = MakeSimulation(0);
    sim->annealStopped = 0;
    sim->AnnealStep();
    EXPECT_EQ(sim->energy, 0.0f);
    EXPECT_EQ(sim->annealStopped, 1);
}

TEST(Anneal, ARunConvergesLowersTheEnergyAndKeepsTheBest) {
    auto sim = MakeSimulation(20, 4242);
    sim->settings->SetAnnealingParameters(0.85f, 50, 10);
    const float start = sim->energy;
    const int levels = AnnealToConvergence(*sim);
    EXPECT_LT(levels, 1000);
    EXPECT_EQ(sim->annealStopped, 1);
    EXPECT_EQ(sim->runState, 1);  // stays 1 after the run has converged
    EXPECT_EQ(sim->annealLevel, levels);
    EXPECT_LT(sim->bestEnergy, start);
    EXPECT_LE(sim->bestEnergy, sim->energy);
    for (int i = 0; i < 20; ++i) {
        EXPECT_GT(sim->chargeX[i], 0.0f);
        EXPECT_LT(sim->chargeX[i], 202.0f);
        EXPECT_GT(sim->chargeY[i], 0.0f);
        EXPECT_LT(sim->chargeY[i], 202.0f);
    }
    // The best arrangement really has the best energy.
    sim->RestoreMinimum();
    EXPECT_EQ(sim->ComputeEnergy(), sim->bestEnergy);
    EXPECT_EQ(sim->runState, 0);
}

TEST(Anneal, TheSameSeedGivesTheSameRun) {
    auto first = MakeSimulation(16, 31);
    auto second = MakeSimulation(16, 31);
    AnnealToConvergence(*first);
    AnnealToConvergence(*second);
    EXPECT_EQ(first->annealLevel, second->annealLevel);
    EXPECT_EQ(first->chargeX, second->chargeX);
    EXPECT_EQ(first->chargeY, second->chargeY);
    EXPECT_EQ(first->energy, second->energy);
}

TEST(Anneal, ChargesNearTheTopLeftWallNeverLeaveTheBox) {
    // Charges half a pixel from the walls: a move of up to 1.5 pixels used to
    // leave a coordinate outside the box and the energy not a number.
    auto sim = MakeSimulation(6, 3);
    PlaceCharges(
        *sim, {{0.3f, 0.3f}, {0.5f, 100}, {100, 0.5f}, {0.2f, 201.8f}, {201.8f, 0.2f}, {101, 101}});
    sim->settings->automaticCooling = 0;
    sim->temperature = 50.0f;  // hot: nearly every trial is accepted
    for (int level = 0; level < 40; ++level) {
        sim->AnnealStep();
        for (int i = 0; i < 6; ++i) {
            ASSERT_GT(sim->chargeX[i], 0.0f) << level;
            ASSERT_GT(sim->chargeY[i], 0.0f) << level;
            ASSERT_LT(sim->chargeX[i], 202.0f) << level;
            ASSERT_LT(sim->chargeY[i], 202.0f) << level;
        }
        ASSERT_FALSE(std::isnan(sim->energy)) << level;
    }
}

TEST(Anneal, KeepMinimumRecordsAnEqualEnergyButNotNotANumber) {
    auto sim = MakeSimulation(3);
    sim->chargeX[0] = 42.0f;
    sim->energy = sim->bestEnergy;
    sim->KeepMinimum();
    EXPECT_EQ(sim->bestX[0], 42.0f);
    sim->chargeX[0] = 43.0f;
    sim->energy = NAN;
    sim->KeepMinimum();
    EXPECT_EQ(sim->bestX[0], 42.0f);
    sim->energy = sim->bestEnergy + 1.0f;
    sim->KeepMinimum();
    EXPECT_EQ(sim->bestX[0], 42.0f);
}

TEST(Anneal, RestoreMinimumAfterAddChargeTakesTheNewSlotFromTheBestRecord) {
    auto sim = MakeSimulation(3);
    const auto bestX = sim->bestX;
    sim->AddCharge(77, 88);
    sim->pinned[0] = 1;
    sim->annealStopped = 0;
    sim->RestoreMinimum();
    EXPECT_EQ(sim->energy, sim->bestEnergy);
    // The new slot gets whatever the best record last held there.
    EXPECT_EQ(sim->chargeX[3], bestX[3]);
    EXPECT_EQ(sim->pinned[0], 1);
    EXPECT_EQ(sim->annealStopped, 0);
}

TEST(Anneal, AnInfiniteEnergyIsLeftByTheFirstFiniteTrial) {
    auto sim = MakeSimulation(2);
    PlaceCharges(*sim, {{80, 80}, {80, 80}});
    sim->bestEnergy = sim->energy = sim->ComputeEnergy();
    ASSERT_TRUE(std::isinf(sim->bestEnergy));
    sim->settings->trialsPerTemperature = 1;
    sim->AnnealStep();
    EXPECT_TRUE(std::isfinite(sim->energy));
    EXPECT_EQ(sim->acceptedCount, 1);
    EXPECT_EQ(sim->bestEnergy, sim->energy);
}
