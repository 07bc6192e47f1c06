// SPDX-License-Identifier: GPL-3.0-or-later
#include "EnergyKernel.h"
#include "Simulation.h"

// The vectorised kernel; ReferenceEnergy keeps the plain formula it matches.
float Simulation::ComputeEnergy() const {
    const kestrum::WallCharges walls{settings->wallTop, settings->wallBottom, settings->wallLeft,
                                     settings->wallRight};
    return kestrum::FastEnergy(chargeX.data(), chargeY.data(), settings->electronCount, walls);
}
