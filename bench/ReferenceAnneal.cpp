// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReferenceAnneal.h"

#include <cmath>

#include "EnergyReference.h"

using namespace kestrum;

namespace {

// Gathers the four wall settings into WallCharges and passes them, with the charge positions and
// the charge count, to ReferenceEnergy, so every energy in this step comes from the scalar sum.
float PlainEnergy(const Simulation& s) {
    const kestrum::WallCharges walls{s.settings->wallTop, s.settings->wallBottom,
                                     s.settings->wallLeft, s.settings->wallRight};
    return kestrum::ReferenceEnergy(s.chargeX.data(), s.chargeY.data(), s.settings->electronCount,
                                    walls);
}

}  // namespace

// Simulation::AnnealStep line for line, with ComputeEnergy replaced.
void ReferenceAnnealStep(Simulation& s) {
    const int n = s.settings->electronCount;
    s.potentialValid = 0;
    s.runState = 1;
    // Both the trial energy and the last accepted energy start from the current arrangement, so
    // the first trial is compared with where the level began.
    s.acceptedEnergy = s.energy = PlainEnergy(s);

    // The base step is 202 / n, capped at 3. For example, 30 charges give 6.73, which becomes 3,
    // while 100 charges give 2.02.
    const double baseStep = 202.0 / n;
    s.stepX = s.stepY = static_cast<float>(baseStep < 3.0 ? baseStep : 3.0);
    if (s.settings->automaticCooling) {
        const double cooling = s.settings->coolingFactor;
        s.temperature = static_cast<float>(static_cast<double>(s.temperature) * cooling);
        const double exponent = 1.0 / static_cast<double>(s.settings->tempToStepRatio);
        // Under automatic cooling, the temperature is multiplied by the cooling factor and the
        // step by its tempToStepRatio-th root. With a factor of 0.9 and a ratio of 2, a step of 3
        // becomes about 2.85.
        s.stepX = s.stepY = static_cast<float>(std::pow(cooling, exponent) * s.stepX);
    }
    s.annealLevel += 1;

    for (int i = 0; i < n; ++i) {
        s.levelStartX[i] = s.chargeX[i];
        s.levelStartY[i] = s.chargeY[i];
    }

    s.trialCount = 0;
    s.acceptedCount = 0;
    for (int trial = 0; trial < s.settings->trialsPerTemperature; ++trial) {
        ++s.trialCount;
        s.FillRandomBuffer(2 * n);
        for (int i = 0; i < n; ++i) {
            s.trialSaveX[i] = s.chargeX[i];
            s.trialSaveY[i] = s.chargeY[i];
            // Every charge is saved and then constrained to the box, but only an unpinned one is
            // shifted, by its random number minus one half, times the step.
            if (!s.pinned[i]) {
                s.chargeX[i] = static_cast<float>(
                    s.chargeX[i] + (static_cast<double>(s.randomBuffer[2 * i]) - 0.5) * s.stepX);
                s.chargeY[i] = static_cast<float>(
                    s.chargeY[i] +
                    (static_cast<double>(s.randomBuffer[2 * i + 1]) - 0.5) * s.stepY);
            }
            s.ConstrainToBox(s.chargeX[i], s.chargeY[i]);
        }
        s.energy = PlainEnergy(s);
        const float drop = static_cast<float>(
            (static_cast<double>(s.acceptedEnergy) - static_cast<double>(s.energy)) /
            s.temperature);
        bool accepted = drop > 0.0f;
        if (!accepted) {
            const float probability = static_cast<float>(std::exp(static_cast<double>(drop)));
            // The test is written as !(u >= p), so a NaN probability counts as accepted. A drop of
            // -0.5 accepts with probability exp(-0.5), about 0.61.
            accepted = !(s.UniformRandom() >= probability);
        }
        if (accepted) {
            ++s.acceptedCount;
            s.acceptedEnergy = s.energy;
        } else {
            for (int i = 0; i < n; ++i) {
                s.chargeX[i] = s.trialSaveX[i];
                s.chargeY[i] = s.trialSaveY[i];
            }
        }
        s.KeepMinimum();
    }

    s.acceptanceRatio = static_cast<float>(s.acceptedCount) / static_cast<float>(s.trialCount);
    // Exactly 0.5 keeps the step. A NaN ratio, which zero trials give, shrinks it.
    if (!(s.acceptanceRatio >= 0.5f)) {
        s.stepX = s.stepY = static_cast<float>(s.stepX * 0.9);
    } else if (s.acceptanceRatio > 0.5f) {
        s.stepX = s.stepY = static_cast<float>(s.stepX * 1.05);
    }

    float largest = 0.0f;
    for (int i = 0; i < n; ++i) {
        const double moveX = std::fabs(static_cast<double>(s.levelStartX[i]) - s.chargeX[i]);
        const double moveY = std::fabs(static_cast<double>(s.levelStartY[i]) - s.chargeY[i]);
        if (moveX > largest) largest = static_cast<float>(moveX);
        if (moveY > largest) largest = static_cast<float>(moveY);
    }
    s.largestDisplacement = largest;
    // The level stops annealing when no charge has moved 0.1 or more along either axis since the
    // level began.
    if (!(largest >= 0.1)) s.annealStopped = 1;
}
