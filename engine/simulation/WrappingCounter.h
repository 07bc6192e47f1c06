// SPDX-License-Identifier: GPL-3.0-or-later
// The annealing level and relaxation sweep counters grow for as long as a run
// goes on; a relaxation with a tolerance it never reaches runs until the user
// stops it. Past the int range they wrap to negative values, which the
// accessors report as 0, instead of overflowing, which C++ leaves undefined.
#pragma once

namespace kestrum {

inline void AddWrapping(int& counter, int amount) {
    counter = static_cast<int>(static_cast<unsigned>(counter) + static_cast<unsigned>(amount));
}

}  // namespace kestrum
