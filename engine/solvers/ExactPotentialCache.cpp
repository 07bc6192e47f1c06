// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExactPotentialCache.h"

#include <algorithm>
#include <cstring>

namespace kestrum {

const FineGrid& ExactPotentialCache::FinePotentialOf(const Simulation& sim) {
    const Key key = KeyOf(sim);
    if (!SameKey(key, m_key)) {
        m_solver.Solve(sim, m_coarse);
        sim.InterpolateFine(m_coarse.data(), m_fine.data());
        m_key = key;
        ++m_nSolves;
    }
    return m_fine;
}

ExactPotentialCache::Key ExactPotentialCache::KeyOf(const Simulation& sim) {
    Key key;
    key.count = std::clamp(sim.settings->electronCount, 0, MaxCharges);
    // Only the charges in use count; the slots past them may hold anything.
    std::copy_n(sim.chargeX.begin(), key.count, key.x.begin());
    std::copy_n(sim.chargeY.begin(), key.count, key.y.begin());
    const SimulationSettings& settings = *sim.settings;
    key.walls = {settings.wallTop, settings.wallBottom, settings.wallLeft, settings.wallRight};
    return key;
}

bool ExactPotentialCache::SameKey(const Key& a, const Key& b) {
    // Compared as bytes, so a position that is not a number still matches itself.
    return a.count == b.count && std::memcmp(a.x.data(), b.x.data(), sizeof a.x) == 0 &&
           std::memcmp(a.y.data(), b.y.data(), sizeof a.y) == 0 &&
           std::memcmp(a.walls.data(), b.walls.data(), sizeof a.walls) == 0;
}

}  // namespace kestrum
