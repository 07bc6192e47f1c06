// SPDX-License-Identifier: GPL-3.0-or-later
// The relaxation's set-up written on a grid of another size over the same box: spacing
// 200 / (side - 1) box pixels, the walls on the border with the same values and in the same
// order, and each charge holding at 1.0 the cells whose points lie in the square of 6 x 6
// box pixels around the point of its standard cell (edges included), the square that the
// standard grid's 3 x 3 block of cells covers. That is 3, 7 and 13 cells a side at 101,
// 201 and 401 cells; at 101 the grid is the one WriteSetUpGrid writes, bit for bit.
#pragma once

#include "Simulation.h"

namespace kestrum {

void WriteSetUpGridOfSide(const Simulation& sim, int side, float* grid);

}  // namespace kestrum
