// SPDX-License-Identifier: GPL-3.0-or-later
// The user's parameters of a simulation, and the one place that knows their
// values: the record's construction defaults, the values a new simulation
// starts from (the New command, opening a simulation file, the command-line
// tool), and how a whole set of settings is put into force (the Settings
// dialog's OK, and New and Open through it).
#pragma once

namespace kestrum {

class Simulation;
struct SavedArrangement;

// Relaxation schemes, in the order of the Settings dialog's Method list.
enum RelaxMethod : int { RelaxDirectSor = 0, RelaxNormal = 1, RelaxDirectional = 2 };

struct SimulationSettings {
    // The construction defaults: walls 10, 4 charges, cooling factor 0.9, 50 trials,
    // ratio 10, "Normal", 50 finish-up sweeps, tolerance 0.0005, both options on.
    SimulationSettings();

    void SetElectronCount(int n);
    void SetAnnealingParameters(float newCoolingFactor, int newTrialsPerTemperature,
                                int newTempToStepRatio);
    void SetWallCharges(float top, float bottom, float left, float right);
    void SetRelaxationParameters(int newRelaxMethod, int newFinishupIterations, float newTolerance);

    // Total charge of each wall; its line density is the charge divided by 202.
    float wallTop;
    float wallBottom;
    float wallLeft;
    float wallRight;
    // Live number of charges; AddCharge and RemoveCharge change it too.
    int electronCount;
    // Temperature factor per annealing level under automatic cooling.
    float coolingFactor;
    int trialsPerTemperature;
    // Under automatic cooling a level's step is coolingFactor^(1/tempToStepRatio) x base step.
    int tempToStepRatio;
    int relaxMethod;
    // Extra plain sweeps run once a relaxation has converged (0, 25, 50, 75 or 100).
    int finishupIterations;
    // A relaxation has converged when the mean change per cell is at most this.
    float tolerance;
    int animateRelaxation;
    int automaticCooling;
};

constexpr int NewElectronCount = 9;

// The settings a new simulation starts from: walls 10, cooling factor 0.85, 50 trials,
// ratio 10, "Direct+SOR", 50 finish-up sweeps, tolerance 0.0005 and the given number of
// charges; the two options as the record constructs them.
SimulationSettings NewSimulationSettings(int electronCount = NewElectronCount);

// Puts every field of `settings` into force as the Settings dialog's OK does: the
// relaxation parameters, the walls, the annealing parameters, the number of charges, a
// temperature of 250 and a cooling slowness of 35, the two options, and then a new random
// arrangement (which sets the starting temperature itself). Pins and run flags stay.
void ApplySettings(Simulation& sim, const SimulationSettings& settings);

// The New command: NewSimulationSettings with the given number of charges, applied as
// above, except that the two options keep the values they have.
void ApplyNewSimulationSettings(Simulation& sim, int electronCount = NewElectronCount);

// Opening a simulation file: New's settings with the file's number of charges and a new
// arrangement, as above, with the charges then put where the file says when it says so. The
// run starts from that arrangement (its energy, best arrangement, temperature and step).
void ApplySavedArrangement(Simulation& sim, const SavedArrangement& arrangement);

// The second half of opening a file: the charges put where the file says when it says so,
// and the run started from them. After ApplySettings with the file's number of charges, this
// opens the file under settings of the caller's own (the command-line tool's options).
void PlaceSavedPositions(Simulation& sim, const SavedArrangement& arrangement);

}  // namespace kestrum
