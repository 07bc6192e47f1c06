// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "FloatConstants.h"
#include "GridKernel.h"
#include "Simulation.h"
#include "Wavefront.h"
#include "WrappingCounter.h"

namespace kestrum {

namespace {

constexpr int N = CoarseGridSize;
constexpr int kLast = N - 1;

inline int Cell(int i, int j) {
    return i * N + j;
}

inline float Average(double a, double b, double c, double d) {
    return static_cast<float>(0.25 * (a + b + c + d));
}

inline float Blend(float previous, float fresh) {
    return static_cast<float>(static_cast<double>(kPreviousWeight) * previous +
                              static_cast<double>(kOverRelaxation) * fresh);
}

// The two half-sweeps of a step add the four neighbours in different orders;
// the orders are kept as they are, since a double sum of floats of very
// different sizes depends on them.
enum class Half { First, Second };

// One Jacobi half-sweep over the interior, from grid `from` into grid `to`,
// reading only `from`, with over-relaxation. (The in-place sweeps and plain
// Jacobi have kernels of their own.)
template <Half half>
void BlendedJacobiHalfSweep(const float* from, float* to) {
    for (int i = 1; i < kLast; ++i) {
        for (int j = 1; j < kLast; ++j) {
            const float value = half == Half::First
                                    ? Average(from[Cell(i + 1, j)], from[Cell(i, j - 1)],
                                              from[Cell(i, j + 1)], from[Cell(i - 1, j)])
                                    : Average(from[Cell(i - 1, j)], from[Cell(i + 1, j)],
                                              from[Cell(i, j - 1)], from[Cell(i, j + 1)]);
            to[Cell(i, j)] = Blend(from[Cell(i, j)], value);
        }
    }
}

// Cells whose source value is exactly 1.0 are held at 1.0. Written as a
// select (every cell stored, most with its own value) so that it vectorises.
void HoldCells(const CoarseGrid& source, float* grid) {
    for (int k = 0; k < CoarseCells; ++k) {
        grid[k] = source[k] == kHeldPotential ? kHeldPotential : grid[k];
    }
}

// One Jacobi half-sweep followed by the held-cell pass over the whole grid.
template <Half half>
void JacobiSweepAndHold(bool blend, const CoarseGrid& held, const float* from, float* to) {
    if (blend) {
        BlendedJacobiHalfSweep<half>(from, to);
        HoldCells(held, to);
        return;
    }
    // Plain Jacobi reads only `from`, so its cells are independent: the
    // vectorised sweep forms each one exactly as the plain loop would and
    // holds the interior cells as it stores them; the border is held here.
    JacobiHalfSweep(from, to, held.data(), half == Half::Second);
    for (int n = 0; n < N; ++n) {
        for (const int k : {Cell(0, n), Cell(kLast, n), Cell(n, 0), Cell(n, kLast)}) {
            if (held[k] == kHeldPotential) to[k] = kHeldPotential;
        }
    }
}

// Mean absolute change per cell between the two half-sweeps, from the sum of
// the interior changes (rounded to float after every term, in row order). The
// scale divides by all 10201 cells.
float ScaledChange(float sum) {
    return static_cast<float>(static_cast<double>(sum) * static_cast<double>(kChangeScale));
}

// Whether some interior cell changed by more than `limit` between the two half-sweeps.
bool SomeCellChangedMoreThan(const CoarseGrid& sweep, const CoarseGrid& half, float limit) {
    for (int i = 1; i < kLast; ++i) {
        for (int j = 1; j < kLast; ++j) {
            const double change = std::fabs(static_cast<double>(sweep[Cell(i, j)]) -
                                            static_cast<double>(half[Cell(i, j)]));
            if (change > limit) return true;
        }
    }
    return false;
}

// Grid index of a charge coordinate: the box pixel truncated toward zero, then
// halved with integer division toward zero.
int CoarseIndex(float coordinate) {
    const double pixel = std::trunc(static_cast<double>(coordinate));
    // Far outside the grid (or not a number): the whole block is skipped.
    if (!(pixel > -1.0e6 && pixel < 1.0e6)) return -1000;
    return static_cast<int>(pixel) / 2;
}

}  // namespace

void Simulation::RelaxStep() {
    runState = 2;
    const float tolerance = settings->tolerance;
    if (!potentialValid) SetUpRelaxation();
    AddWrapping(relaxIterations, 2);

    const bool blend = overRelax != 0;
    if (inPlaceSweep != 0) {
        m_wavefront->Step(PotentialGrid.data(), SweepGrid.data(), HalfSweepGrid.data(), blend);
    } else {
        JacobiSweepAndHold<Half::First>(blend, PotentialGrid, SweepGrid.data(),
                                        HalfSweepGrid.data());
        JacobiSweepAndHold<Half::Second>(blend, PotentialGrid, HalfSweepGrid.data(),
                                         SweepGrid.data());
    }

    // The fine grid is built from this sweep while the change is summed; it
    // is what FinishRelaxStep would build unless finish-up sweeps follow.
    relaxChange = ScaledChange(
        ChangeSumAndInterpolate(SweepGrid.data(), HalfSweepGrid.data(), FinePotential.data()));
    // After a warm start the potential changes where charges moved, a few cells among ten
    // thousand, and the mean change hides them: there every cell must meet the tolerance too.
    const bool converged =
        relaxChange <= tolerance &&
        !(warmStarted && SomeCellChangedMoreThan(SweepGrid, HalfSweepGrid, tolerance));
    if (converged) {
        relaxStopped = 1;
        potentialValid = 1;
        // A converged potential is smoothed further by the finish-up sweeps.
        finishupSweeps = static_cast<std::int16_t>(settings->finishupIterations);
    } else {
        relaxStopped = 0;
    }
    if (finishupSweeps > 0) {
        FinishRelaxStep();
        return;
    }
    // FinishRelaxStep without its interpolation, which is done already.
    PublishRelaxStep();
}

void Simulation::SetUpRelaxation() {
    // The scheme follows the method chosen last, not only the one at start-up.
    DeriveRelaxSwitches();
    WriteSetUpGrid(PotentialGrid.data());
    HalfSweepGrid = PotentialGrid;
    SweepGrid = PotentialGrid;
    potentialValid = 1;
    warmStarted = 0;
}

void Simulation::WarmStartRelaxation() {
    DeriveRelaxSwitches();
    // Every cell held so far lets go just below the held value, where the potential beside a
    // charge lies anyway; the blocks of the charges as they stand take hold again below. A
    // value that is not a number or not finite starts again from 0, as a set-up would.
    for (float& cell : PotentialGrid) {
        if (cell == kHeldPotential)
            cell = kReleasedPotential;
        else if (!std::isfinite(cell))
            cell = 0.0f;
    }
    HoldChargesAndWriteWalls(PotentialGrid.data());
    HalfSweepGrid = PotentialGrid;
    SweepGrid = PotentialGrid;
    potentialValid = 1;
    warmStarted = 1;
}

void Simulation::WriteSetUpGrid(float* grid) const {
    for (int k = 0; k < CoarseCells; ++k) grid[k] = 0.0f;
    HoldChargesAndWriteWalls(grid);
}

// The 3 x 3 block around every charge held at 1.0, then the walls, which win on the wall
// cells; in that order over whatever the grid holds.
void Simulation::HoldChargesAndWriteWalls(float* grid) const {
    for (int k = 0; k < settings->electronCount; ++k) {
        const int ci = CoarseIndex(chargeX[k]);
        const int cj = CoarseIndex(chargeY[k]);
        for (int i = ci - 1; i <= ci + 1; ++i) {
            for (int j = cj - 1; j <= cj + 1; ++j) {
                // Block cells of a charge on the grid's edge fall outside it.
                if (i < 0 || i > kLast || j < 0 || j > kLast) continue;
                grid[Cell(i, j)] = kHeldPotential;
            }
        }
    }
    const double factor = kWallPotentialFactor;
    const float top = static_cast<float>(settings->wallTop * factor);
    const float bottom = static_cast<float>(settings->wallBottom * factor);
    const float left = static_cast<float>(settings->wallLeft * factor);
    const float right = static_cast<float>(settings->wallRight * factor);
    for (int n = 0; n < N; ++n) {
        grid[Cell(n, 0)] = top;
        grid[Cell(n, kLast)] = bottom;
        grid[Cell(0, n)] = left;
        grid[Cell(kLast, n)] = right;
    }
}

void Simulation::RunFinishupSweeps() {
    while (finishupSweeps > 0) {
        JacobiSweepAndHold<Half::First>(false, PotentialGrid, SweepGrid.data(),
                                        HalfSweepGrid.data());
        JacobiSweepAndHold<Half::Second>(false, PotentialGrid, HalfSweepGrid.data(),
                                         SweepGrid.data());
        AddWrapping(relaxIterations, 2);
        --finishupSweeps;
    }
}

void Simulation::FinishRelaxStep() {
    RunFinishupSweeps();
    InterpolateFine(SweepGrid.data(), FinePotential.data());
    PublishRelaxStep();
}

// The latest iterate becomes the potential (its cells of exactly 1.0 are the
// next step's held cells) and the step is over. The pins are the user's and
// stay as the picture shows them: the relaxation never reads them.
void Simulation::PublishRelaxStep() {
    PotentialGrid = SweepGrid;
    runState = 0;
}

}  // namespace kestrum
