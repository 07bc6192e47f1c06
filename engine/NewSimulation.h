// The values every new simulation starts from: the New command, opening a
// simulation file (with the file's count) and the command-line tool all begin here.
#pragma once

class Simulation;

constexpr int NewElectronCount = 9;

// Walls 10, cooling factor 0.85, 50 trials, ratio 10, "Direct+SOR", 50 finish-up
// sweeps, tolerance 0.0005, the given number of charges, then a temperature of
// 250 and a cooling slowness of 35 and a new random arrangement (which sets the
// starting temperature itself). The two check-box options keep their values.
void ApplyNewSimulationSettings(Simulation& sim, int electronCount = NewElectronCount);
