// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArrangementSnapshot.h"

#include <cstring>

using namespace kestrum;

namespace {

// Bitwise, so a value compares equal to itself even when it is not a number.
template <class T>
bool SameBits(const T& a, const T& b) {
    // Compares raw bytes, so a NaN equals an identical NaN, but 0.0f and -0.0f differ; for the
    // arrays every slot counts, including slots past the current electron count.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Floats go through SameBits field by field and the other fields through ==, so the settings
// struct is never compared as a whole block of bytes.
bool SameSettings(const SimulationSettings& a, const SimulationSettings& b) {
    return SameBits(a.wallTop, b.wallTop) && SameBits(a.wallBottom, b.wallBottom) &&
           SameBits(a.wallLeft, b.wallLeft) && SameBits(a.wallRight, b.wallRight) &&
           a.electronCount == b.electronCount && SameBits(a.coolingFactor, b.coolingFactor) &&
           a.trialsPerTemperature == b.trialsPerTemperature &&
           a.tempToStepRatio == b.tempToStepRatio && a.relaxMethod == b.relaxMethod &&
           a.finishupIterations == b.finishupIterations && SameBits(a.tolerance, b.tolerance) &&
           a.animateRelaxation == b.animateRelaxation && a.automaticCooling == b.automaticCooling;
}

}  // namespace

// The settings are copied out of the object the simulation points to, so later edits to the live
// settings leave the snapshot as it was taken.
ArrangementSnapshot TakeSnapshot(const Simulation& simulation) {
    ArrangementSnapshot snapshot;
    snapshot.settings = *simulation.settings;
    snapshot.chargeX = simulation.chargeX;
    snapshot.chargeY = simulation.chargeY;
    snapshot.pinned = simulation.pinned;
    snapshot.bestX = simulation.bestX;
    snapshot.bestY = simulation.bestY;
    snapshot.energy = simulation.energy;
    snapshot.bestEnergy = simulation.bestEnergy;
    snapshot.temperature = simulation.temperature;
    snapshot.coolingSlowness = simulation.coolingSlowness;
    snapshot.stepX = simulation.stepX;
    snapshot.stepY = simulation.stepY;
    return snapshot;
}

// Writes through the simulation's settings pointer, so the settings object itself is overwritten
// in place. Energy, best energy and the step sizes come back as stored and are not recomputed
// here.
void RestoreSnapshot(Simulation& simulation, const ArrangementSnapshot& snapshot) {
    *simulation.settings = snapshot.settings;
    simulation.chargeX = snapshot.chargeX;
    simulation.chargeY = snapshot.chargeY;
    simulation.pinned = snapshot.pinned;
    simulation.bestX = snapshot.bestX;
    simulation.bestY = snapshot.bestY;
    simulation.energy = snapshot.energy;
    simulation.bestEnergy = snapshot.bestEnergy;
    simulation.temperature = snapshot.temperature;
    simulation.coolingSlowness = snapshot.coolingSlowness;
    simulation.stepX = snapshot.stepX;
    simulation.stepY = snapshot.stepY;
}

// Pins, the best arrangement, energy, temperature and step sizes are ignored, so a snapshot that
// differs only by one pinned charge still counts as the same.
bool SamePositions(const ArrangementSnapshot& a, const ArrangementSnapshot& b) {
    return SameSettings(a.settings, b.settings) && SameBits(a.chargeX, b.chargeX) &&
           SameBits(a.chargeY, b.chargeY);
}

bool SameSnapshot(const ArrangementSnapshot& a, const ArrangementSnapshot& b) {
    // Builds on SamePositions, then also compares the pins and the annealing state.
    return SamePositions(a, b) && a.pinned == b.pinned && SameBits(a.bestX, b.bestX) &&
           SameBits(a.bestY, b.bestY) && SameBits(a.energy, b.energy) &&
           SameBits(a.bestEnergy, b.bestEnergy) && SameBits(a.temperature, b.temperature) &&
           SameBits(a.coolingSlowness, b.coolingSlowness) && SameBits(a.stepX, b.stepX) &&
           SameBits(a.stepY, b.stepY);
}
