// SPDX-License-Identifier: GPL-3.0-or-later
// The exact potential of the arrangement as it stands, for read-outs that set a
// relaxed potential beside it: solved the first time it is asked for after the
// charges or the walls changed, and kept until they change again, so a pointer
// moving over a picture does not solve at every move.
#pragma once

#include <array>

#include "ExactPotential.h"
#include "Simulation.h"

namespace kestrum {

class ExactPotentialCache {
public:
    // The 202 x 202 exact potential (x-major) of `sim`'s charges and walls as they stand.
    const FineGrid& FinePotentialOf(const Simulation& sim);
    // Solves run so far; a look-up that found the arrangement kept does not count.
    int Solves() const { return m_nSolves; }

private:
    // What the solve reads: the charges' places and the wall charges.
    struct Key {
        int count = -1;
        std::array<float, MaxCharges> x{};
        std::array<float, MaxCharges> y{};
        std::array<float, 4> walls{};
    };
    static Key KeyOf(const Simulation& sim);
    static bool SameKey(const Key& a, const Key& b);

    ExactSolver m_solver;
    CoarseGrid m_coarse{};
    FineGrid m_fine{};
    Key m_key;
    int m_nSolves = 0;
};

}  // namespace kestrum
