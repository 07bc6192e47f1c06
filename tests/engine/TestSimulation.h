// SPDX-License-Identifier: GPL-3.0-or-later
// A simulation with a fixed clock, so every test sees the same arrangement.
#pragma once

#include <memory>

#include "Simulation.h"

inline std::unique_ptr<kestrum::Simulation> MakeSimulation(int charges = 9,
                                                           long long seed = 12345) {
    auto sim = std::make_unique<kestrum::Simulation>();
    sim->clockSeconds = [seed] { return seed; };
    sim->settings->SetElectronCount(charges);
    sim->Randomize();
    return sim;
}

// Places the first charges at the given points and makes them the live ones.
inline void PlaceCharges(kestrum::Simulation& sim,
                         std::initializer_list<std::pair<float, float>> points) {
    int i = 0;
    for (const auto& [x, y] : points) {
        sim.chargeX[i] = x;
        sim.chargeY[i] = y;
        ++i;
    }
    sim.settings->SetElectronCount(i);
}

// Relaxes until converged, or for at most `maxSteps` steps; returns the number of steps.
inline int RelaxToConvergence(kestrum::Simulation& sim, int maxSteps = 100000) {
    sim.relaxStopped = 0;
    int steps = 0;
    while (!sim.relaxStopped && steps < maxSteps) {
        sim.RelaxStep();
        ++steps;
    }
    return steps;
}
