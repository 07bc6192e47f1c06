// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimulationSettings.h"

#include <algorithm>

#include "Simulation.h"
#include "SimulationFile.h"

namespace kestrum {

namespace {

// Set just before the new arrangement, which replaces the temperature with its own
// starting value; the cooling slowness stays and shows on the Toolbox.
constexpr float kAppliedTemperature = 250.0f;
// The 35 lies within SetCoolingSlowness's 0..1000 and is accepted.
constexpr float kAppliedCoolingSlowness = 35.0f;

constexpr float kWallCharge = 10.0f;
constexpr int kTrialsPerTemperature = 50;
constexpr int kTempToStepRatio = 10;
constexpr int kFinishupIterations = 50;
// Mean change per cell below which a relaxation counts as converged.
constexpr float kTolerance = 0.0005f;

// A new simulation cools faster and relaxes by another scheme than the record's defaults.
constexpr float kConstructionCoolingFactor = 0.9f;
// Used only by NewSimulationSettings; a default-constructed record has 0.9.
constexpr float kNewCoolingFactor = 0.85f;
constexpr int kConstructionElectronCount = 4;

}  // namespace

SimulationSettings::SimulationSettings()
    : wallTop(kWallCharge),
      wallBottom(kWallCharge),
      wallLeft(kWallCharge),
      wallRight(kWallCharge),
      electronCount(kConstructionElectronCount),
      coolingFactor(kConstructionCoolingFactor),
      trialsPerTemperature(kTrialsPerTemperature),
      tempToStepRatio(kTempToStepRatio),
      relaxMethod(RelaxNormal),
      finishupIterations(kFinishupIterations),
      tolerance(kTolerance),
      animateRelaxation(1),
      automaticCooling(1) {}

void SimulationSettings::SetElectronCount(int n) {
    // No range check; callers keep the count within 0..128.
    electronCount = n;
}

void SimulationSettings::SetAnnealingParameters(float newCoolingFactor, int newTrialsPerTemperature,
                                                int newTempToStepRatio) {
    coolingFactor = newCoolingFactor;
    trialsPerTemperature = newTrialsPerTemperature;
    tempToStepRatio = newTempToStepRatio;
}

void SimulationSettings::SetWallCharges(float top, float bottom, float left, float right) {
    wallTop = top;
    wallBottom = bottom;
    wallLeft = left;
    wallRight = right;
}

void SimulationSettings::SetRelaxationParameters(int newRelaxMethod, int newFinishupIterations,
                                                 float newTolerance) {
    // A Simulation's relaxation switches follow the method only when DeriveRelaxSwitches runs, as
    // Reset does.
    relaxMethod = newRelaxMethod;
    finishupIterations = newFinishupIterations;
    tolerance = newTolerance;
}

SimulationSettings NewSimulationSettings(int electronCount) {
    SimulationSettings settings;
    // Starts from the construction defaults, so the two options keep the constructor's value of 1.
    settings.SetWallCharges(kWallCharge, kWallCharge, kWallCharge, kWallCharge);
    settings.SetAnnealingParameters(kNewCoolingFactor, kTrialsPerTemperature, kTempToStepRatio);
    settings.SetRelaxationParameters(RelaxDirectSor, kFinishupIterations, kTolerance);
    settings.SetElectronCount(electronCount);
    return settings;
}

void ApplySettings(Simulation& sim, const SimulationSettings& settings) {
    SimulationSettings& target = *sim.settings;
    // Every field is written before Randomize, which draws positions for the new electronCount.
    target.SetRelaxationParameters(settings.relaxMethod, settings.finishupIterations,
                                   settings.tolerance);
    target.SetWallCharges(settings.wallTop, settings.wallBottom, settings.wallLeft,
                          settings.wallRight);
    target.SetAnnealingParameters(settings.coolingFactor, settings.trialsPerTemperature,
                                  settings.tempToStepRatio);
    target.SetElectronCount(settings.electronCount);
    // 250 lies within SetTemperature's 0..400 and is stored, but Randomize then replaces it with
    // the energy over 128, at most 2.0.
    sim.SetTemperature(kAppliedTemperature);
    sim.SetCoolingSlowness(kAppliedCoolingSlowness);
    target.animateRelaxation = settings.animateRelaxation;
    target.automaticCooling = settings.automaticCooling;
    // Reseeds from the clock, clears the run counters and computes the energy, best arrangement,
    // temperature and step of the new positions.
    sim.Randomize();
}

void ApplyNewSimulationSettings(Simulation& sim, int electronCount) {
    SimulationSettings settings = NewSimulationSettings(electronCount);
    // The caller's two options are copied in so ApplySettings writes back their current values.
    settings.animateRelaxation = sim.settings->animateRelaxation;
    settings.automaticCooling = sim.settings->automaticCooling;
    ApplySettings(sim, settings);
}

void ApplySavedArrangement(Simulation& sim, const SavedArrangement& arrangement) {
    ApplyNewSimulationSettings(sim, arrangement.count);
    // Must follow the New settings: Randomize there draws positions for all the charges, and only
    // then does the file overwrite them.
    PlaceSavedPositions(sim, arrangement);
}

void PlaceSavedPositions(Simulation& sim, const SavedArrangement& arrangement) {
    // A file without positions keeps the random arrangement that Randomize already started from.
    if (!arrangement.HasPositions()) return;
    // With a count of 9 and six listed positions, charges 6 to 8 keep their random positions.
    const int count = std::min(arrangement.count, static_cast<int>(arrangement.positions.size()));
    for (int i = 0; i < count; ++i) {
        sim.chargeX[i] = arrangement.positions[static_cast<std::size_t>(i)].x;
        sim.chargeY[i] = arrangement.positions[static_cast<std::size_t>(i)].y;
    }
    // Run again because the energy Randomize computed belongs to the positions just overwritten.
    sim.StartFromArrangement();
}

}  // namespace kestrum
