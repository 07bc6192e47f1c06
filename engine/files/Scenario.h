// SPDX-License-Identifier: GPL-3.0-or-later
// A scenario: everything a lesson needs to show the same thing again. The charges with their
// pins, every setting, the palette and the picture switches that change what is shown. A
// simulation file holds the positions alone; a scenario holds the whole setup, so a class sees
// the same physics each time it is opened. The text format is ScenarioFile.h.
#pragma once

#include <vector>

#include "Simulation.h"
#include "SimulationFile.h"
#include "SimulationSettings.h"

namespace kestrum {

// The most probes a scenario can name.
constexpr int MaxScenarioProbes = 8;

struct ScenarioCharge {
    // Box pixels, 0 to BoxSize.
    float x = 0.0f;
    float y = 0.0f;
    bool pinned = false;
};

// The switches that change what the pictures show, and the palette they are drawn in.
struct ScenarioPicture {
    // Palette index, 0 to PaletteCount - 1.
    int palette = 0;
    bool legend = false;
    bool equipotentialLines = false;
    // 5, 10 or 20, the choices of the View menu.
    int lineLevels = 10;
    bool fieldArrows = false;
    bool exactPotential = false;
    // Cells a side of the grid the potential is computed on: one of kGridSides (101, the
    // standard grid and the relaxation's; 201 or 401, where the potential is always the exact
    // solve).
    int gridPoints = CoarseGridSize;
    // Places of up to MaxScenarioProbes probes in box pixels. Kept and written back; nothing
    // shows them yet.
    std::vector<ChargePosition> probes;
};

struct Scenario {
    // Every field but electronCount, which is the number of charges.
    SimulationSettings settings = NewSimulationSettings(0);
    std::vector<ScenarioCharge> charges;
    ScenarioPicture picture;
};

// The settings, the charges in use and their pins, as they stand; `picture` stays as given.
Scenario CaptureScenario(const Simulation& sim, const ScenarioPicture& picture);

// Puts the scenario's settings into force as the Settings dialog's OK does, then the charges
// where it says with its pins (every other slot unpinned), and starts the run from them.
// The caller checks what it is given (ReadScenario does): at most MaxCharges charges.
void ApplyScenario(Simulation& sim, const Scenario& scenario);

// Every field of the two, bit for bit where floats are compared.
bool SameScenario(const Scenario& a, const Scenario& b);

}  // namespace kestrum
