// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scenario.h"

#include <algorithm>
#include <cstring>

namespace kestrum {

namespace {

// Bitwise, so a value compares equal to itself even when it is not a number, and 0 differs
// from -0 (a file written from either must read back as it was).
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

Scenario CaptureScenario(const Simulation& sim, const ScenarioPicture& picture) {
    Scenario scenario;
    scenario.settings = *sim.settings;
    const int count = std::clamp(sim.GetElectronCount(), 0, MaxCharges);
    scenario.settings.electronCount = count;
    scenario.charges.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        scenario.charges.push_back({sim.chargeX[i], sim.chargeY[i], sim.pinned[i] != 0});
    scenario.picture = picture;
    return scenario;
}

void ApplyScenario(Simulation& sim, const Scenario& scenario) {
    const int count = std::min(static_cast<int>(scenario.charges.size()), MaxCharges);
    // The pins first: the new arrangement that the settings bring leaves pinned charges where
    // they stand, and a pin above the count would hold a charge that a later Add brings back.
    for (int i = 0; i < MaxCharges; ++i)
        sim.pinned[i] = i < count && scenario.charges[static_cast<std::size_t>(i)].pinned ? 1 : 0;
    SimulationSettings settings = scenario.settings;
    settings.electronCount = count;
    ApplySettings(sim, settings);
    for (int i = 0; i < count; ++i) {
        sim.chargeX[i] = scenario.charges[static_cast<std::size_t>(i)].x;
        sim.chargeY[i] = scenario.charges[static_cast<std::size_t>(i)].y;
    }
    sim.StartFromArrangement();
}

bool SameScenario(const Scenario& a, const Scenario& b) {
    const SimulationSettings& s = a.settings;
    const SimulationSettings& t = b.settings;
    const bool sameSettings =
        SameBits(s.wallTop, t.wallTop) && SameBits(s.wallBottom, t.wallBottom) &&
        SameBits(s.wallLeft, t.wallLeft) && SameBits(s.wallRight, t.wallRight) &&
        s.electronCount == t.electronCount && SameBits(s.coolingFactor, t.coolingFactor) &&
        s.trialsPerTemperature == t.trialsPerTemperature &&
        s.tempToStepRatio == t.tempToStepRatio && s.relaxMethod == t.relaxMethod &&
        s.finishupIterations == t.finishupIterations && SameBits(s.tolerance, t.tolerance) &&
        s.animateRelaxation == t.animateRelaxation && s.automaticCooling == t.automaticCooling;
    const auto sameCharge = [](const ScenarioCharge& p, const ScenarioCharge& q) {
        return SameBits(p.x, q.x) && SameBits(p.y, q.y) && p.pinned == q.pinned;
    };
    const auto samePoint = [](const ChargePosition& p, const ChargePosition& q) {
        return SameBits(p.x, q.x) && SameBits(p.y, q.y);
    };
    const ScenarioPicture& p = a.picture;
    const ScenarioPicture& q = b.picture;
    return sameSettings &&
           std::equal(a.charges.begin(), a.charges.end(), b.charges.begin(), b.charges.end(),
                      sameCharge) &&
           p.palette == q.palette && p.legend == q.legend &&
           p.equipotentialLines == q.equipotentialLines && p.lineLevels == q.lineLevels &&
           p.fieldArrows == q.fieldArrows && p.exactPotential == q.exactPotential &&
           p.gridPoints == q.gridPoints &&
           std::equal(p.probes.begin(), p.probes.end(), q.probes.begin(), q.probes.end(),
                      samePoint);
}

}  // namespace kestrum
