// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChargeNavigation.h"

#include <cmath>
#include <limits>

#include "Simulation.h"

using namespace kestrum;

// Scans every other charge once and keeps the closest one found inside a 90-degree cone around the
// key's direction. The strict less-than keeps the first charge at a given distance, which is why
// ties go to the lower index.
int NearestChargeInDirection(const Simulation& simulation, int from,
                             NavigationDirection direction) {
    const int count = simulation.GetElectronCount();
    if (from < 0 || from >= count || from >= MaxCharges) return -1;
    int nearest = -1;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < count && i < MaxCharges; ++i) {
        if (i == from) continue;
        const double dx = double(simulation.chargeX[i]) - double(simulation.chargeX[from]);
        const double dy = double(simulation.chargeY[i]) - double(simulation.chargeY[from]);
        // Along: how far the charge lies in the key's direction; across: how far to the side.
        double along = 0.0;
        double across = 0.0;
        switch (direction) {
            case NavigationDirection::Left:
                along = -dx;
                across = dy;
                break;
            case NavigationDirection::Right:
                along = dx;
                across = dy;
                break;
            case NavigationDirection::Up:
                along = -dy;
                across = dx;
                break;
            case NavigationDirection::Down:
                along = dy;
                across = dx;
                break;
        }
        // A charge counts only when it lies ahead (along > 0) and no farther to the side than
        // ahead. Example for Right from (10,10): a charge at (14,13) has along 4 and across 3, so
        // it counts; one at (12,15) has across 5 > along 2, so it is skipped. A charge on the same
        // spot has along 0 and is skipped too.
        if (!(along > 0.0) || std::fabs(across) > along) continue;
        const double distance = std::hypot(dx, dy);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = i;
        }
    }
    return nearest;
}
