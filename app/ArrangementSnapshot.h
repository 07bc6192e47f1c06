// SPDX-License-Identifier: GPL-3.0-or-later
// Everything an undoable edit can change, taken whole: the settings (the number of
// charges among them), every charge slot with its pin, the best arrangement seen and the
// annealing's temperature, step and cooling slowness. Undo and redo put a snapshot back
// value by value, so a step comes back exactly as it was.
#pragma once

#include <array>

#include "Simulation.h"
#include "SimulationSettings.h"

struct ArrangementSnapshot {
    kestrum::SimulationSettings settings;
    std::array<float, kestrum::MaxCharges> chargeX{};
    std::array<float, kestrum::MaxCharges> chargeY{};
    std::array<int, kestrum::MaxCharges> pinned{};
    std::array<float, kestrum::MaxCharges> bestX{};
    std::array<float, kestrum::MaxCharges> bestY{};
    float energy = 0.0f;
    float bestEnergy = 0.0f;
    float temperature = 0.0f;
    float coolingSlowness = 0.0f;
    float stepX = 0.0f;
    float stepY = 0.0f;
};

ArrangementSnapshot TakeSnapshot(const kestrum::Simulation& simulation);
// Puts the snapshot back; the caller says what that takes back (the relaxation grid, the
// potential's readiness) through the one path of every change.
void RestoreSnapshot(kestrum::Simulation& simulation, const ArrangementSnapshot& snapshot);
// Whether two snapshots hold the same values (bit for bit where floats are compared).
bool SameSnapshot(const ArrangementSnapshot& a, const ArrangementSnapshot& b);
// Whether they differ at most in the pins: the same settings and positions.
bool SamePositions(const ArrangementSnapshot& a, const ArrangementSnapshot& b);
