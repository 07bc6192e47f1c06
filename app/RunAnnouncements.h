// SPDX-License-Identifier: GPL-3.0-or-later
// What the program tells assistive technology (and, while switched on, the
// message pane) when a run ends: an annealing with its energy and number of
// levels, a potential with its number of steps and whether it is exact.
#pragma once

#include <QString>

namespace kestrum {
class Simulation;
}  // namespace kestrum

// The annealing that just ended: its levels, the energy of the charges as they stand now and,
// when Restore Minimum would bring back a lower one, that lowest energy.
QString AnnealingEndText(const kestrum::Simulation& simulation);
// The potential that Calculate Potential asked for: relaxed in `steps` steps, or solved exactly
// in `steps` solver iterations.
QString PotentialEndText(int steps, bool exact);
