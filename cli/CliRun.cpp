// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRun.h"

#include "Progress.h"
#include "Simulation.h"
#include "SimulationSettings.h"

using namespace kestrum;

// The clock is fixed before New's settings are applied so that the Randomize they end with takes
// `seed` in place of the time, and two runs with the same seed start from the same arrangement.
void StartLikeTheProgram(Simulation& sim, long long seed) {
    sim.clockSeconds = [seed] { return seed; };
    ApplyNewSimulationSettings(sim);
}

void ApplySettingsOptions(Simulation& sim, const CliOptions& options) {
    if (options.settingsGiven) ApplySettings(sim, options.settings);
}

void OpenArrangement(Simulation& sim, const SavedArrangement& arrangement,
                     const CliOptions& options) {
    if (!options.settingsGiven) {
        ApplySavedArrangement(sim, arrangement);
        return;
    }
    // With Settings options given, the file still decides the number of charges; its positions are
    // placed after ApplySettings because that call lays out a new arrangement, which would
    // otherwise replace them.
    SimulationSettings settings = options.settings;
    settings.electronCount = arrangement.count;
    ApplySettings(sim, settings);
    PlaceSavedPositions(sim, arrangement);
}

bool Anneal(Simulation& sim, int maxLevels, Progress& progress, const AnnealLevelSink& sink) {
    int levels = 0;
    // Cleared first so that a stop left by an earlier run does not end this one before its first
    // level.
    sim.annealStopped = 0;
    while (!sim.annealStopped && levels < maxLevels) {
        sim.AnnealStep();
        ++levels;
        // A sink that refuses ends the run before this level reaches the progress, and the result
        // is false, the same as when the level limit ends it.
        if (sink && !sink(levels, NotebookRowOf(sim))) return false;
        // With maxLevels 3 and no stop, levels 1 and 2 report false and level 3 reports true, so
        // the progress knows which line is final.
        const bool last = sim.annealStopped || levels == maxLevels;
        progress.AnnealLevel(sim.GetAnnealLevel(), sim.GetTemperature(), sim.GetEnergy(),
                             sim.GetStepSize(), last);
    }
    return sim.annealStopped != 0;
}

bool Relax(Simulation& sim, int maxSteps, Progress& progress) {
    int steps = 0;
    // Cleared for the same reason as annealStopped: a convergence left by an earlier relaxation
    // would end this one at once.
    sim.relaxStopped = 0;
    while (!sim.relaxStopped && steps < maxSteps) {
        sim.RelaxStep();
        ++steps;
        const bool last = sim.relaxStopped || steps == maxSteps;
        progress.RelaxStep(sim.GetRelaxIterations(), sim.GetRelaxChange(), last);
    }
    return sim.relaxStopped != 0;
}
