// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "Simulation.h"
#include "WrappingCounter.h"

namespace kestrum {

void Simulation::AnnealStep() {
    const int n = settings->electronCount;
    potentialValid = 0;
    runState = 1;
    acceptedEnergy = energy = ComputeEnergy();

    // Every level starts again from the base step; only the temperature keeps falling.
    const double baseStep = 202.0 / n;
    stepX = stepY = static_cast<float>(baseStep < 3.0 ? baseStep : 3.0);
    if (settings->automaticCooling) {
        const double cooling = settings->coolingFactor;
        temperature = static_cast<float>(static_cast<double>(temperature) * cooling);
        // A ratio of 0 gives the exponent +inf rather than a division fault.
        const double exponent = 1.0 / static_cast<double>(settings->tempToStepRatio);
        stepX = stepY = static_cast<float>(std::pow(cooling, exponent) * stepX);
    }
    AddWrapping(annealLevel, 1);

    for (int i = 0; i < n; ++i) {
        levelStartX[i] = chargeX[i];
        levelStartY[i] = chargeY[i];
    }

    trialCount = 0;
    acceptedCount = 0;
    for (int trial = 0; trial < settings->trialsPerTemperature; ++trial) {
        ++trialCount;
        FillRandomBuffer(2 * n);
        for (int i = 0; i < n; ++i) {
            trialSaveX[i] = chargeX[i];
            trialSaveY[i] = chargeY[i];
            if (!pinned[i]) {
                chargeX[i] = static_cast<float>(
                    chargeX[i] + (static_cast<double>(randomBuffer[2 * i]) - 0.5) * stepX);
                chargeY[i] = static_cast<float>(
                    chargeY[i] + (static_cast<double>(randomBuffer[2 * i + 1]) - 0.5) * stepY);
            }
            ConstrainToBox(chargeX[i], chargeY[i]);
        }
        energy = ComputeEnergy();
        // Positive when the energy fell.
        const float drop = static_cast<float>(
            (static_cast<double>(acceptedEnergy) - static_cast<double>(energy)) / temperature);
        bool accepted = drop > 0.0f;
        if (!accepted) {
            const float probability = static_cast<float>(std::exp(static_cast<double>(drop)));
            // A not-a-number probability fails the test and the trial is accepted.
            accepted = !(UniformRandom() >= probability);
        }
        if (accepted) {
            ++acceptedCount;
            acceptedEnergy = energy;
        } else {
            for (int i = 0; i < n; ++i) {
                chargeX[i] = trialSaveX[i];
                chargeY[i] = trialSaveY[i];
            }
        }
        KeepMinimum();
    }

    acceptanceRatio = static_cast<float>(acceptedCount) / static_cast<float>(trialCount);
    if (!(acceptanceRatio >= 0.5f)) {
        stepX = stepY = static_cast<float>(stepX * 0.9);
    } else if (acceptanceRatio > 0.5f) {
        stepX = stepY = static_cast<float>(stepX * 1.05);
    }

    float largest = 0.0f;
    for (int i = 0; i < n; ++i) {
        const double moveX = std::fabs(static_cast<double>(levelStartX[i]) - chargeX[i]);
        const double moveY = std::fabs(static_cast<double>(levelStartY[i]) - chargeY[i]);
        if (moveX > largest) largest = static_cast<float>(moveX);
        if (moveY > largest) largest = static_cast<float>(moveY);
    }
    largestDisplacement = largest;
    if (!(largest >= 0.1)) annealStopped = 1;
}

void Simulation::KeepMinimum() {
    if (!(energy <= bestEnergy)) return;
    bestEnergy = energy;
    for (int i = 0; i < settings->electronCount; ++i) {
        bestX[i] = chargeX[i];
        bestY[i] = chargeY[i];
    }
}

void Simulation::RestoreMinimum() {
    runState = 0;
    energy = bestEnergy;
    for (int i = 0; i < settings->electronCount; ++i) {
        chargeX[i] = bestX[i];
        chargeY[i] = bestY[i];
    }
}

namespace {

// A coordinate outside 1..201 becomes t' + 1 + (v - t), with t = trunc(v) and
// t' = t rem 201: just past 201 it wraps to the far side, just below 1 it moves
// up by one. A coordinate of -1 or less would stay outside the box that way, so
// it is first mirrored at the wall line (v -> -v), as a charge bouncing off the
// wall would be.
float Fold(float value) {
    double v = value;
    if (v >= 1.0 && v <= 201.0) return value;
    if (!std::isfinite(v)) return value;
    if (v <= -1.0) {
        v = -v;
        if (v <= 201.0) return static_cast<float>(v);
    }
    const double t = std::trunc(v);
    const double wrapped = std::fmod(t, 201.0);
    return static_cast<float>(wrapped + 1.0 + (v - t));
}

}  // namespace

void Simulation::ConstrainToBox(float& x, float& y) const {
    x = Fold(x);
    y = Fold(y);
}

}  // namespace kestrum
