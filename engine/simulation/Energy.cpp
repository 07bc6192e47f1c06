// SPDX-License-Identifier: GPL-3.0-or-later
#include "EnergyKernel.h"
#include "Simulation.h"

namespace kestrum {

// The vectorised kernel; ReferenceEnergy keeps the plain formula it matches.
float Simulation::ComputeEnergy() const {
    const WallCharges walls{settings->wallTop, settings->wallBottom, settings->wallLeft,
                            settings->wallRight};
    return FastEnergy(chargeX.data(), chargeY.data(), settings->electronCount, walls);
}

}  // namespace kestrum
