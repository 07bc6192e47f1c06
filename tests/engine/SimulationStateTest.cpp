// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "SimulationSettings.h"
#include "TestSimulation.h"

using namespace kestrum;

// A default-constructed Simulation is checked without MakeSimulation, so its clock is not fixed
// and only ranges are asserted. The four charges in use must lie in [2, 200] on both axes, every
// unused slot must hold -10, nothing is pinned, and both runs are stopped. The starting
// temperature is energy/128 capped at 2; for example, an energy of 64 gives 0.5 and an energy of
// 512 gives 2.
TEST(SimulationState, ConstructionLeavesFourRandomChargesAndNothingRunning) {
    Simulation sim;
    const int n = sim.GetElectronCount();
    ASSERT_EQ(n, 4);
    for (int i = 0; i < n; ++i) {
        EXPECT_GE(sim.chargeX[i], 2.0f);
        EXPECT_LE(sim.chargeX[i], 200.0f);
        EXPECT_GE(sim.chargeY[i], 2.0f);
        EXPECT_LE(sim.chargeY[i], 200.0f);
    }
    for (int i = n; i < MaxCharges; ++i) {
        EXPECT_EQ(sim.chargeX[i], -10.0f);
        EXPECT_EQ(sim.chargeY[i], -10.0f);
    }
    EXPECT_TRUE(std::all_of(sim.pinned.begin(), sim.pinned.end(), [](int p) { return p == 0; }));
    EXPECT_EQ(sim.annealStopped, 1);
    EXPECT_EQ(sim.relaxStopped, 1);
    EXPECT_EQ(sim.potentialValid, 0);
    EXPECT_EQ(sim.runState, 0);
    EXPECT_EQ(sim.toolMode, 0);
    EXPECT_EQ(sim.annealLevel, 0);
    EXPECT_EQ(sim.stepX, 6.0f);
    EXPECT_EQ(sim.stepY, 6.0f);
    EXPECT_EQ(sim.energy, sim.ComputeEnergy());
    EXPECT_EQ(sim.bestEnergy, sim.energy);
    EXPECT_EQ(sim.temperature, std::min(2.0f, sim.energy / 128.0f));
    // The "Normal" scheme: Gauss-Seidel sweeps without over-relaxation.
    EXPECT_EQ(sim.inPlaceSweep, 1);
    EXPECT_EQ(sim.overRelax, 0);
    EXPECT_EQ(sim.settings->coolingFactor, 0.9f);
    EXPECT_EQ(sim.settings->relaxMethod, 1);
}

// Positions come only from the seed that clockSeconds returns. Seeds 777 and 777 give equal
// arrays, and 778 gives different ones. Calling Randomize again on first with the same seed brings
// back the arrangement that second got, so each Randomize starts its draws again from the clock
// value.
TEST(SimulationState, TheSameClockSecondGivesTheSameArrangement) {
    auto first = MakeSimulation(30, 777);
    auto second = MakeSimulation(30, 777);
    auto other = MakeSimulation(30, 778);
    EXPECT_EQ(first->chargeX, second->chargeX);
    EXPECT_EQ(first->chargeY, second->chargeY);
    EXPECT_NE(first->chargeX, other->chargeX);
    first->Randomize();
    EXPECT_EQ(first->chargeX, second->chargeX);
}

// TogglePinAll pins all five charges here because charge 0 starts unpinned. The clock is then
// changed to 99, so any unpinned charge would move. Each counter and step is set to an odd value
// first, so the expectations prove that Randomize resets them and does not just leave them
// untouched.
TEST(SimulationState, RandomizeKeepsPinnedChargesButRecomputesEverythingElse) {
    auto sim = MakeSimulation(5);
    sim->TogglePinAll();
    const auto x = sim->chargeX;
    const auto y = sim->chargeY;
    sim->annealLevel = 7;
    sim->relaxIterations = 40;
    sim->stepX = sim->stepY = 1.0f;
    sim->bestEnergy = -1.0f;
    sim->clockSeconds = [] { return 99LL; };
    sim->Randomize();
    EXPECT_EQ(sim->chargeX, x);
    EXPECT_EQ(sim->chargeY, y);
    EXPECT_EQ(sim->energy, sim->ComputeEnergy());
    EXPECT_EQ(sim->bestEnergy, sim->energy);
    EXPECT_EQ(sim->temperature, std::min(2.0f, sim->energy / 128.0f));
    EXPECT_EQ(sim->stepX, 6.0f);
    EXPECT_EQ(sim->annealLevel, 0);
    EXPECT_EQ(sim->relaxIterations, 0);
    // The best-arrangement copy is taken from the current positions, so it equals the pinned
    // positions that were saved.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sim->bestX[i], x[i]);
}

// Removing charge 0 shifts charges 1 and 2 down by one slot, and each pin flag moves with its
// charge. The slot that falls out of use goes back to -10 and unpinned.
TEST(SimulationState, RemoveChargeShiftsLaterChargesWithTheirPins) {
    auto sim = MakeSimulation(3);
    PlaceCharges(*sim, {{10, 20}, {30, 40}, {50, 60}});
    sim->TogglePin(1);
    sim->RemoveCharge(0);
    EXPECT_EQ(sim->GetElectronCount(), 2);
    EXPECT_EQ(sim->chargeX[0], 30.0f);
    EXPECT_EQ(sim->chargeY[0], 40.0f);
    EXPECT_EQ(sim->pinned[0], 1);
    EXPECT_EQ(sim->chargeX[1], 50.0f);
    EXPECT_EQ(sim->pinned[1], 0);
    EXPECT_EQ(sim->chargeX[2], -10.0f);
    EXPECT_EQ(sim->chargeY[2], -10.0f);
    EXPECT_EQ(sim->pinned[2], 0);
}

// Both bounds are exercised: -1 is below zero, 3 equals the count, and 200 is far past it. None of
// them changes the count or any position.
TEST(SimulationState, RemoveChargeIgnoresIndicesOutsideTheChargesInUse) {
    auto sim = MakeSimulation(3);
    const auto x = sim->chargeX;
    for (int index : {-1, 3, 200}) {
        sim->RemoveCharge(index);
        EXPECT_EQ(sim->GetElectronCount(), 3) << index;
        EXPECT_EQ(sim->chargeX, x) << index;
    }
}

TEST(SimulationState, AddAndMoveChargeStoreThePosition) {
    auto sim = MakeSimulation(2);
    sim->AddCharge(12.5f, 33.25f);
    EXPECT_EQ(sim->GetElectronCount(), 3);
    EXPECT_EQ(sim->chargeX[2], 12.5f);
    EXPECT_EQ(sim->chargeY[2], 33.25f);
    // MoveCharge takes whole numbers, which are stored as floats: 79 becomes 79.0f.
    sim->MoveCharge(2, 79, 89);
    EXPECT_EQ(sim->chargeX[2], 79.0f);
    EXPECT_EQ(sim->chargeY[2], 89.0f);
}

// Pinning charge 1 alone leaves charge 0 unpinned, so the first TogglePinAll pins all four charges
// in use and leaves slot 4, beyond the count, alone. Charge 0 is then pinned, so the second call
// unpins every charge, including charge 1.
TEST(SimulationState, TogglePinAllDecidesByTheFirstCharge) {
    auto sim = MakeSimulation(4);
    sim->TogglePin(1);
    sim->TogglePinAll();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sim->pinned[i], 1) << i;
    EXPECT_EQ(sim->pinned[4], 0);
    sim->TogglePinAll();
    EXPECT_TRUE(std::all_of(sim->pinned.begin(), sim->pinned.end(), [](int p) { return p == 0; }));
}

TEST(SimulationState, RangedSettersIgnoreValuesOutsideTheirRange) {
    auto sim = MakeSimulation();
    struct Case {
        float value;
        bool stored;
    };
    sim->temperature = 1.0f;
    for (const Case& c : {Case{400.0f, true}, Case{0.0f, true}, Case{400.5f, false},
                          Case{-1.0f, false}, Case{NAN, false}}) {
        // The temperature is reset before each case, so a rejected value leaves 1.0, which differs
        // from every rejected value tried. The temperature range is inclusive at both ends: 0 and
        // 400 are stored, and 400.5 and -1 are not.
        sim->temperature = 1.0f;
        sim->SetTemperature(c.value);
        EXPECT_EQ(sim->temperature == c.value, c.stored) << c.value;
    }
    for (const Case& c :
         {Case{1000.0f, true}, Case{35.0f, true}, Case{1000.5f, false}, Case{-0.1f, false}}) {
        // The cooling slowness accepts 0 through 1000 inclusive; 1000.5 and -0.1 leave the reset
        // value of 1.0.
        sim->coolingSlowness = 1.0f;
        sim->SetCoolingSlowness(c.value);
        EXPECT_EQ(sim->coolingSlowness == c.value, c.stored) << c.value;
    }
    // Tool mode 4 is accepted. Values of 6 and -1 each leave the stored 4 in place.
    sim->SetToolMode(4);
    EXPECT_EQ(sim->toolMode, 4);
    sim->SetToolMode(6);
    EXPECT_EQ(sim->toolMode, 4);
    sim->SetToolMode(-1);
    EXPECT_EQ(sim->toolMode, 4);
}

// Display coordinates put (100, 100) at the origin and flip y. Tracing charge 1: x becomes 150 -
// 100 = 50, and y becomes 100 - 50 = 50.
TEST(SimulationState, DisplayCoordinatesCentreOnTheBoxAndGrowUpward) {
    auto sim = MakeSimulation(2);
    PlaceCharges(*sim, {{100, 100}, {150, 50}});
    EXPECT_EQ(sim->GetDisplayX(0), 0.0f);
    EXPECT_EQ(sim->GetDisplayY(0), 0.0f);
    EXPECT_EQ(sim->GetDisplayX(1), 50.0f);
    EXPECT_EQ(sim->GetDisplayY(1), 50.0f);
}

// Pinned slot 5 lies above a count lowered to 3, so Randomize leaves it as it was. When the count
// returns to 6, slot 5 is still pinned, so it keeps both its x position and its pin.
TEST(SimulationState, LoweringTheCountKeepsTheSlotsAbove) {
    auto sim = MakeSimulation(6);
    sim->TogglePin(5);
    const float x5 = sim->chargeX[5];
    sim->settings->SetElectronCount(3);
    sim->Randomize();
    EXPECT_EQ(sim->chargeX[5], x5);
    sim->settings->SetElectronCount(6);
    sim->Randomize();
    EXPECT_EQ(sim->chargeX[5], x5);
    EXPECT_EQ(sim->pinned[5], 1);
}

// With 200000 draws, both ends of the range must actually appear. The mean must lie within 0.01 of
// 0.5.
TEST(SimulationState, UniformRandomCoversZeroToOneInclusive) {
    auto sim = MakeSimulation();
    float lowest = 1.0f;
    float highest = 0.0f;
    double sum = 0.0;
    constexpr int draws = 200000;
    for (int k = 0; k < draws; ++k) {
        const float u = sim->UniformRandom();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        lowest = std::min(lowest, u);
        highest = std::max(highest, u);
        sum += u;
    }
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_EQ(highest, 1.0f);
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
}

TEST(SimulationState, AccessorsReportNegativeCountersAsZero) {
    auto sim = MakeSimulation();
    sim->annealLevel = -3;
    sim->relaxIterations = -1;
    EXPECT_EQ(sim->GetAnnealLevel(), 0);
    EXPECT_EQ(sim->GetRelaxIterations(), 0);
}

// A run left going long enough carries the counters past the int range: they
// wrap to negative values (read as 0) rather than overflow.
TEST(SimulationState, CountersWrapPastTheIntRangeInsteadOfOverflowing) {
    // With one trial per temperature, a single AnnealStep adds exactly one level. INT_MAX + 1
    // wraps to INT_MIN, and the getter reports that value as 0.
    auto sim = MakeSimulation(3);
    sim->settings->trialsPerTemperature = 1;
    sim->annealLevel = INT_MAX;
    sim->AnnealStep();
    EXPECT_EQ(sim->annealLevel, INT_MIN);
    EXPECT_EQ(sim->GetAnnealLevel(), 0);

    // A converging step counts its own two sweeps and two per finish-up sweep.
    for (int finishup : {0, 25}) {
        // A tolerance of 1.0 makes the first step converge, which the assertion on relaxStopped
        // confirms. Starting from INT_MAX - 1, the step's own two sweeps wrap the counter to
        // INT_MIN. Each finish-up sweep adds two more, so 25 finish-up sweeps give INT_MIN + 50.
        sim->settings->SetRelaxationParameters(RelaxDirectSor, finishup, 1.0f);
        sim->relaxIterations = INT_MAX - 1;
        sim->RelaxStep();
        ASSERT_EQ(sim->relaxStopped, 1);
        EXPECT_EQ(sim->relaxIterations, INT_MIN + 2 * finishup) << finishup;
        EXPECT_EQ(sim->GetRelaxIterations(), 0);
    }
}

TEST(SimulationState, NewSettingsReplaceTheConstructionDefaults) {
    auto sim = MakeSimulation(4);
    // animateRelaxation is cleared before the settings are applied, to show that
    // ApplyNewSimulationSettings keeps this option rather than restoring it.
    sim->settings->animateRelaxation = 0;
    sim->TogglePin(2);
    const float pinnedX = sim->chargeX[2];
    // Apart from the kept option, the new settings replace the construction defaults with fixed
    // values: nine charges, walls, cooling, trials, relaxation method, finish-up sweeps and
    // tolerance. Charge 2 is pinned, so it keeps its position through the Randomize these settings
    // run.
    ApplyNewSimulationSettings(*sim);
    const SimulationSettings& s = *sim->settings;
    EXPECT_EQ(s.electronCount, 9);
    EXPECT_EQ(s.wallTop, 10.0f);
    EXPECT_EQ(s.wallRight, 10.0f);
    EXPECT_EQ(s.coolingFactor, 0.85f);
    EXPECT_EQ(s.trialsPerTemperature, 50);
    EXPECT_EQ(s.tempToStepRatio, 10);
    EXPECT_EQ(s.relaxMethod, RelaxDirectSor);
    EXPECT_EQ(s.finishupIterations, 50);
    EXPECT_EQ(s.tolerance, 0.0005f);
    EXPECT_EQ(s.animateRelaxation, 0);  // the options keep their values
    EXPECT_EQ(sim->coolingSlowness, 35.0f);
    // Randomize replaces the temperature of 250 with its own starting value.
    EXPECT_EQ(sim->temperature, std::min(2.0f, sim->energy / 128.0f));
    EXPECT_EQ(sim->chargeX[2], pinnedX);
    // An explicit count overrides the default of nine.
    ApplyNewSimulationSettings(*sim, 12);
    EXPECT_EQ(sim->GetElectronCount(), 12);
}

TEST(SimulationState, ApplyingSettingsPutsEveryFieldIntoForceAndPlacesTheChargesAgain) {
    auto sim = MakeSimulation(4);
    sim->TogglePin(1);
    const float pinnedX = sim->chargeX[1];
    const float pinnedY = sim->chargeY[1];
    // The run state is made dirty on purpose. ApplySettings must reset annealLevel and
    // potentialValid, and must leave annealStopped and relaxStopped as they were.
    sim->annealLevel = 5;
    sim->annealStopped = 0;
    sim->relaxStopped = 0;
    sim->potentialValid = 1;

    SimulationSettings wanted;
    wanted.SetWallCharges(1.0f, 2.0f, 3.0f, 4.0f);
    wanted.SetAnnealingParameters(0.5f, 7, 3);
    wanted.SetRelaxationParameters(RelaxDirectional, 75, 0.01f);
    wanted.SetElectronCount(6);
    wanted.animateRelaxation = 0;
    wanted.automaticCooling = 0;
    ApplySettings(*sim, wanted);

    const SimulationSettings& s = *sim->settings;
    EXPECT_EQ(s.wallTop, 1.0f);
    EXPECT_EQ(s.wallBottom, 2.0f);
    EXPECT_EQ(s.wallLeft, 3.0f);
    EXPECT_EQ(s.wallRight, 4.0f);
    EXPECT_EQ(s.coolingFactor, 0.5f);
    EXPECT_EQ(s.trialsPerTemperature, 7);
    EXPECT_EQ(s.tempToStepRatio, 3);
    EXPECT_EQ(s.relaxMethod, RelaxDirectional);
    EXPECT_EQ(s.finishupIterations, 75);
    EXPECT_EQ(s.tolerance, 0.01f);
    EXPECT_EQ(s.electronCount, 6);
    EXPECT_EQ(s.animateRelaxation, 0);
    EXPECT_EQ(s.automaticCooling, 0);
    EXPECT_EQ(sim->coolingSlowness, 35.0f);
    // The new arrangement: a fresh run, with the pinned charge where it was.
    EXPECT_EQ(sim->annealLevel, 0);
    EXPECT_EQ(sim->potentialValid, 0);
    EXPECT_EQ(sim->temperature, std::min(2.0f, sim->energy / 128.0f));
    EXPECT_EQ(sim->chargeX[1], pinnedX);
    EXPECT_EQ(sim->chargeY[1], pinnedY);
    // Every slot except pinned slot 1 is placed again by the new arrangement. Only coarse range
    // checks are made, because the positions depend on the seed.
    for (int i : {0, 2, 3, 4, 5}) {
        EXPECT_GE(sim->chargeX[i], 2.0f) << i;
        EXPECT_LE(sim->chargeY[i], 200.0f) << i;
    }
    // The run flags are the commands' business.
    EXPECT_EQ(sim->annealStopped, 0);
    EXPECT_EQ(sim->relaxStopped, 0);
    EXPECT_EQ(sim->pinned[1], 1);
}
