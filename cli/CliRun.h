// One headless run: the program's start-up, the options, then annealing,
// relaxation and field as asked.
#pragma once

#include "CliOptions.h"
#include "NotebookLog.h"

class Progress;
class Simulation;

// The state the program has after start-up (New's settings and a Randomize),
// with the generator's clock fixed at `seed`.
void StartLikeTheProgram(Simulation& sim, long long seed);

// The Settings options, applied as the Settings dialog's OK applies them: the
// values, the temperature and cooling slowness reset, and a new arrangement.
void ApplySettingsOptions(Simulation& sim, const CliOptions& options);

struct AnnealOutcome {
    bool converged = false;
    // Every level of the run, as the Notebook records it.
    NotebookLog notebook;
};
// Anneals until the stop test ends the run or `maxLevels` levels have run.
AnnealOutcome Anneal(Simulation& sim, int maxLevels, Progress& progress);

// Relaxes until convergence or `maxSteps` steps; true when it converged.
bool Relax(Simulation& sim, int maxSteps, Progress& progress);
