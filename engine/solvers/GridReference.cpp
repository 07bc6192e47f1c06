// SPDX-License-Identifier: GPL-3.0-or-later
// Plain copies of the grid code: the relaxation step, the fine-grid
// interpolation, the field and the palette fill, loop by loop, written for clarity.
// The tests hold the optimised versions bit for bit to these, and the
// benchmarks time both side by side.
#include "GridReference.h"

#include <cmath>

#include "FloatConstants.h"
#include "WrappingCounter.h"

namespace kestrum {
namespace {

namespace relax {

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

// One half-sweep over the interior, from grid `from` into grid `to`. Jacobi
// reads only `from`; Gauss-Seidel reads the cells of `to` that this sweep has
// already written (left and above, or wall cells it never writes). A held cell
// (its `held` value exactly 1.0) is written as 1.0 in place of its average and
// blend, so the cells after it in the same sweep read 1.0.
template <Half half, bool inPlace, bool blend>
void HalfSweep(const float* held, const float* from, float* to) {
    for (int i = 1; i < kLast; ++i) {
        for (int j = 1; j < kLast; ++j) {
            float value;
            if constexpr (!inPlace && half == Half::First) {
                value = Average(from[Cell(i + 1, j)], from[Cell(i, j - 1)], from[Cell(i, j + 1)],
                                from[Cell(i - 1, j)]);
            } else if constexpr (!inPlace) {
                value = Average(from[Cell(i - 1, j)], from[Cell(i + 1, j)], from[Cell(i, j - 1)],
                                from[Cell(i, j + 1)]);
            } else if constexpr (half == Half::First) {
                value = Average(from[Cell(i + 1, j)], to[Cell(i - 1, j)], from[Cell(i, j + 1)],
                                to[Cell(i, j - 1)]);
            } else {
                value = Average(to[Cell(i, j - 1)], from[Cell(i + 1, j)], to[Cell(i - 1, j)],
                                from[Cell(i, j + 1)]);
            }
            if constexpr (blend) value = Blend(from[Cell(i, j)], value);
            if (held[Cell(i, j)] == kHeldPotential) value = kHeldPotential;
            to[Cell(i, j)] = value;
        }
    }
}

template <Half half>
void HalfSweep(bool inPlace, bool blend, const CoarseGrid& held, const float* from, float* to) {
    const float* h = held.data();
    if (inPlace) {
        blend ? HalfSweep<half, true, true>(h, from, to)
              : HalfSweep<half, true, false>(h, from, to);
    } else {
        blend ? HalfSweep<half, false, true>(h, from, to)
              : HalfSweep<half, false, false>(h, from, to);
    }
}

// Cells whose source value is exactly 1.0 are held at 1.0.
void HoldCells(const CoarseGrid& source, float* grid) {
    for (int k = 0; k < CoarseCells; ++k) {
        if (source[k] == kHeldPotential) grid[k] = kHeldPotential;
    }
}

// Mean absolute change per cell between the two half-sweeps. The running sum
// is rounded to float after every term, and the scale divides by all 10201 cells.
float ChangeMeasure(const CoarseGrid& sweep, const CoarseGrid& half) {
    float sum = 0.0f;
    for (int i = 1; i < kLast; ++i) {
        for (int j = 1; j < kLast; ++j) {
            const double change =
                std::fabs(static_cast<double>(sweep[Cell(i, j)]) - half[Cell(i, j)]);
            sum = static_cast<float>(sum + change);
        }
    }
    return static_cast<float>(static_cast<double>(sum) * static_cast<double>(kChangeScale));
}

}  // namespace relax

using namespace relax;

}  // namespace

void ReferenceInterpolateFine(const float* source, float* target) {
    ReferenceInterpolateFineOfSide(source, target, CoarseGridSize);
}

void ReferenceInterpolateFineOfSide(const float* source, float* target, int side) {
    const int C = side;
    const int F = 2 * side;
    const auto Fine = [F](int x, int y) { return static_cast<size_t>(x) * F + y; };
    const auto Coarse = [C](int i, int j) { return static_cast<size_t>(i) * C + j; };
    for (int i = 0; i < C; ++i) {
        for (int j = 0; j < C; ++j) target[Fine(2 * i, 2 * j)] = source[Coarse(i, j)];
    }
    // Each edge takes its wall's value from the wall cell one step from the
    // wall's left or top end; the bottom and right walls also keep their copied
    // coarse line, so they occupy two fine lines each.
    const float top = source[Coarse(1, 0)];
    const float left = source[Coarse(0, 1)];
    const float bottom = source[Coarse(1, C - 1)];
    const float right = source[Coarse(C - 1, 1)];
    for (int k = 0; k < F; ++k) {
        target[Fine(k, 0)] = top;
        target[Fine(0, k)] = left;
        target[Fine(k, F - 1)] = bottom;
        target[Fine(F - 1, k)] = right;
    }
    for (int x = 1; x < F - 1; ++x) {
        for (int y = 1; y < F - 1; ++y) {
            const bool oddX = (x & 1) != 0;
            const bool oddY = (y & 1) != 0;
            if (!oddX && !oddY) continue;
            double value;
            if (!oddX) {
                value =
                    0.5 * (static_cast<double>(target[Fine(x, y + 1)]) + target[Fine(x, y - 1)]);
            } else if (!oddY) {
                value =
                    0.5 * (static_cast<double>(target[Fine(x + 1, y)]) + target[Fine(x - 1, y)]);
            } else {
                value = 0.25 * (static_cast<double>(target[Fine(x + 1, y + 1)]) +
                                target[Fine(x - 1, y - 1)] + target[Fine(x + 1, y - 1)] +
                                target[Fine(x - 1, y + 1)]);
            }
            target[Fine(x, y)] = static_cast<float>(value);
        }
    }
}

void ReferenceComputeField(const float* source, float* target) {
    ReferenceComputeFieldOfSide(source, target, FineGridSize);
}

void ReferenceComputeFieldOfSide(const float* source, float* target, int fineSide) {
    const int F = fineSide;
    const auto Fine = [F](int x, int y) { return static_cast<size_t>(x) * F + y; };
    const int cells = F * F;
    for (int k = 0; k < cells; ++k) target[k] = 0.0f;
    for (int x = 1; x < F - 1; ++x) {
        for (int y = 1; y < F - 1; ++y) {
            const double dx = static_cast<double>(source[Fine(x + 1, y)]) - source[Fine(x - 1, y)];
            const double dy = static_cast<double>(source[Fine(x, y + 1)]) - source[Fine(x, y - 1)];
            target[Fine(x, y)] = static_cast<float>(std::sqrt(dx * dx + dy * dy));
        }
    }
    ReferenceNormaliseFieldValues(target, cells);
}

void ReferenceNormaliseField(float* values) {
    ReferenceNormaliseFieldValues(values, FineCells);
}

// Shifts the smallest value to 0 and scales the largest to 1.
void ReferenceNormaliseFieldValues(float* values, int count) {
    float smallest = 1000.0f;
    for (int k = 0; k < count; ++k) {
        if (values[k] < smallest) smallest = values[k];
    }
    for (int k = 0; k < count; ++k) {
        values[k] = static_cast<float>(static_cast<double>(values[k]) - smallest);
    }
    float largest = 0.0f;
    for (int k = 0; k < count; ++k) {
        if (values[k] > largest) largest = values[k];
    }
    for (int k = 0; k < count; ++k) {
        values[k] = static_cast<float>(static_cast<double>(values[k]) / largest);
    }
}

// One relaxation step on `s`, as Simulation::RelaxStep did it, with the
// finish-up sweeps, the copy and the interpolation; the pins stay.
void ReferenceRelaxStep(Simulation& s) {
    s.runState = 2;
    const float tolerance = s.settings->tolerance;
    if (!s.potentialValid) s.SetUpRelaxation();
    AddWrapping(s.relaxIterations, 2);

    const bool inPlace = s.inPlaceSweep != 0;
    const bool blend = s.overRelax != 0;
    HalfSweep<Half::First>(inPlace, blend, s.PotentialGrid, s.SweepGrid.data(),
                           s.HalfSweepGrid.data());
    HoldCells(s.PotentialGrid, s.HalfSweepGrid.data());
    HalfSweep<Half::Second>(inPlace, blend, s.PotentialGrid, s.HalfSweepGrid.data(),
                            s.SweepGrid.data());
    HoldCells(s.PotentialGrid, s.SweepGrid.data());

    s.relaxChange = ChangeMeasure(s.SweepGrid, s.HalfSweepGrid);
    if (s.relaxChange <= tolerance) {
        s.relaxStopped = 1;
        s.potentialValid = 1;
        s.finishupSweeps = static_cast<std::int16_t>(s.settings->finishupIterations);
    } else {
        s.relaxStopped = 0;
    }
    while (s.finishupSweeps > 0) {
        HalfSweep<Half::First>(false, false, s.PotentialGrid, s.SweepGrid.data(),
                               s.HalfSweepGrid.data());
        HoldCells(s.PotentialGrid, s.HalfSweepGrid.data());
        HalfSweep<Half::Second>(false, false, s.PotentialGrid, s.HalfSweepGrid.data(),
                                s.SweepGrid.data());
        HoldCells(s.PotentialGrid, s.SweepGrid.data());
        AddWrapping(s.relaxIterations, 2);
        --s.finishupSweeps;
    }
    s.PotentialGrid = s.SweepGrid;
    ReferenceInterpolateFine(s.PotentialGrid.data(), s.FinePotential.data());
    s.runState = 0;
}

float ReferenceChangeMeasure(const CoarseGrid& sweep, const CoarseGrid& half) {
    return ChangeMeasure(sweep, half);
}

void ReferenceFillPaletteImage(const float* grid, const Palette& palette, std::uint32_t* pixels,
                               int pixelsPerRow) {
    for (int x = 0; x < FineGridSize; ++x) {
        for (int y = 0; y < FineGridSize; ++y) {
            pixels[y * pixelsPerRow + x] = ToRgb32(palette.ColorOf(grid[x * FineGridSize + y]));
        }
    }
}

}  // namespace kestrum
