// The closing summary of a run on stdout, as plain text or one JSON object.
#pragma once

#include <string>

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
    double seconds = 0.0;
};

// "name: value" lines; a run that was not asked for reads "not run".
std::string SummaryText(const RunSummary& summary);
// One line of JSON; a run that was not asked for has null as its "converged"
// value, and a number that is not finite is null.
std::string SummaryJson(const RunSummary& summary);
