#include "CliRun.h"

#include "NewSimulation.h"
#include "Progress.h"
#include "Simulation.h"

void StartLikeTheProgram(Simulation& sim, long long seed) {
    sim.clockSeconds = [seed] { return seed; };
    ApplyNewSimulationSettings(sim);
}

void ApplySettingsOptions(Simulation& sim, const CliOptions& options) {
    // The relaxation's set-up derives the sweep switches from the stored method.
    if (!options.settingsGiven) return;

    SimulationSettings& settings = *sim.settings;
    settings.SetWallCharges(options.walls[0], options.walls[1], options.walls[2], options.walls[3]);
    settings.SetElectronCount(options.charges);
    settings.SetAnnealingParameters(options.coolingFactor, options.trials, options.ratio);
    settings.SetRelaxationParameters(options.method, options.finishup, options.tolerance);
    sim.SetTemperature(250.0f);
    sim.SetCoolingSlowness(35.0f);
    settings.automaticCooling = options.automaticCooling;
    sim.Randomize();
}

AnnealOutcome Anneal(Simulation& sim, int maxLevels, Progress& progress) {
    AnnealOutcome outcome;
    int levels = 0;
    sim.annealStopped = 0;
    while (!sim.annealStopped && levels < maxLevels) {
        sim.AnnealStep();
        ++levels;
        outcome.notebook.push_back({sim.GetTemperature(), sim.GetEnergy(), sim.GetStepSize()});
        const bool last = sim.annealStopped || levels == maxLevels;
        progress.AnnealLevel(sim.GetAnnealLevel(), sim.GetTemperature(), sim.GetEnergy(),
                             sim.GetStepSize(), last);
    }
    outcome.converged = sim.annealStopped != 0;
    return outcome;
}

bool Relax(Simulation& sim, int maxSteps, Progress& progress) {
    int steps = 0;
    sim.relaxStopped = 0;
    while (!sim.relaxStopped && steps < maxSteps) {
        sim.RelaxStep();
        ++steps;
        const bool last = sim.relaxStopped || steps == maxSteps;
        progress.RelaxStep(sim.GetRelaxIterations(), sim.GetRelaxChange(), last);
    }
    return sim.relaxStopped != 0;
}
