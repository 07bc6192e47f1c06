// SPDX-License-Identifier: GPL-3.0-or-later
// The closing summary of a run on stdout, as plain text or one JSON object.
#pragma once

#include <string>
#include <vector>

#include "SimulationSettings.h"

// What the run was asked to do, for the JSON summary: with the seed, these reproduce the run.
struct RunParameters {
    // The settings in force at the end of the run (the number of charges is the summary's).
    kestrum::SimulationSettings settings;
    // The simulation file the run started from; empty when it started at random.
    std::string openPath;
    bool anneal = false;
    int maxLevels = 0;
    bool restoreMinimum = false;
    bool potential = false;
    int maxSteps = 0;
    bool field = false;
};

struct ChargePlace {
    float x = 0.0f;
    float y = 0.0f;
};

struct RunSummary {
    long long seed = 0;
    int charges = 0;
    int levels = 0;
    float energy = 0.0f;
    float bestEnergy = 0.0f;
    float temperature = 0.0f;
    float step = 0.0f;
    bool annealRan = false;
    bool annealConverged = false;
    int relaxIterations = 0;
    float relaxChange = 0.0f;
    bool relaxRan = false;
    bool relaxConverged = false;
    // "relax" or "exact"; for exact, the bound on the potential's error.
    bool exactSolver = false;
    double maxErrorBound = 0.0;
    // Cells a side of the grid the potential was computed on (101, 201 or 401).
    int gridSide = 101;
    double seconds = 0.0;

    RunParameters parameters;
    // The final arrangement in box pixels, and the indices of the pinned charges.
    std::vector<ChargePlace> positions;
    std::vector<int> pinned;
};

// "name: value" lines; a run that was not asked for reads "not run".
std::string SummaryText(const RunSummary& summary);
// One line of JSON; a run that was not asked for has null as its "converged"
// value, and a number that is not finite is null. Besides the plain text's items it carries
// the run's parameters, the final positions and, where any charge is pinned, "pinned".
std::string SummaryJson(const RunSummary& summary);
