// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled once per instruction set by Highway's foreach_target; the
// dispatcher calls the best one the processor supports.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "Wavefront.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep

#include <hwy/highway.h>

#include <algorithm>
#include <cstring>

#include "FloatCasts-inl.h"
#include "FloatConstants.h"
#include "Simulation.h"
#include "Wavefront.h"

// The layout's arithmetic, shared by every target's copy of this file.
#ifndef KESTRUM_WAVEFRONT_LAYOUT
#define KESTRUM_WAVEFRONT_LAYOUT
namespace kestrum {
namespace {

constexpr int N = CoarseGridSize;
constexpr int Q = kDiagonalStride;

// Cells of diagonal d: i from FirstCell(d) to LastCell(d). Both ends are wall
// cells; the interior cells lie strictly between them.
inline int FirstCell(int d) {
    return std::max(0, d - (N - 1));
}
inline int LastCell(int d) {
    return std::min(N - 1, d);
}
inline int InteriorBegin(int d) {
    return std::max(1, d - (N - 2));
}
inline int InteriorEnd(int d) {
    return std::min(N - 2, d - 1) + 1;
}

// Cell (i, d - i) of an x-major grid: i * 101 + d - i.
inline int GridIndex(int d, int i) {
    return i * (N - 1) + d;
}

}  // namespace
}  // namespace kestrum
#endif  // KESTRUM_WAVEFRONT_LAYOUT

HWY_BEFORE_NAMESPACE();
namespace kestrum {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Calls f(i, count) for vectors over the cells begin..end-1 of a diagonal,
// `count` of whose lanes from i on are cells. On a diagonal of at least one
// vector the last vector overlaps the one before: its cells are formed again
// from the same inputs, so they come out the same.
template <class F>
HWY_INLINE void ForVectors(int begin, int end, F f) {
    const int lanes = static_cast<int>(hn::Lanes(D()));
    const int count = end - begin;
    if (count <= 0) return;
    if (count < lanes) {
        f(begin, count);
        return;
    }
    int i = begin;
    for (; i + lanes <= end; i += lanes) f(i, lanes);
    if (i < end) f(end - lanes, lanes);
}

// Stores the first `count` lanes of `value` at p; the others keep what is there.
HWY_INLINE void StoreCells(VF value, int count, float* p) {
    const DF df;
    if (count < static_cast<int>(hn::Lanes(df))) {
        value = hn::IfThenElse(hn::FirstN(df, static_cast<size_t>(count)), value, hn::LoadU(df, p));
    }
    hn::StoreU(value, df, p);
}

// The held-cell pass on the wall cells of diagonal d, its two ends: those whose `held` value
// is exactly 1.0 become 1.0. (No sweep writes them; the interior cells are held as they
// are swept.)
HWY_INLINE void HoldWallCells(float* HWY_RESTRICT grid, const float* HWY_RESTRICT held, int d) {
    float* row = grid + d * Q;
    const float* heldRow = held + d * Q;
    for (const int i : {FirstCell(d), LastCell(d)}) {
        if (heldRow[i] == kHeldPotential) row[i] = kHeldPotential;
    }
}

// The interior cells of diagonal d. The first half-sweep adds the neighbours
// as (i+1, j), (i-1, j), (i, j+1), (i, j-1); the second as (i, j-1),
// (i+1, j), (i-1, j), (i, j+1). Those at i - 1 and j - 1 lie on diagonal
// d - 1, which this sweep has written already; those at i + 1 and j + 1 on
// diagonal d + 1 of the grid swept from. Over-relaxation blends with the cell's
// value in that grid. A held cell (its `held` value exactly 1.0) is stored as
// 1.0 in place of its average and blend, so the next diagonal reads 1.0.
template <bool kSecond, bool kBlend>
HWY_INLINE void SweepDiagonal(const float* HWY_RESTRICT from, float* HWY_RESTRICT to,
                              const float* HWY_RESTRICT held, int d) {
    const D dd;
    const DF df;
    const auto quarter = hn::Set(dd, 0.25);
    const auto previousWeight = hn::Set(dd, static_cast<double>(kPreviousWeight));
    const auto weight = hn::Set(dd, static_cast<double>(kOverRelaxation));
    const auto one = hn::Set(df, kHeldPotential);
    const float* next = from + (d + 1) * Q;
    const float* here = from + d * Q;
    const float* done = to + (d - 1) * Q;
    const float* heldRow = held + d * Q;
    float* out = to + d * Q;
    ForVectors(InteriorBegin(d), InteriorEnd(d), [&](int i, int count) {
        const VD right = LoadWide(next + i + 1);
        const VD below = LoadWide(next + i);
        const VD left = LoadWide(done + i - 1);
        const VD above = LoadWide(done + i);
        const VD sum = kSecond ? hn::Add(hn::Add(hn::Add(above, right), left), below)
                               : hn::Add(hn::Add(hn::Add(right, left), below), above);
        VF value = RoundToFloat(hn::Mul(quarter, sum));
        if (kBlend) {
            value = RoundToFloat(hn::Add(hn::Mul(previousWeight, LoadWide(here + i)),
                                         hn::Mul(weight, hn::PromoteTo(dd, value))));
        }
        value = hn::IfThenElse(hn::Eq(hn::LoadU(df, heldRow + i), one), one, value);
        StoreCells(value, count, out + i);
    });
}

// One half-sweep over the diagonals in increasing order, holding the held cells
// as it goes, then the held-cell pass over the wall cells.
template <bool kSecond, bool kBlend>
void SweepHalf(const float* HWY_RESTRICT from, float* HWY_RESTRICT to,
               const float* HWY_RESTRICT held) {
    static_assert(N + hn::MaxLanes(D()) <= Q, "a vector must fit in a row of the layout");
    constexpr int kLastInterior = kDiagonals - 3;
    for (int d = 2; d <= kLastInterior; ++d) SweepDiagonal<kSecond, kBlend>(from, to, held, d);
    for (int d = 0; d < kDiagonals; ++d) HoldWallCells(to, held, d);
}

void WavefrontHalfSweep(const float* from, float* to, const float* held, bool second, bool blend) {
    if (second) {
        blend ? SweepHalf<true, true>(from, to, held) : SweepHalf<true, false>(from, to, held);
    } else {
        blend ? SweepHalf<false, true>(from, to, held) : SweepHalf<false, false>(from, to, held);
    }
}

// The layout change goes by blocks of four rows by four diagonals, each turned
// round in registers: four rows of the x-major grid, each read from the
// column that puts diagonal d0 in its first lane, become four pieces of
// diagonals d0..d0+3, and back. Every target but one of single lanes, which
// takes the plain loops, has vectors of whole 128-bit blocks of four floats.
#if HWY_TARGET != HWY_SCALAR
using D4 = hn::Full128<float>;
using V4 = hn::Vec<D4>;

// Turns round the 4 x 4 block in each 128-bit block of four vectors.
template <class DV>
HWY_INLINE void Transpose4(DV d, hn::Vec<DV>& a, hn::Vec<DV>& b, hn::Vec<DV>& c, hn::Vec<DV>& e) {
    const hn::Repartition<double, DV> d2;
    const auto abLow = hn::BitCast(d2, hn::InterleaveLower(d, a, b));
    const auto abHigh = hn::BitCast(d2, hn::InterleaveUpper(d, a, b));
    const auto ceLow = hn::BitCast(d2, hn::InterleaveLower(d, c, e));
    const auto ceHigh = hn::BitCast(d2, hn::InterleaveUpper(d, c, e));
    a = hn::BitCast(d, hn::InterleaveLower(d2, abLow, ceLow));
    b = hn::BitCast(d, hn::InterleaveUpper(d2, abLow, ceLow));
    c = hn::BitCast(d, hn::InterleaveLower(d2, abHigh, ceHigh));
    e = hn::BitCast(d, hn::InterleaveUpper(d2, abHigh, ceHigh));
}

// Stores the 128-bit blocks of v, block b at p + b * stride.
template <class DV>
HWY_INLINE void StoreBlocks(DV d, hn::Vec<DV> v, float* p, int stride) {
    if constexpr (hn::MaxLanes(DV()) <= 4) {
        hn::StoreU(v, d, p);
    } else {
        const hn::Half<DV> dh;
        constexpr int kHalfBlocks = static_cast<int>(hn::MaxLanes(hn::Half<DV>())) / 4;
        StoreBlocks(dh, hn::LowerHalf(dh, v), p, stride);
        StoreBlocks(dh, hn::UpperHalf(dh, v), p + kHalfBlocks * stride, stride);
    }
}

// Groups of four rows from row i0: 0, 4, .., 96, and 97 for the last rows
// (rows 97 to 99 are done twice, with the same result).
HWY_INLINE int NextGroup(int i0) {
    return i0 == N - 5 ? N - 4 : i0 + 4;
}
#endif

// Every cell of an x-major grid into the skewed layout: four rows are read a
// whole vector at a time, lanes on consecutive diagonals, and stored a block
// at a time. Lanes that fall outside the grid land on positions of the layout
// that are no cell. Returns whether `compare` holds the same bits as `grid`
// (compared where the grid is read, which covers every cell).
bool SkewGrid(const float* HWY_RESTRICT grid, const float* HWY_RESTRICT compare,
              float* HWY_RESTRICT skewed) {
#if HWY_TARGET != HWY_SCALAR
    const hn::ScalableTag<float> dw;
    const hn::RebindToUnsigned<decltype(dw)> du;
    const int lanes = static_cast<int>(hn::Lanes(dw));
    auto same = hn::Eq(hn::Zero(du), hn::Zero(du));
    for (int i0 = 0; i0 < N - 3; i0 = NextGroup(i0)) {
        // Rows i0..i0+3 lie on diagonals i0..i0+103; the last vector of a
        // group overlaps the one before.
        const int last = i0 + N + 2;
        for (int d0 = i0;; d0 += lanes) {
            const int first = std::min(d0, last + 1 - lanes);
            hn::Vec<decltype(dw)> v[4];
            for (int k = 0; k < 4; ++k) {
                const int at = GridIndex(first, i0 + k);
                v[k] = hn::LoadU(dw, grid + at);
                same = hn::And(same, hn::Eq(hn::BitCast(du, v[k]),
                                            hn::BitCast(du, hn::LoadU(dw, compare + at))));
            }
            Transpose4(dw, v[0], v[1], v[2], v[3]);
            for (int k = 0; k < 4; ++k) StoreBlocks(dw, v[k], skewed + (first + k) * Q + i0, 4 * Q);
            if (first + lanes > last) break;
        }
    }
    return hn::AllTrue(du, same);
#else
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < N; ++j) skewed[(i + j) * Q + i] = grid[i * N + j];
    }
    return std::memcmp(grid, compare, sizeof(float) * CoarseCells) == 0;
#endif
}

// The reverse, four lanes at a time, since each row takes four cells. The
// first and last block of a group have lanes outside the grid on every row
// but one: those lanes store back what the grid holds.
void UnskewGrid(const float* HWY_RESTRICT skewed, float* HWY_RESTRICT grid) {
#if HWY_TARGET != HWY_SCALAR
    const D4 d4;
    for (int i0 = 0; i0 < N - 3; i0 = NextGroup(i0)) {
        for (int d0 = i0; d0 <= i0 + N - 1; d0 += 4) {
            const float* in = skewed + d0 * Q + i0;
            V4 v[4] = {hn::LoadU(d4, in), hn::LoadU(d4, in + Q), hn::LoadU(d4, in + 2 * Q),
                       hn::LoadU(d4, in + 3 * Q)};
            Transpose4(d4, v[0], v[1], v[2], v[3]);
            // Row i0 + k holds columns d0 - i0 - k .. d0 - i0 - k + 3.
            for (int k = 0; k < 4; ++k) {
                float* out = grid + GridIndex(d0, i0 + k);
                if (d0 == i0) {
                    v[k] = hn::IfThenElse(hn::FirstN(d4, static_cast<size_t>(k)),
                                          hn::LoadU(d4, out), v[k]);
                } else if (d0 == i0 + N - 1) {
                    v[k] = hn::IfThenElse(hn::FirstN(d4, static_cast<size_t>(k + 1)), v[k],
                                          hn::LoadU(d4, out));
                }
                hn::StoreU(v[k], d4, out);
            }
        }
    }
#else
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < N; ++j) grid[i * N + j] = skewed[(i + j) * Q + i];
    }
#endif
}

}  // namespace HWY_NAMESPACE
}  // namespace kestrum
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kestrum {

HWY_EXPORT(WavefrontHalfSweep);
HWY_EXPORT(SkewGrid);
HWY_EXPORT(UnskewGrid);

namespace {

// Returns whether `compare` holds the same bits as `grid`.
bool Skew(const float* grid, const float* compare, float* skewed) {
    return HWY_DYNAMIC_DISPATCH(SkewGrid)(grid, compare, skewed);
}

void Unskew(const float* skewed, float* grid) {
    HWY_DYNAMIC_DISPATCH(UnskewGrid)(skewed, grid);
}

// Only the wall cells, the two ends of every diagonal.
void SkewWalls(const float* grid, float* skewed) {
    for (int d = 0; d < kDiagonals; ++d) {
        for (const int i : {FirstCell(d), LastCell(d)}) skewed[d * Q + i] = grid[GridIndex(d, i)];
    }
}

void CopyWalls(const float* from, float* to) {
    for (int d = 0; d < kDiagonals; ++d) {
        for (const int i : {FirstCell(d), LastCell(d)}) to[d * Q + i] = from[d * Q + i];
    }
}

}  // namespace

// The sweep grid before the step, the half-sweep grid, the sweep grid being
// written (kept apart from the one before, whose cells of 1.0 may be the held
// cells) and the held cells when they differ from the sweep grid's.
struct WavefrontSweeps::Grids {
    alignas(64) float oldSweep[kSkewedCells];
    alignas(64) float half[kSkewedCells];
    alignas(64) float newSweep[kSkewedCells];
    alignas(64) float held[kSkewedCells];
};

WavefrontSweeps::WavefrontSweeps() : m_grids(std::make_unique<Grids>()) {}

WavefrontSweeps::~WavefrontSweeps() = default;

void WavefrontSweeps::Step(const float* held, float* sweep, float* half, bool blend) {
    Grids& g = *m_grids;
    // Every step ends by copying the sweep grid to the potential, so the held
    // cells are normally the sweep grid's own cells of 1.0.
    const float* heldCells = g.oldSweep;
    if (!Skew(sweep, held, g.oldSweep)) {
        Skew(held, held, g.held);
        heldCells = g.held;
    }
    // The sweeps write interior cells only; each grid keeps its own walls.
    SkewWalls(half, g.half);
    CopyWalls(g.oldSweep, g.newSweep);
    HWY_DYNAMIC_DISPATCH(WavefrontHalfSweep)(g.oldSweep, g.half, heldCells, false, blend);
    HWY_DYNAMIC_DISPATCH(WavefrontHalfSweep)(g.half, g.newSweep, heldCells, true, blend);
    Unskew(g.newSweep, sweep);
    Unskew(g.half, half);
}

}  // namespace kestrum
#endif  // HWY_ONCE
