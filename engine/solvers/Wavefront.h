// SPDX-License-Identifier: GPL-3.0-or-later
// The in-place (Gauss-Seidel) relaxation sweeps, vectorised along the grid's
// anti-diagonals. Each cell of an in-place sweep needs the new values of its
// neighbours (i - 1, j) and (i, j - 1) and the old values of (i + 1, j) and
// (i, j + 1), so all cells of one diagonal i + j = d depend only on the
// diagonals d - 1 and d + 1 and can be formed at once. Every cell is formed
// as the plain cell-by-cell sweep forms it (the same double sums in the same
// order, rounded to float where stored), so the grids are the same bit for bit.
#pragma once

#include <memory>

#include "Simulation.h"

namespace kestrum {

// Grids in the sweeps' working layout: one diagonal per row, cell (i, j) of
// the 101 x 101 grid at element (i + j) * kDiagonalStride + i. Each row has
// room past its last cell for a vector that starts on the diagonal's last
// cells, and rows past the last diagonal keep such vectors inside the buffer.
constexpr int kDiagonals = 2 * CoarseGridSize - 1;
constexpr int kDiagonalStride = 112;
constexpr int kSkewedCells = (kDiagonals + 3) * kDiagonalStride;

// Working grids of the in-place sweeps, made once with the simulation so that
// a step allocates nothing. They carry nothing from one step to the next: a
// step reads the public grids and leaves its results there.
class WavefrontSweeps {
public:
    WavefrontSweeps();
    ~WavefrontSweeps();
    WavefrontSweeps(const WavefrontSweeps&) = delete;
    WavefrontSweeps& operator=(const WavefrontSweeps&) = delete;

    // Both half-sweeps of an in-place step on the x-major grids: the first from
    // `sweep` into `half`, the second from `half` into `sweep`, with
    // over-relaxation when `blend` is set. Cells whose `held` value is exactly
    // 1.0 are stored as 1.0 as they are swept, so the cells after them read 1.0,
    // and each half-sweep ends with the held-cell pass over the wall cells.
    void Step(const float* held, float* sweep, float* half, bool blend);

private:
    struct Grids;
    std::unique_ptr<Grids> m_grids;
};

}  // namespace kestrum
