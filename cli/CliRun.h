// SPDX-License-Identifier: GPL-3.0-or-later
// One headless run: the program's start-up, the options, then annealing,
// relaxation and field as asked.
#pragma once

#include <functional>

#include "CliOptions.h"
#include "NotebookExport.h"
#include "SimulationFile.h"

class Progress;
namespace kestrum {
class Simulation;
}  // namespace kestrum

// The state the program has after start-up (New's settings and a Randomize),
// with the generator's clock fixed at `seed`.
void StartLikeTheProgram(kestrum::Simulation& sim, long long seed);

// The Settings options, applied as the Settings dialog's OK applies them: the
// values, the temperature and cooling slowness reset, and a new arrangement.
void ApplySettingsOptions(kestrum::Simulation& sim, const CliOptions& options);

// --open: the file's arrangement put into force as the program's Open does (New's settings
// with the file's number of charges, and its positions when it has them), with the Settings
// options given on the command line in place of New's.
void OpenArrangement(kestrum::Simulation& sim, const kestrum::SavedArrangement& arrangement,
                     const CliOptions& options);

// Called after every annealing level with the level's number in this run (1
// first) and what the Notebook records for it. Unlike the desktop program's
// notebook log, nothing of a level is kept after the call, so a run of any
// length takes the same memory. Returns false to stop the run (its output
// failed, so going on would be work for nothing).
using AnnealLevelSink = std::function<bool(int level, const kestrum::NotebookRow& row)>;

// Anneals until the stop test ends the run, `maxLevels` levels have run or
// the sink stops it; true when the stop test ended it.
bool Anneal(kestrum::Simulation& sim, int maxLevels, Progress& progress,
            const AnnealLevelSink& sink);

// Relaxes until convergence or `maxSteps` steps; true when it converged.
bool Relax(kestrum::Simulation& sim, int maxSteps, Progress& progress);
